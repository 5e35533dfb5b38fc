#pragma once

#include "platform/path.h"

namespace velmora::test {

/// Takes all permissions off a file or folder for as long as it lives. Meanwhile permissions bind this thread even if
/// it runs as root.
class Unreadable {
public:
    explicit Unreadable(Path path);
    Unreadable(const Unreadable&) = delete;
    Unreadable& operator=(const Unreadable&) = delete;
    ~Unreadable();

private:
    const Path path_;
    const std::filesystem::perms permissions_;
};

} // namespace velmora::test
