#pragma once

#include "platform/file_operations.h"
#include "platform/path.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

// What the built-in suites share. Main thread.

namespace velmora::selfcheck {

/// One run of a suite: its throw-away folder, removed with this object, and its lines on standard output. A check
/// that does not hold throws `ProjectError`.
class Suite {
public:
    struct Wording {
        /// Begins the name of the folder.
        std::string fixturePrefix;
        /// Each stands before the name of a check.
        QString passed;
        QString failed;
        QString notRefused;
        /// The whole last line.
        QString summary;
    };

    explicit Suite(Wording wording);

    const Path& root() const { return fixture_.path(); }

    /// Each takes a place below `root`, relative or absolute, makes the folders above it and returns it as absolute.
    /// A file that is there already is overwritten in place.
    Path makeFolder(const Path& place) const;
    Path write(const Path& place, std::string_view content) const;

    void check(const QString& name, bool holds) const;

    /// Holds if `action` throws, whatever the error.
    void checkRefused(const QString& name, const std::function<void()>& action) const;

    /// For a check that has thrown by now unless it holds.
    void pass(const QString& name) const;

    void printSummary() const;

private:
    const Wording wording_;
    const ScopedRemoval fixture_;
};

/// In double quotes, with quotes, backslashes and line ends escaped.
QString quoted(QString text);

/// Runs suites and returns the exit status of the process, having written the "FAIL: " line for what they throw.
int exitStatusOf(const std::function<void()>& suites);

} // namespace velmora::selfcheck
