#pragma once

#include "platform/file_operations.h"
#include "platform/path.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

/// A new, empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();

    const Path& path() const { return removal_.path(); }
    Path operator/(const Path& relative) const { return path() / relative; }

private:
    ScopedRemoval removal_;
};

/// Cuts this process and its children off from the user's world: a private home folder, no display, no bus, UTC and
/// no locale. Make one first thing in `main`.
class Sandbox {
public:
    Sandbox();

    /// Whether this process may mount volumes, which then no other process sees and which go when it goes.
    static bool hasPrivateMounts();

private:
    TempFolder home_;
};

/// Writes a file, making its folders, and returns its path.
Path writeFile(const Path& path, std::string_view content = {});

/// Writes an executable shell script and returns its path.
Path writeScript(const Path& path, const std::string& commands);

/// The relative paths of all that lies below `root`, hidden entries included, sorted. Folders end in "/".
std::vector<std::string> listTree(const Path& root);

/// The `velmora` of the build that this test or benchmark belongs to.
Path programPath();

} // namespace velmora::test
