/*
 * Creates projects from a template folder and checks the resulting trees, the choice of template
 * and what remains after a failure. The fixture puts the template beside the new projects, where
 * it is looked for when no setting applies. Comparing whole listings also reveals half-made
 * folders.
 */
#include "ingest/projects.h"
#include "platform/file_info.h"
#include "support/testing.h"

#include <sys/stat.h>

#include <future>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Projects : testing::Test {
    Projects() {
        writeFile(source / "Project Files/Project Template.drp", "project");
        writeFile(source / "Project Files/Other.drp");
        writeFile(source / ".hidden");
    }

    const TempFolder root;
    const Path source = root / "Template copy";
};

TEST_F(Projects, CopiesTheTemplateNamesItsProjectFileAndMarksTheOwner) {
    const Uuid owner = newUuid();
    // The spaces around the name are trimmed, and the trimmed name goes to both the folder and the
    // template's project file. Other.drp keeps its name.
    const Path project = createProject("  24 Smith Street ", root.path(), owner);
    EXPECT_EQ(project, root / "24 Smith Street");
    EXPECT_THAT(listTree(project), ElementsAre(".hidden", ".vlm-created-job", "Project Files/",
                                               "Project Files/24 Smith Street.drp", "Project Files/Other.drp"));
    EXPECT_EQ(readFile(project / "Project Files/24 Smith Street.drp"), "project");
    EXPECT_EQ(readFile(project / ".vlm-created-job"), uuidText(owner).toStdString());

    // With this off, the template's project file is left out instead of copied under its old name.
    // No owner is passed, so there is no marker file either.
    Prefs::store().set("resolveProject", false);
    EXPECT_THAT(listTree(createProject("Plain", root.path())),
                ElementsAre(".hidden", "Project Files/", "Project Files/Other.drp"));
}

TEST_F(Projects, TheTemplateSettingHoldsOnlyForTheConfiguredFolder) {
    Prefs::store().set("projectsPath", QString("/configured/"));
    Prefs::store().set("templatePath", QString("/my template"));
    // The paths are compared in normal form: "/other/../configured" equals "/configured/", so the
    // setting applies. Any other parent uses the template inside itself.
    EXPECT_EQ(templateURL("/other/../configured"), "/my template");
    EXPECT_EQ(templateURL(root.path()), source);
}

TEST_F(Projects, RefusalsAndFailuresLeaveNothingBehind) {
    writeFile(root / "Taken");
    createFolders(root / "bare");
    // Compared once at the end, so it covers all the refusals together. That is why the pipe has
    // to be removed again before then.
    const auto before = listTree(root.path());
    const auto refusal = [](const char* name, const Path& parent) {
        return thrownBy([&] { createProject(name, parent); });
    };

    EXPECT_THAT(refusal("../Up", root.path()), HasSubstr("Enter a project name"));
    EXPECT_EQ(refusal("A", root / "Taken"),
              "Folder unavailable: " + (root / "Taken").native() + ". Connect the drive and try again.");
    EXPECT_EQ(refusal("A", root / "bare"), "No template folder at " + (root / "bare/Template copy").native() +
                                               ". Open Settings and choose or create one.");
    EXPECT_EQ(refusal("Taken", root.path()),
              "“Taken” already exists. Choose Add to existing project, or another name.");
    // The template's project file would be renamed to Other.drp, which the template already
    // contains.
    EXPECT_THAT(refusal("Other", root.path()), HasSubstr("File exists")); // the template has an Other.drp

    ASSERT_EQ(::mkfifo((source / "pipe").c_str(), 0600), 0);
    EXPECT_THAT(refusal("A", root.path()), HasSubstr("Could not copy"));
    removeFile(source / "pipe");

    // Template and projects folder are now the same, so a copy would have to contain itself.
    Prefs::store().set("projectsPath", pathText(root.path()));
    Prefs::store().set("templatePath", pathText(root.path()));
    EXPECT_THAT(refusal("A", root.path()), HasSubstr("contains the projects folder"));
    EXPECT_EQ(listTree(root.path()), before);
}

TEST_F(Projects, ASharedFolderThatTheTemplateLinksToIsLeftAlone) {
    // The template now reaches its project file through a link. Renaming it through that link
    // would change the shared folder, where the old name must survive.
    std::filesystem::rename(source / "Project Files", root / "shared");
    std::filesystem::create_symlink(root / "shared", source / "Project Files");
    createProject("A", root.path());
    EXPECT_THAT(listTree(root / "shared"), ElementsAre("Other.drp", "Project Template.drp"));
}

TEST_F(Projects, CreationsOfOneNameAtOnceLeaveOneWholeProject) {
    std::vector<std::future<std::string>> outcomes(6);
    for (auto& outcome : outcomes)
        outcome = std::async(std::launch::async, [&] { return thrownBy([&] { createProject("A", root.path()); }); });
    // Exactly one caller may succeed. Calling get() also waits for each thread, so none still
    // reads the template when it is deleted below.
    EXPECT_EQ(std::ranges::count_if(outcomes, [](auto& outcome) { return outcome.get() == "(nothing thrown)"; }), 1);
    // With the template gone, the listing holds the finished project and would show leftovers of
    // the losers.
    std::filesystem::remove_all(source);
    EXPECT_THAT(listTree(root.path()), ElementsAre("A/", "A/.hidden", "A/Project Files/", "A/Project Files/A.drp",
                                                   "A/Project Files/Other.drp"));
}

} // namespace
} // namespace velmora::test
