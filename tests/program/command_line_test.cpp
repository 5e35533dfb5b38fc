/*
 * Runs the program with command line options in the test's home folder and compares its success,
 * output and errors in full. The steps build on each other: the first makes the template, the
 * later ones create a project beside it and then collide with that project.
 */
#include "ingest/prefs.h"
#include "support/program.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(CommandLine, MakesAStarterTemplateAndProjectsFromIt) {
    const Path projects = homeFolder() / "Projects";
    // The child inherits this folder, and the relative paths below are resolved against it.
    std::filesystem::current_path(homeFolder());

    EXPECT_THAT(runVelmora({"--starter-template", "./Projects/Template copy"}),
                FieldsAre(true, "./Projects/Template copy\n", ""));
    EXPECT_THAT(runVelmora({"--starter-template", "Projects"}),
                FieldsAre(false, "", "There is already a folder at " + projects.native() + ".\n"));

    // Creating comes first wherever it stands, and only its first value counts.
    EXPECT_THAT(runVelmora({"--self-test", "--projects", "Projects/", "--create", "--é", "--create", "B"}),
                FieldsAre(true, (projects / "--é\n").native(), ""));
    EXPECT_THAT(listTree(projects / "--é"), ElementsAre("Assets/", "Audio/", "Audio/Music/", "Audio/SFX/", "Audio/VO/",
                                                        "Exports/", "Footage/", "Project Files/", "Renders/"));

    // An option without its value counts as absent.
    Prefs::store().set("projectsPath", pathText(projects));
    // The refusal shows that the stored path took the place of the missing value, since `--é`
    // exists there already.
    EXPECT_THAT(runVelmora({"--create", "--é", "--projects"}),
                FieldsAre(false, "", "“--é” already exists. Choose Add to existing project, or another name.\n"));
}

} // namespace
} // namespace velmora::test
