/*
 * Takes all permission bits off a path and gives up the capabilities by which root would ignore
 * them, then undoes both on destruction.
 */
#include "support/unreadable.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::test {
namespace {

void obeyPermissions(bool obey) {
    constexpr unsigned overrides = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    ::syscall(SYS_capget, &header, sets);
    // Only the effective set is cleared. The permitted set keeps the bits, so the other branch can
    // raise them again; a thread that never had them permitted gains nothing.
    sets[0].effective = obey ? sets[0].effective & ~overrides : sets[0].effective | (sets[0].permitted & overrides);
    ::syscall(SYS_capset, &header, sets);
}

} // namespace

Unreadable::Unreadable(Path path) : path_(std::move(path)), permissions_(std::filesystem::status(path_).permissions()) {
    std::filesystem::permissions(path_, std::filesystem::perms::none);
    obeyPermissions(true);
}

Unreadable::~Unreadable() {
    obeyPermissions(false);
    // A destructor must not throw, and the path may be gone by now.
    std::error_code ignored;
    std::filesystem::permissions(path_, permissions_, ignored);
}

} // namespace velmora::test
