#pragma once

#include <QGuiApplication>

#include <array>
#include <optional>
#include <string>

namespace velmora {

/// What drawing text and images takes, with no display, bus or desktop theme, whatever the environment names.
/// Changes the environment, so it is made on the main thread before any other thread exists.
class HeadlessGui {
public:
    HeadlessGui();

private:
    // Qt would take a value such as "-platform" in the real command line for an option of its own.
    std::string name_ = "velmora";
    std::array<char*, 2> arguments_{name_.data(), nullptr};
    int argumentCount_ = 1;
    std::optional<QGuiApplication> application_;
};

} // namespace velmora
