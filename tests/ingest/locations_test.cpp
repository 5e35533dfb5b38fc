/*
 * Checks which project names are accepted and whether a path lies inside a folder once links are
 * resolved.
 */
#include "ingest/locations.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

TEST(CleanName, TrimsAndKeepsEverythingElse) {
    EXPECT_EQ(cleanName("  Smith  Street & Co. \n"), "Smith  Street & Co.");
    // Each é takes two bytes in UTF-8, so 120 of them are exactly the 240 bytes allowed.
    EXPECT_EQ(cleanName(QString("é").repeated(120)).size(), 120);
}

TEST(CleanName, RefusesWhatIsNotOneSafeFolderName) {
    // Besides separators and control characters, invisible ones such as the zero-width space are
    // refused. The last name has 241 bytes, one too many.
    const QString names[] = {"",     "  ",   ".hidden",  "..",       "a/b",          "a:b",
                             "a\tb", "a\nb", "a\u200bb", "a\u00adb", "a\U000e0001b", QString("é").repeated(120) + "x"};
    for (const QString& name : names)
        EXPECT_EQ(thrownBy([&] { cleanName(name); }),
                  "Enter a project name without slashes, colons or a leading dot (maximum 240 bytes).")
            << name.toStdString();
}

TEST(Containment, FollowsLinksAndAllowsAMissingEnd) {
    const TempFolder root;
    const Path card = root / "Card";
    writeFile(card / "DCIM/A.MP4");
    // Shares its first letters with Card, so comparing paths as plain text would wrongly put it
    // inside.
    writeFile(root / "Cardigan/B.MP4");
    std::filesystem::create_symlink(card / "DCIM", root / "in");
    std::filesystem::create_symlink(root / "Cardigan", card / "out");
    // Its target would lie in the card but does not exist, and a path through it counts as
    // outside.
    std::filesystem::create_symlink(card / "gone", card / "dangling");

    const std::pair<Path, bool> cases[] = {
        {card, true},
        {card / "DCIM/new/deeper", true},
        {root / "in/A.MP4", true},
        {root / "Cardigan", false},
        {card / "../Cardigan/B.MP4", false},
        {card / "out/new", false},
        {card / "dangling/new", false},
    };
    for (const auto& [location, inside] : cases)
        EXPECT_EQ(contained(location, card), inside) << location;
    EXPECT_TRUE(contained(card, "/"));
}

} // namespace
} // namespace velmora::test
