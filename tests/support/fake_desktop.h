#pragma once

#include "support/sandbox.h"
#include "support/scoped_variable.h"

#include <string>
#include <vector>

namespace velmora::test {

/// While it lives, the desktop's programs are scripts that only note how they were called.
class FakeDesktop {
public:
    explicit FakeDesktop(const std::vector<std::string>& programs = {"xdg-open"});

    /// One line for each call so far: the program's name and its arguments.
    std::vector<std::string> calls() const;

    /// Waits until `item` has been handed to its default application.
    [[nodiscard]] bool opens(const Path& item) const;

private:
    TempFolder folder_;
    ScopedVariable searchPath_{"PATH", QByteArray::fromStdString(folder_.path().native()) + ':' + qgetenv("PATH")};
};

} // namespace velmora::test
