#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace velmora {

using Uuid = QUuid;

inline Uuid newUuid() {
    return QUuid::createUuid();
}

/// 36 characters, upper case, in groups of 8-4-4-4-12.
inline QString uuidText(const Uuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

/// Reads the form of `uuidText` in either letter case, and no other.
inline std::optional<Uuid> parseUuid(const QString& text) {
    const Uuid uuid = QUuid::fromString(text);
    return uuidText(uuid) == text.toUpper() ? std::optional(uuid) : std::nullopt;
}

/// A name that nothing else has: `prefix`, a new UUID, `suffix`.
inline std::string uniqueName(const std::string& prefix, const std::string& suffix = {}) {
    return prefix + uuidText(newUuid()).toStdString() + suffix;
}

} // namespace velmora
