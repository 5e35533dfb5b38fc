/*
 * Checks what the application hands to the desktop, using a fake that records the calls it
 * receives.
 */
#include "platform/desktop.h"
#include "support/fake_desktop.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

TEST(Desktop, OpensWhatExistsByItsExactName) {
    const FakeDesktop desktop;
    const TempFolder folder;
    // The name holds an option-like start, shell syntax and a byte that is not UTF-8; the last
    // must arrive as %FF.
    const Path file = writeFile(folder / "--help $(a) #1 \xff.mov");

    // The missing file goes first, so the single recorded call also proves that it was ignored.
    openInDefaultApplication(folder / "gone.mov");
    openInDefaultApplication(file);

    ASSERT_TRUE(desktop.opens(file));
    EXPECT_THAT(desktop.calls(), ElementsAre(testing::EndsWith("/--help%20$(a)%20%231%20%FF.mov")));
}

TEST(Desktop, OpensTheAccountSettingsOfTheRunningDesktop) {
    // Both programs are there, so only the desktop's name can decide.
    const FakeDesktop desktop({"gnome-control-center", "budgie-control-center"});
    const ScopedVariable running("XDG_CURRENT_DESKTOP", "ubuntu:Budgie");

    openOnlineAccountsSettings();

    ASSERT_TRUE(waitUntil([&] { return !desktop.calls().empty(); }));
    EXPECT_THAT(desktop.calls(), ElementsAre("budgie-control-center online-accounts"));
}

} // namespace
} // namespace velmora::test
