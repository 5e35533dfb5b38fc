/*
 * Gives a run of checks a folder of its own and turns the outcome into printed lines and an exit
 * status. A `Suite` makes the folder when it is built and hands its path to `fixture_`. A check
 * that holds prints at once; one that does not throws, which skips the rest up to `exitStatusOf`,
 * where the error becomes a line on standard error.
 */
#include "selfcheck/suite.h"

#include "ingest/project_error.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/uuid.h"

#include <cstdlib>

namespace velmora::selfcheck {

// The prefix is read from `wording_`, as the parameter has been moved from by then, so `wording_`
// must stay declared before `fixture_`.
Suite::Suite(Wording wording)
    : wording_(std::move(wording)), fixture_(temporaryFolder() / uniqueName(wording_.fixturePrefix)) {
    createFolders(root().parent_path());
    createPrivateFolder(root());
}

Path Suite::makeFolder(const Path& place) const {
    Path folder = root() / place;
    createFolders(folder);
    return folder;
}

Path Suite::write(const Path& place, std::string_view content) const {
    Path path = root() / place;
    createFolders(path.parent_path());
    File file = File::overwrite(path);
    file.write(content);
    file.close();
    return path;
}

void Suite::check(const QString& name, bool holds) const {
    if (!holds)
        throw fail(wording_.failed + name);
    pass(name);
}

void Suite::checkRefused(const QString& name, const std::function<void()>& action) const {
    try {
        action();
    } catch (const std::exception&) {
        return pass(name);
    }
    // Outside the `try`, since the handler above would take this error for the refusal.
    throw fail(wording_.notRefused + name);
}

void Suite::pass(const QString& name) const {
    printLine(stdout, (wording_.passed + name).toStdString());
}

void Suite::printSummary() const {
    printLine(stdout, wording_.summary.toStdString());
}

QString quoted(QString text) {
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r") + '"';
}

int exitStatusOf(const std::function<void()>& suites) {
    try {
        suites();
        return EXIT_SUCCESS;
    } catch (const ProjectError& error) {
        printLine(stderr, "FAIL: ProjectError(message: " + quoted(error.message()).toStdString() + ")");
    } catch (const std::exception& error) {
        printLine(stderr, "FAIL: " + errorText(error).replace('\n', ' ').toStdString());
    }
    return EXIT_FAILURE;
}

} // namespace velmora::selfcheck
