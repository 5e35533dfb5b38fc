/*
 * Creates project folders from a template. The work happens in a temporary folder beside the final
 * one: copy, name the project file, add the owner's marker, and only then publish under the real
 * name. A failure on the way therefore never leaves a half-made project where the user would find
 * it.
 */
#include "ingest/projects.h"

#include "ingest/locations.h"
#include "ingest/project_error.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"

namespace velmora {
namespace {

constexpr auto projectFilesFolder = "Project Files";
constexpr auto projectFileName = "Project Template.drp";

void nameProjectFile(const Path& project, const QString& name) {
    const Path folder = project / projectFilesFolder;
    const Path file = folder / projectFileName;
    // A template may link to a shared folder, whose files are not this project's to rename or remove.
    if (!pathExists(file) || !contained(folder, project))
        return;
    // A project called "Harbour" gets "Harbour.drp". With the setting off, the copied file is
    // removed instead.
    const Path named = folder / toPath(name + ".drp");
    if (!Prefs::resolveProject())
        removeFile(file);
    else if (named != file)
        publish(file, named);
}

} // namespace

Path templateURL(const Path& projects) {
    const Path folder = standardized(projects);
    // The template setting applies to the configured projects folder alone; another parent uses
    // the default template name inside itself.
    return folder == Prefs::projects() ? Prefs::templateFolder() : folder / Prefs::defaultTemplateName;
}

Path createProject(const QString& name, const Path& parent, const std::optional<Uuid>& owner) {
    const QString cleaned = cleanName(name);
    requireDirectory(parent);
    const Path source = templateURL(parent);
    if (!isFolder(source))
        throw fail("No template folder at " + pathText(source) + ". Open Settings and choose or create one.");
    Path project = parent / toPath(cleaned);
    if (pathExists(project))
        throw fail("“" + cleaned + "” already exists. Choose Add to existing project, or another name.");
    // The staging folder is made in `parent`, so a template containing `parent` would be copied
    // into itself.
    if (contained(parent, source))
        throw fail("The template folder contains the projects folder. Open Settings and choose another template.");

    const ScopedRemoval staging(parent / uniqueName(".velmora-"));
    copyItem(source, staging.path());
    // This must come before publishing, and it gets the staging path because containment is judged
    // against the folder as it is now.
    nameProjectFile(staging.path(), cleaned);
    if (owner)
        writeAtomically(staging.path() / ownerMarkerName, uuidText(*owner).toStdString());
    publish(staging.path(), project);
    return project;
}

void createStarterTemplate(const Path& location) {
    if (pathExists(location))
        throw fail("There is already a folder at " + pathText(location) + ".");
    for (const char* folder :
         {"Assets", "Audio/Music", "Audio/SFX", "Audio/VO", "Exports", "Footage", projectFilesFolder, "Renders"})
        createFolders(location / folder);
    // The starter project file is optional: without the installed resource the template has only
    // its folders.
    if (const auto projectFile = installedResource(projectFileName))
        copyItem(*projectFile, location / projectFilesFolder / projectFileName);
}

} // namespace velmora
