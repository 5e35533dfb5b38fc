/*
 * Builds the settings page for folders, bookings and photos. Most controls are bound straight to
 * the preference store: they read it whenever they are drawn and write it on a change, so there is
 * no separate step for saving. The folder rows differ, since a new folder also concerns the model,
 * which has to accept it, read its projects again or tell its views. The page watches both the
 * model and the store and so redraws whichever of them changes.
 */
#include "interface/settings/folder_settings.h"

#include "ingest/projects.h"
#include "model/import_model.h"
#include "platform/error.h"
#include "platform/file_info.h"
#include "widgets/folder_panel.h"
#include "widgets/kit.h"

#include <cmath>

namespace velmora {
namespace {

namespace Key = Prefs::Key;

// Pairs a reader with a write under `key`. The reader is given apart from the key, so a control
// can show the value in force, such as a default, and not just what is stored. The pointer itself
// is kept, so the key must live as long as the binding.
template <class T>
Binding<T> setting(const char* key, std::function<T()> read) {
    return {std::move(read), [key](T value) { Prefs::store().set(key, std::move(value)); }};
}

/// Exactly as typed, and not as the engine tidies it, or a field would change under the cursor.
Binding<QString> typedSetting(const char* key, const char* fallback) {
    return setting<QString>(key, [=] { return Prefs::store().text(key).value_or(fallback); });
}

bool templateThere() {
    return pathExists(Prefs::templateFolder());
}

// Cuts the fraction off, so 47.9 reads "47". The 'f' format keeps large values from turning into
// exponents.
QString wholeNumber(double number) {
    return QString::number(std::trunc(number), 'f', 0);
}

struct FolderChoice {
    QString title;
    // A function, so that the row shows the folder in force after each change and not the one it
    // was built with.
    std::function<Path()> folder;
    /// The confirming button of the panel, and where the panel opens.
    QString prompt;
    // Asked when the button is pressed, just before the panel opens.
    std::function<Path()> start;
    /// Given none for the default. Runs after the panel's event loop, which the row may not have outlived.
    std::function<void(const std::optional<Path>&)> use;
};

// Builds a row with the folder's path, a button that opens the panel and one that returns to the
// default. Whether the folder exists is checked as the row is drawn, so unplugging a drive can
// turn the path orange at the next refresh.
Element folderRow(const FolderChoice& choice) {
    const auto missing = [folder = choice.folder] { return !pathExists(folder()); };
    const auto location = [missing, folder = choice.folder] {
        return pathText(folder()) + (missing() ? "  (not found)" : "");
    };
    Text& path = caption(location).lines(2, Qt::ElideMiddle).selectable();
    path.color([missing] { return missing() ? UIStyle::orange : UIStyle::secondary; });
    // Keeps its own copy of `choice`, because the one passed in is gone once the row is built.
    // `path` is a widget of the row and serves only as the panel's anchor.
    const auto choose = [choice, &path] {
        // A cancelled panel gives none, and it must stop here: passed on, it would mean the
        // default.
        if (const auto chosen = runFolderPanel(&path, {.prompt = choice.prompt, .start = choice.start()}))
            choice.use(chosen);
    };
    return row({.align = Align::start},
        {
            // Lowered to the baseline of the buttons' titles.
            column({.spacing = 2, .padding = {0, 5, 0, 0}}, {text(choice.title), path}),
            spacer(),
            button("Choose…", choose).accessibleLabel("Choose " + choice.title.toLower()),
            button("Default", [use = choice.use] { use(std::nullopt); })
                .accessibleLabel("Default " + choice.title.toLower()),
        });
}

void storeFolder(const char* key, const std::optional<Path>& folder) {
    Prefs::store().set(key, folder ? pathText(*folder) : QString());
}

// Called after the template's path or its contents have changed. The error stays if there is still
// no template, and the projects are read again either way.
void templateChanged(ImportModel& model) {
    // The complaint that there is none is what sent most users here.
    if (templateThere())
        model.error = std::nullopt;
    model.refreshProjects();
}

// The path is stored first, because templateChanged looks for the template where the preferences
// now point.
void useTemplate(ImportModel& model, const std::optional<Path>& folder) {
    storeFolder(Key::templatePath, folder);
    templateChanged(model);
}

// The preference lies outside the model, so the views that watch the model have to be told.
void usePhotos(ImportModel& model, const std::optional<Path>& folder) {
    storeFolder(Key::photosPath, folder);
    model.announceChange();
}

// The model may refuse the folder, and then nothing is stored. When it accepts, the template goes
// back to its default along with the move.
void useProjects(ImportModel& model, const std::optional<Path>& folder) {
    // After a refusal the template must stay as well: a running batch still makes its projects from it.
    if (model.useProjectsFolder(folder.value_or(Prefs::defaultProjects)))
        useTemplate(model, std::nullopt);
}

Element shootsAndBookings() {
    // The positions follow the order of `shoots` below: 0 is the newest, 1 the oldest. Swapping
    // the two titles would turn the setting round.
    const Binding<int> opensOn{[] { return Prefs::openOnOldest() ? 1 : 0; },
        [](int position) { Prefs::store().set(Key::openOnOldest, position == 1); }};
    const QStringList shoots{"Today's shoot, or the newest", "The oldest shoot not yet filed"};
    const auto matchTitle = [] {
        return "Only when the booking is within " + wholeNumber(Prefs::matchMinutes()) + " minutes of the footage";
    };
    const auto gapTitle = [] {
        return "A gap of " + wholeNumber(Prefs::shootGapMinutes()) + " minutes starts a new shoot";
    };
    // The minutes for matching can be set only while matching is on, as they have no effect
    // otherwise by their own wording. The gap has no such condition.
    return column({.spacing = 10},
        {
            text("Shoots and bookings", Style::headline),
            checkbox("Open the menu-bar panel when a card is plugged in",
                setting<bool>(Key::popUpOnCard, Prefs::popUpOnCard)),
            labeled("The form opens on", picker(shoots, opensOn)).maxWidth(420),
            checkbox("Fill in the booking closest to the shoot time",
                setting<bool>(Key::autoMatchBooking, Prefs::autoMatch)),
            stepper(matchTitle, setting<double>(Key::matchMinutes, Prefs::matchMinutes), {0, 480, 15})
                .id("match-minutes")
                .enabledIf(Prefs::autoMatch),
            stepper(gapTitle, setting<double>(Key::shootGapMinutes, Prefs::shootGapMinutes), {5, 720, 5})
                .id("shoot-gap"),
            caption("The gap applies the next time a card is read."),
        });
}

} // namespace

// Both are watched because the rows mix their values: the projects folder comes from the model,
// the template and the photos folder from the preferences.
FolderSettings::FolderSettings(ImportModel& model) : model_(model) {
    watch(model);
    watch(Prefs::store());
    setContent(column({.spacing = 20},
        {
            videoProjects(),
            divider(),
            photosForEditing(),
            divider(),
            shootsAndBookings(),
            caption([this] { return note_; }).hiddenIfEmpty(),
            errorLine(),
        }));
}

// The camera names are bound as typed, while the default camera is read through the preferences'
// own function. The error line appears here and again at the foot of the page; both show the
// model's one error, so it is in view near these rows as well as at the end.
Element FolderSettings::videoProjects() {
    const auto cameras = typedSetting(Key::cameraFolders, Prefs::defaultCameraFolders);
    const auto defaultCamera = setting<QString>(Key::defaultCamera, Prefs::defaultCamera);
    return column({.spacing = 10},
        {
            text("Video projects", Style::headline),
            projectsRow(),
            caption("New projects are made here, on any drive you like."),
            errorLine(),
            templateRow(),
            starterOffer(),
            caption("Every new project is a copy of this folder. Add, rename or remove folders inside it in Finder."),
            checkbox("Add a named DaVinci Resolve project to each new project",
                setting<bool>(Key::resolveProject, Prefs::resolveProject)),
            caption(
                "Uses Project Files/Project Template.drp inside the template. Swap that file for any project you export from Resolve."),
            labeled("Camera folders", textField(Prefs::defaultCameraFolders, cameras)),
            caption("Names separated by commas. Footage goes into Footage/<camera>."),
            labeled("Camera when the card doesn't say", picker(cameraChoices, defaultCamera)).maxWidth(360),
        });
}

Element FolderSettings::photosForEditing() {
    const auto rawFolder = typedSetting(Key::photosRawFolder, Prefs::defaultRawFolder);
    return column({.spacing = 10},
        {
            text("Photos for editing", Style::headline),
            photosRow(),
            labeled("Folder for the raw photos", textField(Prefs::defaultRawFolder, rawFolder).fixedWidth(200)),
            caption([] { return "Photos go to <photos folder>/<property>/" + autoHDRRawFolder() + "."; }),
            checkbox("Send photos for editing unless I switch it off for a shoot",
                setting<bool>(Key::photosOnByDefault, Prefs::photosOnByDefault)),
        });
}

// The path comes from the model and not from the preferences, so a folder that was refused does
// not show up here. `use` is bound to the model and not to this page, because it runs after the
// panel has closed and the page may be gone by then. `std::ref` is needed, as `bind_front` would
// otherwise copy the model.
Element FolderSettings::projectsRow() {
    return folderRow({
        .title = "Projects folder",
        .folder = [this] { return *model_.root; },
        .prompt = "Use this folder",
        .start = [this] { return *model_.root; },
        .use = std::bind_front(useProjects, std::ref(model_)),
    });
}

// The panel opens in the projects folder and not in the current template, which may not exist yet.
Element FolderSettings::templateRow() {
    return folderRow({
        .title = "Template folder",
        .folder = Prefs::templateFolder,
        .prompt = "Use as template",
        .start = [this] { return *model_.root; },
        .use = std::bind_front(useTemplate, std::ref(model_)),
    });
}

// Offered only while no template is found, so the row disappears once one has been made. The
// button also needs the drive to be connected.
Element FolderSettings::starterOffer() {
    Button& create = button("Create a starter template", [this] { createStarter(); });
    create.enabledIf([this] { return model_.driveConnected(); });
    Stack& offer = row({.spacing = 10}, {caption("There is no template here yet.").color(UIStyle::orange), create});
    return offer.shownIf(std::not_fn(templateThere));
}

Element FolderSettings::photosRow() {
    return folderRow({
        .title = "Photos folder",
        .folder = Prefs::photos,
        .prompt = "Send photos here",
        .start = Prefs::photos,
        .use = std::bind_front(usePhotos, std::ref(model_)),
    });
}

Element FolderSettings::errorLine() {
    return caption([this] { return model_.error->value_or(QString()); }).color(UIStyle::red).hiddenIfEmpty();
}

// Creates the template at the path the preferences give, which may be a folder the user chose. If
// that throws, templateChanged is not reached: the model keeps its error and its list of projects,
// and the reason takes the place of the note.
void FolderSettings::createStarter() {
    try {
        createStarterTemplate(Prefs::templateFolder());
        note_ = "Starter template created. Change its folders in Finder to suit you.";
        templateChanged(model_);
    } catch (const std::exception& error) {
        note_ = errorText(error);
    }
}

} // namespace velmora
