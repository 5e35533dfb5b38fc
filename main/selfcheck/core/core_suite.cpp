/*
 * Prepares the project template and the helpers that the core checks share, and runs those checks
 * one after another. They all get the same suite, so files left by one are still there for the
 * next.
 */
#include "selfcheck/core/core_suite.h"

#include "ingest/projects.h"
#include "selfcheck/self_tests.h"

namespace velmora {
namespace selfcheck {

// The count in the summary is fixed text and has to be kept in step with the checks.
CoreSuite::CoreSuite()
    : Suite({.fixturePrefix = "VLM-tests-",
             .passed = "PASS ",
             .notRefused = "Expected rejection: ",
             .summary = "ALL 64 CHECKS PASSED. Synthetic fixture removed on exit."}) {
    const Path projectTemplate = projects / "Template copy";
    write(projectTemplate / "Project Files/Project Template.drb", "template");
    for (const char* folder :
         {"Footage/FX3", "Footage/A7RV", "Footage/Drone", "Audio", "Assests", "Renders", "Exports"})
        makeFolder(projectTemplate / folder);
}

Path CoreSuite::newProject(const QString& name) const {
    return createProject(name, projects);
}

// The source root is the shared card; checks with files elsewhere need a plan of their own, as
// checkChangedCopy builds.
ImportPlan CoreSuite::plan(std::vector<Path> files, const Path& project) const {
    return {.files = std::move(files), .sourceRoot = card, .project = project, .camera = "FX3"};
}

} // namespace selfcheck

void runSelfTests() {
    selfcheck::CoreSuite suite;
    checkProjectCreation(suite);
    checkFirstImport(suite);
    checkLaterImports(suite);
    checkVerifiedCopy(suite);
    checkRefusedImports(suite);
    checkGroupingAndRanking(suite);
    checkSortingByKind(suite);
    checkChangedSources(suite);
    checkChangedCopy(suite);
    suite.printSummary();
}

} // namespace velmora
