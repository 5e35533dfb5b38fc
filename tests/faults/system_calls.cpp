/*
 * Link-time wrappers around write, fsync, close, mkdir and rename let a test fail or observe the
 * calls its own thread makes. Constructing an `Interception` stores it in `current`. A wrapper
 * describes its call and passes it to `intercept`, which asks `before`, performs the real call and
 * then tells `after`. Where no `Interception` is in place, the real call simply goes ahead.
 */
#include "faults/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velmora::test {
namespace {

thread_local const Interception* current = nullptr;

Path pathOf(int descriptor) {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored);
}

template <class Perform>
auto intercept(const SystemCall& call, Perform perform) {
    // Emptied while the handlers run, so a handler that writes a file does not end up back in
    // here; restored below.
    const Interception* interception = std::exchange(current, nullptr);
    int code = interception && interception->before ? interception->before(call) : 0;
    const auto result = code == 0 ? perform() : -1;
    // Saved before `after` runs, since that handler may change errno, and put back as the last
    // step.
    code = code == 0 ? errno : code;
    if (result >= 0 && interception && interception->after)
        interception->after(call);
    current = interception;
    errno = code;
    return result;
}

} // namespace

Interception::Interception(Before before, After after) : before(std::move(before)), after(std::move(after)) {
    current = this;
}

Interception::~Interception() {
    // An outer `Interception` is not brought back, so keep to one at a time per thread.
    current = nullptr;
}

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" {

ssize_t __real_write(int, const void*, size_t);
int __real_fsync(int);
int __real_close(int);
int __real_mkdir(const char*, mode_t);
int __real_rename(const char*, const char*);
int __real_renameat2(int, const char*, int, const char*, unsigned);

ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
    const auto perform = [&] { return __real_write(descriptor, bytes, count); };
    // Looks at `current` first to spare ordinary writes the link look-up.
    return current ? intercept({SystemCall::write, pathOf(descriptor)}, perform) : perform();
}

int __wrap_fsync(int descriptor) {
    return intercept({SystemCall::sync, pathOf(descriptor)}, [&] { return __real_fsync(descriptor); });
}

int __wrap_close(int descriptor) {
    if (!current || (::fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_WRONLY || ::lseek(descriptor, 0, SEEK_CUR) == 0)
        return __real_close(descriptor);
    // The descriptor is gone even when closing fails.
    const SystemCall call{SystemCall::close, pathOf(descriptor)};
    // Closes for real before `before` is asked, so an injected error leaves no descriptor open.
    // The path had to be read earlier, while the descriptor still had its link.
    const int result = __real_close(descriptor);
    return intercept(call, [&] { return result; });
}

int __wrap_mkdir(const char* path, mode_t mode) {
    return intercept({SystemCall::makeFolder, path}, [&] { return __real_mkdir(path, mode); });
}

int __wrap_rename(const char* from, const char* to) {
    return intercept({SystemCall::rename, from, to}, [&] { return __real_rename(from, to); });
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return intercept({SystemCall::rename, from, to},
                     [&] { return __real_renameat2(fromFolder, from, toFolder, to, flags); });
}
}
// NOLINTEND(bugprone-reserved-identifier)

} // namespace velmora::test
