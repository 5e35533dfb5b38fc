/*
 * Isolates the test process and provides file helpers. The sandbox first tries for a mount
 * namespace of its own, then clears and sets environment variables. Libraries and child processes
 * read these later, so it must be made before Qt starts.
 */
#include "support/sandbox.h"

#include "platform/file_info.h"
#include "platform/uuid.h"

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace velmora::test {
namespace {

// Stays false if the system refuses either call, which is not treated as an error.
bool privateMounts = false;

// Read before the mounts are made private: inside a chroot the link leads nowhere after that.
const Path thisProgram = std::filesystem::read_symlink("/proc/self/exe");

} // namespace

TempFolder::TempFolder() : removal_(std::filesystem::canonical(temporaryFolder()) / uniqueName("vlm-test-")) {
    createPrivateFolder(path());
}

// As a slave, the new namespace still receives mounts from outside but passes none back.
Sandbox::Sandbox() {
    // First of all: threads that exist already would stay behind, and so would the mount table once it is open.
    privateMounts = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) == 0;

    // Without the XDG folder variables, programs fall back to folders below HOME, which is
    // replaced further down.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "LANGUAGE"})
        ::unsetenv(name);
    const Path runtime = home_ / "run";
    createPrivateFolder(runtime);
    ::setenv("HOME", home_.path().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Nothing listens here until a test makes a `PrivateBus`.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (runtime / "session-bus").native()).c_str(), 1);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (runtime / "system-bus").native()).c_str(), 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

bool Sandbox::hasPrivateMounts() {
    return privateMounts;
}

Path writeFile(const Path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file;
    // Set before opening, so that a failed open throws. The explicit close matters too: a failed
    // flush in the destructor would go unnoticed.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    file << content;
    file.close();
    return path;
}

Path writeScript(const Path& path, const std::string& commands) {
    std::filesystem::permissions(writeFile(path, "#!/bin/sh\n" + commands + "\n"), std::filesystem::perms::owner_all);
    return path;
}

std::vector<std::string> listTree(const Path& root) {
    std::vector<std::string> names;
    // A link to a folder gets the slash as well, but is not entered.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).native() + (entry.is_directory() ? "/" : ""));
    std::ranges::sort(names);
    return names;
}

Path programPath() {
    Path folder = thisProgram;
    // Climbs to the nearest folder with a CMakeCache.txt: from /b/tests/unit, with the cache in
    // /b, the result is /b/velmora. The loop ends at the root if there is none.
    while (folder.has_relative_path() && !pathExists(folder / "CMakeCache.txt"))
        folder = folder.parent_path();
    return folder / "velmora";
}

} // namespace velmora::test
