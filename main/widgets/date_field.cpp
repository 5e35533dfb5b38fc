/*
 * Builds a button that shows the bound day and, on a click, opens a popup with a grid of days to
 * pick from. The popup makes its 42 cells once; a cell holds just its position and works out its
 * date from that and the month shown whenever it is refreshed or clicked. Turning the page
 * therefore changes one field, and the grid follows at the next refresh. A pick closes the popup
 * and writes the day through the binding, from which the button reads its label.
 */
#include "widgets/date_field.h"

#include "platform/labels.h"
#include "widgets/view.h"

#include <QLocale>
#include <QScreen>

#include <algorithm>

namespace velmora {
namespace {

constexpr int daysInWeek = 7;
// Five rows would be too few: up to 6 days of the month before plus 31 make 37 cells.
constexpr int weeksShown = 6;
constexpr int cellWidth = 34;

class MonthPopup final : public View {
public:
    MonthPopup(QWidget& field, Binding<QDate> day) : field_(field), day_(std::move(day)), month_(day_.get()) {
        setParent(&field, Qt::Popup);
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_WindowPropagation);
        background(UIStyle::secondarySurface).border(UIStyle::controlBorder);

        Stack& grid = column({.spacing = 2, .padding = 10}, {header(), weekdays()});
        for (int week = 0; week < weeksShown; ++week) {
            Stack& days = row({.spacing = 0}, {});
            for (int weekday = 0; weekday < daysInWeek; ++weekday)
                days.add(cell(week * daysInWeek + weekday));
            grid.add(days);
        }
        setContent(grid);
    }

    void open() {
        refreshNow();
        adjustSize();
        const QRect screen = field_.screen()->availableGeometry();
        const QPoint below = field_.mapToGlobal(QPoint(0, field_.height() + 4));
        move(std::min(below.x(), screen.right() - width()), std::min(below.y(), screen.bottom() - height()));
        show();
    }

private:
    QDate dayAt(int position) const {
        const QDate first(month_.year(), month_.month(), 1);
        // Position 0 is the locale's first weekday on or before the 1st. If the 1st is a Wednesday
        // (3) and weeks start on Sunday (7), (3 - 7 + 7) % 7 = 3 puts the 1st at position 3.
        // Adding a week keeps the left side of % from going negative.
        return first.addDays(position - (first.dayOfWeek() - locale().firstDayOfWeek() + daysInWeek) % daysInWeek);
    }

    Stack& header() {
        const auto title = [this] {
            return locale().standaloneMonthName(month_.month()) + " " + QString::number(month_.year());
        };
        return row(
            {.spacing = 0, .padding = {8, 0, 0, 4}},
            {
                text(title, Style::headline).lines(1),
                spacer(),
                symbolButton(Symbol("chevron.left"), "Previous month", [this] { month_ = month_.addMonths(-1); }),
                symbolButton(Symbol("chevron.right"), "Next month", [this] { month_ = month_.addMonths(1); }),
            });
    }

    Stack& weekdays() const {
        Stack& names = row({.spacing = 0, .padding = {0, 2}}, {});
        for (int position = 0; position < daysInWeek; ++position) {
            // Fixed text will do, for a position falls on the same weekday whichever month is
            // shown.
            const QString name = locale().standaloneDayName(dayAt(position).dayOfWeek(), QLocale::ShortFormat);
            names.add(caption(name).lines(1).aligned(Qt::AlignHCenter).fixedWidth(cellWidth));
        }
        return names;
    }

    Button& cell(int position) {
        Button& cell = button([this, position] { return QString::number(dayAt(position).day()); },
                              [this, position] { choose(dayAt(position)); });
        cell.borderless().fixedWidth(cellWidth).prominent([this, position] { return dayAt(position) == day_.get(); });
        cell.accessibleLabel([this, position] { return locale().toString(dayAt(position)); });
        // The grid reaches no further than the neighbouring months, so comparing month numbers is
        // enough, even from December to January. Today loses its accent when it lies outside the
        // month shown.
        return cell.onRefresh([this, &cell, position] {
            const QDate day = dayAt(position);
            const Color inMonth = day == QDate::currentDate() ? UIStyle::accent : UIStyle::primary;
            cell.color(day.month() == month_.month() ? inMonth : UIStyle::secondary.opacity(0.7F));
        });
    }

    void choose(QDate day) {
        // Closing deletes the popup later, from the event loop, so `day_` can still be used below.
        // The field outlasts the popup, which is its child.
        close();
        perform(field_, [&] { day_.set(day); });
    }

    QWidget& field_;
    const Binding<QDate> day_;
    // Just the year and month matter: `addMonths` may turn the 31st into the 28th, which changes
    // nothing on screen.
    QDate month_;
};

} // namespace

Button& dateField(const Binding<QDate>& day) {
    Button& field = button([day] { return shortDateLabel(toTime(day.get().startOfDay())); }, {});
    // Connected afterwards because the handler needs the finished button. Both functions hold
    // copies of the binding, so the caller's may go.
    QObject::connect(&field, &Button::clicked, &field, [&field, day] { (new MonthPopup(field, day))->open(); });
    return field.symbol(Symbol("calendar")).trailingSymbol("chevron.down");
}

} // namespace velmora
