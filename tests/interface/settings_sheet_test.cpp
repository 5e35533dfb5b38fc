/*
 * Checks that the settings sheet shows the values in effect and stores changes as they are made.
 * Most settings are read back from the Prefs store, while a few, such as the backup switch and the
 * projects folder, are read from the model. The sheet is one SettingsView shared by the steps of a
 * test, so values set directly in the store or the model must show up in it too. Folder panels are
 * real dialogs, which chooseFolder answers from a timer.
 */
#include "ingest/prefs.h"
#include "interface/settings/settings_view.h"
#include "platform/file_info.h"
#include "support/fake_desktop.h"
#include "support/gui/screen.h"
#include "support/model/model_fixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QTimer>

namespace velmora::test {
namespace {

using testing::IsSupersetOf;

class SettingsSheet : public testing::Test, protected ModelFixture {
protected:
    /// Presses the button, and confirms `folder` in the panel that opens. Returns the panel's prompt.
    QString chooseFolder(const QString& button, const std::optional<Path>& folder) {
        QString prompt;
        QTimer user;
        // The click below does not return until the panel has closed, so the user's part has to
        // run from a timer inside the panel's event loop. No interval is set, which means zero: it
        // fires again and again and does nothing until the panel is visible.
        user.callOnTimeout([&] {
            auto* panel = sheet.findChild<QFileDialog*>();
            if (!panel || !panel->isVisible())
                return;
            prompt = panel->labelText(QFileDialog::Accept);
            if (folder)
                panel->setDirectory(pathText(*folder));
            // QFileDialog makes accept protected but QDialog has it public, hence the cast; the
            // call is virtual and still runs the file dialog's own version. Without a folder the
            // panel is cancelled.
            folder ? static_cast<QDialog*>(panel)->accept() : panel->reject();
        });
        user.start();
        screen.click(button);
        return prompt;
    }

    // The buttons of all steppers share the same names, so only those lying inside the given
    // stepper are pressed.
    void step(const QString& stepper, const QString& direction, int times) const {
        for (QWidget* button : screen.findAll(direction))
            for (int press = 0; press < times && screen.find(stepper).isAncestorOf(button); ++press)
                dynamic_cast<QAbstractButton&>(*button).click();
    }

