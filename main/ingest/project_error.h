#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {

/// A refusal that the program decides itself: one finished sentence, shown to the user unchanged.
class ProjectError : public std::runtime_error {
public:
    explicit ProjectError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// `throw fail("…");`
[[nodiscard]] inline ProjectError fail(const QString& message) {
    return ProjectError(message);
}

} // namespace velmora
