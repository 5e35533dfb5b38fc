/*
 * Stores raw settings, including blank, mistyped and unsuitable ones, and checks what the typed
 * getters make of them.
 */
#include "ingest/prefs.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

TEST(Prefs, CamerasAreSafeDistinctAndNeverEmpty) {
    // Entries are trimmed, and blanks, repeats and unfit folder names drop out; fx3 stays because
    // case counts. If nothing is left, the built-in list applies.
    const std::pair<QString, QString> cases[] = {
        {" FX3 , , A7RV,FX3,.bad,../up,fx3", "FX3|A7RV|fx3"},
        {" , ,.bad", "FX3|A7RV|Drone|Other"},
    };
    for (const auto& [stored, cameras] : cases) {
        Prefs::store().set("cameraFolders", stored);
        EXPECT_EQ(Prefs::cameras().join('|'), cameras);
    }
    Prefs::store().set("defaultCamera", QString(" Drone "));
    EXPECT_EQ(Prefs::defaultCamera(), "Drone");
    // Not in the list in this case, so the first camera is used.
    Prefs::store().set("defaultCamera", QString("drone"));
    EXPECT_EQ(Prefs::defaultCamera(), "FX3");
}

TEST(Prefs, BlankMistypedAndRefusedValuesGiveTheDefaults) {
    SettingsStore& store = Prefs::store();
    store.set("projectsPath", QString(" /mnt/projects/ "));
    store.set("templatePath", QString("  "));
    store.set("photosPath", true);
    store.set("photosRawFolder", QString("../up"));
    store.set("matchMinutes", QString("30"));
    store.set("popUpOnCard", QString("NO"));
    // A number is accepted for a switch, and 0 means off, while the text "NO" above leaves the
    // default on.
    store.set("resolveProject", 0.0);
    store.set("shootGapMinutes", 0.5);

    EXPECT_EQ(Prefs::templateFolder(), "/mnt/projects/Template copy");
    EXPECT_EQ(Prefs::photos(), homeFolder() / "Library/CloudStorage/Dropbox/AutoHDR/SALES");
    EXPECT_EQ(Prefs::rawFolder(), "01-RAW-Photos");
    EXPECT_EQ(Prefs::matchMinutes(), 45);
    EXPECT_TRUE(Prefs::popUpOnCard());
    EXPECT_FALSE(Prefs::resolveProject());
    EXPECT_EQ(Prefs::shootGapMinutes(), 1);
}

} // namespace
} // namespace velmora::test
