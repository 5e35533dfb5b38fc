/*
 * Lays out items in lines of one or more columns, and keeps widgets just for the lines in view and
 * those around the focus. Showing, scrolling, resizing, a changed count or a focus that moves
 * inside posts a layout request, and `event` answers it with `arrange`. That walks the lines from
 * the top, makes and places what is wanted, retires the rest, and tells the surroundings if the
 * total height has changed. Lines not yet measured count with an estimate, so the total settles as
 * they come into view.
 */
#include "widgets/lazy_list.h"

#include "platform/workers.h"
#include "widgets/stack.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace velmora {
namespace {

/// Stands for the height of a line until one has been measured.
constexpr int firstGuess = 72;

// Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 lines, and no items need none.
size_t linesFor(size_t count, size_t columns) {
    return (count + columns - 1) / columns;
}

} // namespace

LazyList::LazyList(Count count, MakeItem makeItem) : readCount_(std::move(count)), makeItem_(std::move(makeItem)) {
    expanding();
    onRefresh([this] { readCount(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focus) {
        if (focus && isAncestorOf(focus))
            arrangeSoon();
    });
}

LazyList& LazyList::spacing(int spacing) {
    spacing_ = spacing;
    return *this;
}

LazyList& LazyList::grid(int leastWidth, int columnSpacing) {
    leastWidth_ = leastWidth;
    columnSpacing_ = columnSpacing;
    return *this;
}

int LazyList::heightForWidth(int width) const {
    // Starts one gap short, since a gap is added after the last line too: three lines of 72 with
    // spacing 8 make 232. With no lines, the clamp lifts -8 to 0.
    qint64 height = -spacing_;
    for (size_t line = 0, lines = linesFor(count_, columnsAt(width)); line < lines; ++line)
        height += heightOfLine(line) + spacing_;
    return static_cast<int>(std::clamp<qint64>(height, 0, QWIDGETSIZE_MAX / 2));
}

bool LazyList::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        // Qt moves a filter that is installed again instead of doubling it, so repeating this at a
        // later show is harmless.
        for (QWidget* widget = this; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
            widget->installEventFilter(this);
        arrangeSoon();
    } else if (event->type() == QEvent::LayoutRequest && isVisible()) {
        runGuarded([this] { arrange(); });
    }
    return QWidget::event(event);
}

bool LazyList::eventFilter(QObject*, QEvent* event) {
    // Scrolling is a move of one of the ancestors.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        arrangeSoon();
    return false;
}

size_t LazyList::columnsAt(int width) const {
    // One gap is added because n columns have n - 1 gaps: at width 500, least width 150 and gap
    // 10, 510 / 160 gives 3 columns.
    return leastWidth_ > 0 ? static_cast<size_t>(std::max(1, (width + columnSpacing_) / (leastWidth_ + columnSpacing_)))
                           : 1;
}

int LazyList::heightOfLine(size_t line) const {
    if (line < heights_.size() && heights_[line] > 0)
        return heights_[line];
    return estimate_ > 0 ? estimate_ : firstGuess;
}

QRect LazyList::partInView() const {
    QRect part = rect();
    for (const QWidget* widget = this; !widget->isWindow();) {
        widget = widget->parentWidget();
        // Cuts the part down to what this ancestor leaves visible, in the list's own coordinates.
        // A viewport 400 high, scrolled down by 1000, leaves y 1000 to 1399.
        part &= QRect(mapFrom(widget, QPoint()), widget->size());
    }
    return part;
}

std::optional<size_t> LazyList::focusedPosition() const {
    if (const QWidget* focus = QApplication::focusWidget())
        for (const auto& [position, item] : items_)
            if (item->isAncestorOf(focus))
                return position;
    return std::nullopt;
}

void LazyList::readCount() {
    const size_t count = readCount_();
    if (std::exchange(count_, count) == count)
        return;
    // Items below the new count stay, for they belong to positions and read their values afresh.
    dropItems(count, SIZE_MAX);
    updateGeometry();
    arrangeSoon();
}

QWidget& LazyList::itemAt(size_t position) {
    const auto next = items_.lower_bound(position);
    if (next != items_.end() && next->first == position)
        return *next->second;
    QWidget& item = *makeItem_(position);
    item.setParent(this);
    // The order of the children is that of the keyboard focus.
    if (next != items_.end())
        item.stackUnder(next->second);
    items_.emplace(position, &item);
    // The item needs its contents now, because `placeLine` measures it next.
    refreshTree(item);
    return item;
}

void LazyList::dropItems(size_t from, size_t to) {
    for (auto entry = items_.lower_bound(from); entry != items_.end() && entry->first < to;) {
        retire(*entry->second);
        entry = items_.erase(entry);
    }
}

void LazyList::placeLine(size_t line, int top) {
    // Needs `heights_` to have an entry for the line already, which `arrange` sees to.
    const size_t columns = columnsAt(width());
    const size_t first = line * columns;
    const size_t end = std::min(first + columns, count_);
    // Column starts lie one pitch apart: 510 / 3 = 170 at width 500 with gap 10, so items are 160
    // wide at 0, 170 and 340.
    const int pitch = (width() + columnSpacing_) / static_cast<int>(columns);
    // Not 0, which in `heights_` would mark the line as unmeasured.
    int height = 1;
    for (size_t position = first; position < end; ++position)
        height = std::max(height, heightAt(itemAt(position), pitch - columnSpacing_));
    for (size_t position = first; position < end; ++position) {
        QWidget& item = itemAt(position);
        item.setGeometry(static_cast<int>(position - first) * pitch, top, pitch - columnSpacing_, height);
        item.show();
    }
    heights_[line] = height;
    // Set once, by the first line measured; a later change would shift all lines that rest on it.
    if (estimate_ == 0)
        estimate_ = height;
}

void LazyList::arrangeSoon() {
    // A hidden list can wait, for its next show asks again. Qt merges requests still in the queue,
    // so a burst of moves costs one arrangement.
    if (isVisible())
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void LazyList::arrange() {
    readCount();
    const size_t columns = columnsAt(width());
    heights_.resize(linesFor(count_, columns));
    const QRect view = partInView();
    // The focused line stays, and the Tab key must find its neighbours.
    const auto focused = focusedPosition();
    const auto nearFocus = [&](size_t line) {
        return focused && line + 1 >= *focused / columns && line <= *focused / columns + 1;
    };

    qint64 top = 0;
    size_t keptUpTo = 0;
    // The step to the next line comes after the body, so it uses the height that `placeLine` has
    // just measured.
    for (size_t line = 0; line < heights_.size(); top += heightOfLine(line++) + spacing_) {
        const bool inView = !view.isEmpty() && top <= view.bottom() && top + heightOfLine(line) > view.top();
        if (inView || nearFocus(line)) {
            dropItems(keptUpTo, line * columns);
            placeLine(line, static_cast<int>(top));
            keptUpTo = (line + 1) * columns;
        }
    }
    dropItems(keptUpTo, SIZE_MAX);

    if (const int height = heightForWidth(width()); std::exchange(announcedHeight_, height) != height)
        relayoutAround(*this);
}

LazyList& lazyList(LazyList::Count count, LazyList::MakeItem makeItem) {
    return *new LazyList(std::move(count), std::move(makeItem));
}

} // namespace velmora
