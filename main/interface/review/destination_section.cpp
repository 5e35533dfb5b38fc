/*
 * Builds the part of the review form that decides where a shoot goes: a new or an existing
 * project, the camera folder, and the route of its photos. The controls are bound to fields of the
 * shown shoot, so a choice is written through ShownShoot, which drops it while the shoot is
 * locked. The name field and the project picker edit the same name and take turns on the screen,
 * depending on the destination chosen. The controls that edit the shoot are also greyed out while
 * it is locked.
 */
#include "ingest/prefs.h"
#include "interface/review/sections.h"
#include "interface/review/wording.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

// Shared by the labelled rows here so that their fields start at the same place.
constexpr int titleWidth = 104;

Stack& destinationChoice(const ShownShoot& shoot) {
    const Binding<bool> existing = shoot.binding(&ShootGroup::existing);
    const Binding<int> segment{
        [existing] { return existing.get() ? 1 : 0; }, [existing](int chosen) { existing.set(chosen == 1); }};
    return labeled("Destination", segmented({"Create new project", "Add to existing project"}, segment), titleWidth);
}

/// A name that is none of the projects is shown faintly: it is still the one that would be approved.
Stack& existingProjectChoice(const ShownShoot& shoot) {
    const Published<QStringList>& projects = shoot.model.existingProjects;
    const Binding<QString> name = shoot.binding(&ShootGroup::name);
    // Position 0 is the prompt, so a project stands one place after its index in the list. With
    // projects A and B, the name B has index 1 and gives 2; the name C is not found and gives -1,
    // which is no choice at all.
    const auto position = [&projects, name] {
        const auto found = static_cast<int>(projects->indexOf(name.get()));
        return name.get().isEmpty() ? 0 : found < 0 ? -1 : found + 1;
    };
    // Undoes the shift: choosing 2 reads index 1. Choosing the prompt reads index -1, for which
    // `value` returns an empty string, and so clears the name.
    Picker& list = picker([&projects] { return QStringList("Choose a project…") + *projects; },
        Binding<int>{position, [&projects, name](int chosen) { name.set(projects->value(chosen - 1)); }});
    list.onRefresh([&list, name] { list.showInPlaceOfChoice(name.get()); });
    return labeled("Existing project", list.expanding().id("existing-project"), titleWidth);
}

Stack& cameraChoice(const ShownShoot& shoot) {
    Picker& list = picker(cameraChoices, shoot.binding(&ShootGroup::camera)).expanding();
    // The camera may be one that is not among the choices; its name is then still to be seen in
    // the picker.
    list.onRefresh([&list, &shoot] { list.showInPlaceOfChoice(shoot->camera); });
    return row({
        labeled("Camera / source", list, titleWidth).maxWidth(260).enabledIf(shoot.editable()),
        spacer(),
        caption("Choose Other for a recorder."),
    });
}

Toggle& photosSwitch(const ShownShoot& shoot) {
    // Not a plain field binding: the state is the model's answer for this shoot, while a click
    // writes the shoot's own `autoHDR`.
    const Binding<bool> toEditors{
        [&shoot] { return shoot.model.photosToEditors(*shoot); },
        [&shoot](bool on) { shoot.edit([on](ShootGroup& group) { group.autoHDR = on; }); },
    };
    const auto route = [&shoot, toEditors] {
        return photoRouteLine(toEditors.get(), shoot.summary(), fileName(shoot.model.photoRoot()));
    };
    return toggleSwitch("Send photos to the editors (AutoHDR)", toEditors).detail(route).id("photos-to-editors");
}

} // namespace

Stack& destinationSection(const ShownShoot& shoot) {
    ImportModel& model = shoot.model;
    const auto existing = [&shoot] { return shoot->existing; };
    // Counts included photos only, so excluding the last photo hides the switch.
    const auto hasPhotos = [&shoot] { return shoot.summary().includedOf(MediaKind::photo) > 0; };
    TextField& name = textField("Property or video name", shoot.binding(&ShootGroup::name)).large().id("project-name");
    return column({.spacing = UIStyle::gap},
        {
            row({
                text("Project", Style::headline),
                spacer(),
                button("Change booking…", [&model] { model.showBookingPicker = true; }).enabledIf(shoot.editable()),
            }),
            destinationChoice(shoot).enabledIf(shoot.editable()),
            existingProjectChoice(shoot).enabledIf(shoot.editable()).shownIf(existing),
            name.enabledIf(shoot.editable()).shownIf(std::not_fn(existing)),
            cameraChoice(shoot),
            photosSwitch(shoot).enabledIf(shoot.editable()).shownIf(hasPhotos),
            caption(model.aiMessage).hiddenIfEmpty(),
            caption("Original card folders and associated XML/SRT files are retained inside a dated card folder."),
        });
}

} // namespace velmora
