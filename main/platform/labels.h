#pragma once

#include "platform/dates.h"

#include <QString>

#include <cstdint>

namespace velmora {

/// Abbreviated date and short time in the user's locale and time zone: "May 1, 2024 at 10:20 AM".
QString dateLabel(Time time);

/// The two halves of `dateLabel`.
QString shortDateLabel(Time time);
QString timeLabel(Time time);

/// Decimal units, as a file browser shows sizes: "Zero KB", "12 bytes", "3 KB", "4.2 MB", "1.25 GB".
QString byteLabel(std::int64_t bytes);

/// "1 shoot", "3 shoots".
QString counted(std::int64_t count, const QString& noun);

} // namespace velmora
