/*
 * Picks one mode from the command line, runs it and returns its exit status; without a mode
 * argument the application starts. Exceptions derived from std::exception end up in `main`, which
 * prints them to stderr and fails.
 */
#include "hero/frame_writer.h"
#include "ingest/project_error.h"
#include "ingest/projects.h"
#include "menubar/start.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/headless_gui.h"
#include "selfcheck/self_tests.h"
#include "selfcheck/suite.h"

#include <QCoreApplication>

#include <cstdlib>
#include <string>

namespace velmora {
namespace {

int createProjectMode(const std::string& name) {
    // Without `--projects` the project goes into the folder from projectsURL. The resulting path
    // is printed to stdout, where a script can read it.
    const auto parent = argument("--projects");
    const Path project = createProject(QString::fromStdString(name), parent ? standardized(*parent) : projectsURL());
    printLine(stdout, project.native());
    return EXIT_SUCCESS;
}

int starterTemplateMode(const std::string& folder) {
    createStarterTemplate(standardized(folder));
    printLine(stdout, folder);
    return EXIT_SUCCESS;
}

int renderHeroMode(const std::string& prefix) {
    // Must stay alive until renderHero returns, so it is a named local.
    const HeadlessGui gui;
    renderHero(prefix, HeroOptions::fromArguments());
    return EXIT_SUCCESS;
}

/// The model reports through the event loop, which needs neither a display nor a bus.
int batchSelfTestMode() {
    // QCoreApplication keeps a reference to the count, so the variable is declared first and
    // outlives it.
    int count = 0;
    const QCoreApplication events(count, nullptr);
    return selfcheck::exitStatusOf(runQueueIntegrationTests);
}

/// The first mode that the arguments ask for wins.
int runMode() {
    // The order decides when several are given: `--create` together with `--self-test` creates a
    // project and runs no tests.
    if (const auto name = argument("--create"))
        return createProjectMode(*name);

    if (const auto folder = argument("--starter-template"))
        return starterTemplateMode(*folder);

    if (const auto prefix = argument("--render-hero"))
        return renderHeroMode(*prefix);

    if (hasArgument("--self-test"))
        return selfcheck::exitStatusOf([] {
            runSelfTests();
            runQueueTests();
            runProxyTests();
        });

    if (hasArgument("--queue-self-test"))
        return batchSelfTestMode();

    return startApplication();
}

} // namespace
} // namespace velmora

int main(int argc, char** argv) {
    // Must come first, because runMode and the modes read the stored arguments.
    velmora::setArguments({argv, argv + argc});
    try {
        return velmora::runMode();
    } catch (const std::exception& error) {
        velmora::printLine(stderr, error.what());
        return EXIT_FAILURE;
    }
}
