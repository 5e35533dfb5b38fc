/*
 * Checks that settings survive being written and read by another store, and that a damaged file is
 * kept aside instead of being lost.
 */
#include "platform/settings_store.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

TEST(SettingsStore, KeepsValuesAndTheirTypesAcrossRuns) {
    const TempFolder root;
    // The folder "new" does not exist yet; the store has to create it.
    const Path file = root / "new/settings.json";
    {
        SettingsStore store(file);
        store.set("number", 45.0);
        store.set("text", QString("45"));
        store.set("flag", false);
        store.set("list", QStringList{"a", "b"});
        store.set("map", SettingsStore::TextMap{{"booking", "project"}});
        store.set("gone", true);
        store.remove("gone");
    }
    const SettingsStore store(file);
    EXPECT_EQ(store.number("number"), 45);
    // A number can be read as text, but the text "45" is no number and a number is no flag. A
    // mismatch gives nothing, just like a missing key.
    EXPECT_EQ(store.text("number"), "45");
    EXPECT_EQ(store.number("text"), std::nullopt);
    EXPECT_EQ(store.flag("flag"), false);
    EXPECT_EQ(store.flag("number"), std::nullopt);
    EXPECT_EQ(store.flag("gone"), std::nullopt);
    EXPECT_EQ(store.textList("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(store.textMap("map").at("booking"), "project");
}

TEST(SettingsStore, SetsADamagedFileAsideAtTheNextWrite) {
    // The cases are a text cut short, valid JSON that is no object, and a value of a kind the
    // store does not keep.
    for (const std::string damaged : {R"({"key": "val)", "[1]", R"({"key": [1]})"}) {
        const TempFolder root;
        SettingsStore store(writeFile(root / "settings.json", damaged));
        EXPECT_EQ(store.text("key"), std::nullopt);
        // Reading alone must leave the disk as it is.
        EXPECT_EQ(listTree(root.path()).size(), 1u);

        store.set("key", QString("one"));
        // The second write must not set the now valid file aside too, so exactly two files remain:
        // the settings, and the damaged text under a name that sorts after them.
        store.set("key", QString("two"));
        const auto names = listTree(root.path());
        ASSERT_EQ(names.size(), 2u) << damaged;
        EXPECT_EQ(readFile(root / names[1]), damaged);
        EXPECT_EQ(SettingsStore(root / "settings.json").text("key"), "two");
    }
}

} // namespace
} // namespace velmora::test
