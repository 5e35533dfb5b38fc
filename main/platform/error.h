#pragma once

#include "platform/path.h"

#include <QString>

#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace velmora {

/// A failure of the operating system, as one readable line: what failed, on which path, and why.
class SystemError : public std::runtime_error {
public:
    /// Reads "Could not <action> “<path>”: <reason>."
    SystemError(std::string_view action, const Path& path, int code);

    /// The `errno` value.
    int code() const { return code_; }

private:
    int code_;
};

/// Throws the `SystemError` for the system call that has just failed.
[[noreturn]] void throwSystemError(std::string_view action, const Path& path, int code = errno);

/// The sentence to show the user for any error.
QString errorText(const std::exception& error);

} // namespace velmora