    SettingsView sheet{*model, model->calendar};
    const Screen screen{sheet};
};

TEST_F(SettingsSheet, ShowsTheDefaultsWithoutStoringThem) {
    EXPECT_EQ(screen.textOf("Camera folders"), "FX3, A7RV, Drone, Other");
    EXPECT_EQ(screen.textOf("Folder for the raw photos"), "01-RAW-Photos");
    EXPECT_THAT(screen.texts(), IsSupersetOf<QString>({pathText(projects), Prefs::defaultPhotos() + "  (not found)",
                                                       "No backup folder selected",
                                                       "Only when the booking is within 45 minutes of the footage",
                                                       "A gap of 60 minutes starts a new shoot"}));

    // The sheet is opened and closed without an edit, and that alone must not write a settings
    // file.
    model->showSettings = true;
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(*model->showSettings);
    EXPECT_FALSE(pathExists(homeFolder() / ".config/Velmora/settings.json"));
}

TEST_F(SettingsSheet, EachSwitchStoresItsOwnSettingAtOnce) {
    const std::pair<QString, QString> stored[] = {
        {"Add a named DaVinci Resolve project to each new project", "resolveProject"},
        {"Send photos for editing unless I switch it off for a shoot", "photosOnByDefault"},
        {"Open the menu-bar panel when a card is plugged in", "popUpOnCard"},
        {"Fill in the booking closest to the shoot time", "autoMatchBooking"},
        {"Watch for camera cards", "watchCards"},
    };
    for (const auto& [title, key] : stored) {
        // Nothing is stored to begin with, and one click stores false, so the switch stood on by
        // default. A switch that wrote another one's key would fail here or in that one's turn.
        EXPECT_EQ(Prefs::store().flag(key), std::nullopt) << key.toStdString();
        screen.click(title);
        EXPECT_EQ(Prefs::store().flag(key), false) << key.toStdString();
        EXPECT_FALSE(screen.checked(title));
    }
    // With the five switches off, booking matches among them, the minutes can't be changed.
    EXPECT_FALSE(screen.enabled("match-minutes"));

    screen.choose("The form opens on", "The oldest shoot not yet filed");
    EXPECT_EQ(Prefs::store().flag("openOnOldest"), true);
    screen.click("Make a second verified copy");
    // Turning on the backup must not turn on ejecting as well.
    EXPECT_TRUE(*model->backupEnabled && !*model->ejectWhenDone);
    screen.click("Eject after every shoot on this card is imported");
    EXPECT_TRUE(*model->ejectWhenDone);
}

TEST_F(SettingsSheet, NamesAreKeptAsTypedAndShownAsTheyTakeEffect) {
    screen.choose("Camera when the card doesn't say", "Drone");
    // The field keeps the text exactly as typed, blanks and duplicates included. Drone is no
    // longer in the list, so GoPro is shown as the default camera, while the stored choice stays
    // Drone.
    screen.type("Camera folders", " GoPro, GoPro, A7/x, ");
    EXPECT_EQ(screen.textOf("Camera folders"), " GoPro, GoPro, A7/x, ");
    EXPECT_EQ(screen.textOf("Camera when the card doesn't say"), "GoPro");
    EXPECT_EQ(Prefs::store().text("defaultCamera"), "Drone");

    // The field keeps what was typed and the sentence below it shows what is used: blanks around
    // the name are dropped, and a leading dot or an empty name falls back to the default folder.
    for (const auto& [typed, effective] :
         {std::pair{" Raw ", "Raw"}, {".raw", "01-RAW-Photos"}, {"", "01-RAW-Photos"}}) {
        screen.type("Folder for the raw photos", typed);
        EXPECT_EQ(screen.textOf("Folder for the raw photos"), typed);
        EXPECT_TRUE(screen.shows(QString("Photos go to <photos folder>/<property>/") + effective + "."));
    }
}

TEST_F(SettingsSheet, SteppersStopAtTheirLimits) {
    // One press takes the match limit from its default of 45 to 60, a step of 15. Twenty presses
    // down from 60 stop the gap at 5.
    step("match-minutes", "Increase", 1);
    step("shoot-gap", "Decrease", 20);
    EXPECT_EQ(Prefs::matchMinutes(), 60);
    EXPECT_EQ(Prefs::shootGapMinutes(), 5);

    // The fraction is dropped, giving 470. A full step would reach 485, so the value stops at 480.
    Prefs::store().set("matchMinutes", 470.9);
    EXPECT_TRUE(screen.shows("Only when the booking is within 470 minutes of the footage"));
    step("match-minutes", "Increase", 1);
    EXPECT_EQ(Prefs::matchMinutes(), 480);
}

TEST_F(SettingsSheet, ChoosesFoldersAndOffersAStarterTemplate) {
    const Path drive = folder / "Drive";
    createFolders(drive);
    EXPECT_EQ(chooseFolder("Choose photos folder", drive), "Send photos here");
    // Cancelling the panel has to leave the folder chosen just before in place.
    chooseFolder("Choose photos folder", std::nullopt);
    EXPECT_EQ(Prefs::photos(), drive);
    EXPECT_EQ(chooseFolder("Choose template folder", card), "Use as template");
    EXPECT_EQ(Prefs::templateFolder(), card);

    // Choosing a new projects folder also moves the template from the card to a folder inside the
    // new one, which does not exist yet.
    EXPECT_EQ(chooseFolder("Choose projects folder", drive), "Use this folder");
    EXPECT_TRUE(screen.shows(pathText(drive / "Template copy") + "  (not found)"));
    // An old error is put up first to show that creating the template clears it.
    model->error = "No template folder yet.";
    screen.click("Create a starter template");
    EXPECT_EQ(*model->error, std::nullopt);
    EXPECT_TRUE(isFolder(drive / "Template copy/Footage"));
    EXPECT_TRUE(screen.shows("Starter template created. Change its folders in Finder to suit you."));
    EXPECT_FALSE(screen.shows("There is no template here yet."));

    screen.click("Default projects folder");
    EXPECT_EQ(*model->root, Prefs::defaultProjects);
    EXPECT_FALSE(screen.enabled("Create a starter template"));
}

TEST_F(SettingsSheet, SaysWhyAStarterTemplateWasNotMade) {
    const Path taken = folder / "Template";
    Prefs::store().set("templatePath", pathText(taken));
    // The sheet settles while the folder is still absent. The folder is made only afterwards, so
    // the click runs into one that the sheet has not shown, and must explain itself instead of
    // writing into it.
    settle();
    createFolders(taken);

    screen.click("Create a starter template");
    EXPECT_TRUE(screen.shows("There is already a folder at " + pathText(taken) + "."));
}

TEST_F(SettingsSheet, ARefusedProjectsFolderLeavesTheTemplateAlone) {
    Prefs::store().set("templatePath", pathText(card));
    // Changing the projects folder would normally move the template too, so a refusal has to leave
    // both as they were. The reason appears in two places on the sheet.
    model->queueRunning = true;

    screen.click("Default projects folder");
    EXPECT_EQ(*model->root, projects);
    EXPECT_EQ(Prefs::templateFolder(), card);
    EXPECT_EQ(screen.findAll("Wait for the copy to finish before changing the projects folder.").size(), 2);
}

TEST_F(SettingsSheet, ListsCalendarsAndStoresTheChoice) {
    EXPECT_TRUE(screen.enabled("Allow calendar access"));
    // Once access is allowed the button turns into a refresh, which is unavailable while the
    // calendar is busy.
    model->calendar.allowed = true;
    model->calendar.busy = true;
    EXPECT_FALSE(screen.enabled("Refresh calendars"));

    model->calendar.allowed = false;
    model->calendar.choices = std::vector<WorkCalendar>{{"a", "Home", "me"}, {"b", "R&D <shoots>", "studio"}};
    screen.click("R&D <shoots>");
    // The id is stored and not the title, so the choice survives the renaming below.
    EXPECT_EQ(Prefs::store().textList("workCalendars"), QStringList{"b"});
    EXPECT_TRUE(screen.checked("R&D <shoots>") && !screen.checked("Home"));

    model->calendar.choices = std::vector<WorkCalendar>{{"b", "Renamed", "studio"}};
    EXPECT_TRUE(screen.checked("Renamed") && !screen.shows("Home"));
}

TEST_F(SettingsSheet, LeadsToTheBackupAndHistoryFolders) {
    const FakeDesktop desktop;
    // The backup folder is asked for through the fixture's prompts, not through a panel as in
    // chooseFolder.
    prompts.folder = folder / "Backup";
    screen.click("Choose backup folder");
    EXPECT_TRUE(screen.shows(pathText(folder / "Backup")));

    // The history folder is the one that holds the ledger; it is made here so that there is
    // something to open.
    createFolders(ledger.parent_path());
    screen.click("Show history folder");
    EXPECT_TRUE(desktop.opens(ledger.parent_path()));
}

} // namespace
} // namespace velmora::test
