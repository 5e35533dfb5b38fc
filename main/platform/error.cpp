/*
 * Turns a failed system call into one line of text that carries its errno value, and hands any
 * exception's text to Qt as UTF-8.
 */
#include "platform/error.h"

#include <algorithm>
#include <system_error>

namespace velmora {
namespace {

std::string sentence(std::string_view action, const Path& path, int code) {
    std::string name = path.native();
    // A file name may contain line breaks, which would split the message that has to stay on one
    // line.
    std::ranges::replace(name, '\n', ' ');
    return "Could not " + std::string(action) + " “" + name + "”: " + std::generic_category().message(code) + ".";
}

} // namespace

SystemError::SystemError(std::string_view action, const Path& path, int code)
    : std::runtime_error(sentence(action, path, code)), code_(code) {}

void throwSystemError(std::string_view action, const Path& path, int code) {
    throw SystemError(action, path, code);
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace velmora
