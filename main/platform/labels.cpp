#include "platform/labels.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace velmora {
namespace {

/// The "C" locale has no conventions of its own worth showing to a person.
QLocale userLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

QString dateLabel(Time time) {
    const QString joint = userLocale().language() == QLocale::English ? " at " : ", ";
    return shortDateLabel(time) + joint + timeLabel(time);
}

QString shortDateLabel(Time time) {
    // Qt has no abbreviated style: it is the long one without its weekday and with the month shortened.
    static const QRegularExpression weekday(R"(,? ?dddd,? ?)");
    const QLocale locale = userLocale();
    const QString format = locale.dateFormat(QLocale::LongFormat).remove(weekday).replace("MMMM", "MMM");
    return locale.toString(localDay(time), format);
}

QString timeLabel(Time time) {
    return userLocale().toString(toDateTime(time).time(), QLocale::ShortFormat);
}

QString byteLabel(std::int64_t bytes) {
    if (bytes == 0)
        return "Zero KB";
    if (bytes > -1000 && bytes < 1000)
        return QString::number(bytes) + (bytes == 1 ? " byte" : " bytes");

    struct Unit {
        const char* name;
        double steps; // roundings in one unit
    };
    constexpr std::array<Unit, 6> units{{{"KB", 1}, {"MB", 10}, {"GB", 100}, {"TB", 100}, {"PB", 100}, {"EB", 100}}};
    auto amount = static_cast<double>(bytes);
    for (const Unit& unit : units) {
        amount /= 1000;
        const double rounded = std::round(amount * unit.steps) / unit.steps;
        if (std::abs(rounded) < 1000)
            return userLocale().toString(rounded, 'f', QLocale::FloatingPointShortest) + " " + unit.name;
    }
    Q_UNREACHABLE(); // 64 bits end below 10 EB
}

QString counted(std::int64_t count, const QString& noun) {
    return QString::number(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace velmora
