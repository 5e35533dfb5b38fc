#include "platform/sleep_inhibitor.h"
#include "support/fake_logind.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace test;

TEST(SleepInhibitor, HoldsItsLockForItsLifetimeAndNoLonger) {
    const SleepInhibitor harmless("No bus yet");
    const PrivateBus bus(PrivateBus::Kind::system);
    const FakeLogind logind(bus);

    std::optional<SleepInhibitor> inhibitor("Ended before the answer");
    inhibitor.emplace("Copying");
    std::optional<SleepInhibitor> later("Later");
    ASSERT_TRUE(waitUntil([&] { return logind.granted() == 3; }));
    later.reset();
    // Answers arrive in order, so once the last is let go, the one before it has been received and kept.
    EXPECT_TRUE(waitUntil([&] { return logind.locks() == QStringList{"sleep|Velmora|Copying|block"}; }));

    inhibitor.reset();
    EXPECT_TRUE(waitUntil([&] { return logind.locks().isEmpty(); }));
}

} // namespace
} // namespace velmora
