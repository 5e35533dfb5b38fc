/*
 * Lays out child widgets by hand, without a QLayout. Questions about size go down the tree through
 * sizeHint and heightForWidth, while arrange places the items. Both take their widths from
 * itemWidths, so the height a stack asks for matches the way it is later filled. A layout request
 * first travels outward through relayoutAround and only then leads to arrange, and each
 * setGeometry there makes a nested stack arrange itself in turn.
 */
#include "widgets/stack.h"

#include "widgets/drawing.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <numeric>

namespace velmora {
namespace {

using Extent = Stack::Extent;

template <class Kind>
const Kind* as(const QWidget* widget) {
    return dynamic_cast<const Kind*>(widget);
}

int sum(const std::vector<int>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), 0);
}

/// Raises all lengths to one common level, each within its own limits, as far as `room` allows.
std::vector<int> level(const std::vector<Extent>& extents, int room) {
    // Needs least <= most in every extent, as std::clamp does. The ideal length plays no part
    // here.
    const auto at = [&](int height) {
        std::vector<int> lengths;
        lengths.reserve(extents.size());
        for (const Extent& extent : extents)
            lengths.push_back(std::clamp(height, extent.least, extent.most));
        return lengths;
    };
    // Searches for the highest level whose sum still fits. Limits of 0 to 100 and 0 to 40 in a
    // room of 100 end at level 60, which gives 60 and 40. If even the least lengths are too much,
    // the level drops to 0 and the items keep their least lengths, beyond the room.
    int low = 0;
    int high = std::max(room, 0);
    while (low < high) {
        // Rounded up, since with high just one above low, rounding down would give low again and
        // the loop would not end.
        const int middle = (low + high + 1) / 2;
        if (sum(at(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return at(low);
}

/// The lengths of `items` along their stack.
std::vector<int> share(const std::vector<QWidget*>& items, std::vector<Extent> extents, int room) {
    std::vector<size_t> spacers;
    for (size_t index = 0; index < items.size(); ++index)
        if (const auto* spacer = as<Spacer>(items[index])) {
            // Pinned to its least length, so that a spacer takes no part in the levelling and gets
            // only what the others leave.
            extents[index] = {spacer->least(), spacer->least(), spacer->least()};
            spacers.push_back(index);
        }
    std::vector<int> lengths = level(extents, room);
    // What is left is worked out again for each spacer, so no remainder is lost: 10 among three
    // spacers gives 3, 3 and 4. In an overfull stack they get nothing extra.
    for (size_t done = 0; done < spacers.size(); ++done)
        lengths[spacers[done]] += std::max(room - sum(lengths), 0) / static_cast<int>(spacers.size() - done);
    return lengths;
}

} // namespace

Stack::Stack(Axis axis, StackOptions options, const Elements& items)
    : axis_(axis),
      spacing_(options.spacing),
      align_(options.align.value_or(axis == Axis::vertical ? Align::start : Align::center)) {
    setContentsMargins(options.padding);
    for (const Element& item : items)
        add(item);
}

void Stack::add(Element item) {
    const bool horizontal = axis_ == Axis::horizontal;
    if (auto* spacer = dynamic_cast<Spacer*>(&*item)) {
        spacer->expanding(horizontal ? Qt::Horizontal : Qt::Vertical);
        spacer->setMinimumSize(horizontal ? spacer->least() : 0, horizontal ? 0 : spacer->least());
    } else if (as<Divider>(&*item)) {
        horizontal ? item->setFixedWidth(1) : item->setFixedHeight(1);
    }
    // Has to be asked before setParent, which itself hides the widget.
    const bool omitted = isOmitted(*item);
    item->setParent(this);
    items_.push_back(&*item);
    // Qt shows children along with their parent, but not those that join a parent already visible.
    if (isVisible() && !omitted)
        item->show();
}

void Stack::clear() {
    // The list is emptied before the first item is retired, so a layout in the meantime finds none
    // of them and the loop runs over its own copy.
    for (QWidget* item : std::exchange(items_, {}))
        retire(*item);
}

Stack& Stack::background(Live<Color> color, double radius) {
    // Set before follow, which applies a constant colour at once. The border uses this radius too.
    radius_ = radius;
    follow(*this, std::move(color), [this](const Color& value) {
        if (std::exchange(background_, value) != value)
            update();
    });
    return *this;
}

Stack& Stack::border(Live<Color> color, double width) {
    borderWidth_ = width;
    follow(*this, std::move(color), [this](const Color& value) {
        if (std::exchange(border_, value) != value)
            update();
    });
    return *this;
}

QSize Stack::sizeHint() const {
    const int width = widthsOf(*this).ideal;
    return {width, heightAt(*this, width)};
}

QSize Stack::minimumSizeHint() const {
    // The height may shrink to nothing; only the width has a lower bound of its own.
    return {widthsOf(*this).least, 0};
}

int Stack::heightForWidth(int width) const {
    const QMargins padding = contentsMargins();
    const auto items = shownItems();
    const auto widths = itemWidths(items, width - padding.left() - padding.right());
    int height = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        const int own = heightAt(*items[index], widths[index]);
        // Items of 20 and 30 with spacing 8 and 12 of padding above and below make a column of 82,
        // but a row or an overlay of 54.
        height = axis_ == Axis::vertical ? height + own : std::max(height, own);
    }
    return height + (axis_ == Axis::vertical ? gaps(items.size()) : 0) + padding.top() + padding.bottom();
}

bool Stack::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildRemoved:
        // The child may be halfway through its destruction and no longer a widget, so only its
        // address is compared.
        std::erase(items_, static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::LayoutRequest:
        // The containers may resize this stack here, so it comes before arrange, which then works
        // with the final size.
        relayoutAround(*this);
        arrange();
        break;
    case QEvent::Resize:
    case QEvent::Show:
        arrange();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Stack::paintEvent(QPaintEvent*) {
    if (background_ == UIStyle::clear && border_ == UIStyle::clear)
        return;
    QPainter painter(this);
    fillRounded(painter, rect(), radius_, background_.in(*this));
    outlineRounded(painter, rect(), radius_, border_.in(*this), borderWidth_);
}

// Gives the widths an item can take, with least <= ideal <= most, on which the clamping in level
// relies. An item that may not shrink has its ideal width as its least, and one that does not
// expand has it as its most.
Extent Stack::widthsOf(const QWidget& item) {
    if (item.minimumWidth() == item.maximumWidth())
        return {item.minimumWidth(), item.minimumWidth(), item.minimumWidth()};

    // A stack is asked for its content directly, because its sizeHint calls this method and would
    // never return.
    const auto* stack = as<Stack>(&item);
    Extent extent = stack ? stack->contentWidths() : Extent{item.minimumSizeHint().width(), item.sizeHint().width()};
    extent.ideal = std::clamp(extent.ideal, item.minimumWidth(), item.maximumWidth());
    const bool shrinks = (item.sizePolicy().horizontalPolicy() & int{QSizePolicy::ShrinkFlag}) != 0;
    extent.least = shrinks ? std::clamp(extent.least, item.minimumWidth(), extent.ideal) : extent.ideal;
    extent.most = expands(item, Qt::Horizontal) ? item.maximumWidth() : extent.ideal;
    return extent;
}

// A fixed size rules out expanding, whatever the policy says. Otherwise the item's own policy
// decides, or, for a stack, whether something shown inside it expands.
bool Stack::expands(const QWidget& item, Qt::Orientation direction) {
    if (direction == Qt::Horizontal ? item.minimumWidth() == item.maximumWidth()
                                    : item.minimumHeight() == item.maximumHeight())
        return false;
    if (item.sizePolicy().expandingDirections() & direction)
        return true;
    const auto* stack = as<Stack>(&item);
    return stack && std::ranges::any_of(stack->items_, [&](const QWidget* inner) {
               return !isOmitted(*inner) && expands(*inner, direction);
           });
}

std::vector<QWidget*> Stack::shownItems() const {
    std::vector<QWidget*> items = items_;
    // Items that are merely not shown yet stay in, so a stack can be measured before its window
    // appears.
    std::erase_if(items, [](const QWidget* item) { return isOmitted(*item); });
    return items;
}

Extent Stack::contentWidths() const {
    const auto items = shownItems();
    const bool horizontal = axis_ == Axis::horizontal;
    Extent total;
    for (const QWidget* item : items) {
        const Extent own = widthsOf(*item);
        total.least = horizontal ? total.least + own.least : std::max(total.least, own.least);
        total.ideal = horizontal ? total.ideal + own.ideal : std::max(total.ideal, own.ideal);
    }
    const int around = (horizontal ? gaps(items.size()) : 0) + contentsMargins().left() + contentsMargins().right();
    // The greatest width stays 0 here, as widthsOf fills it in.
    return {total.least + around, total.ideal + around};
}

int Stack::gaps(size_t count) const {
    // The check also keeps an empty stack from computing 0 - 1 in an unsigned type.
    return count > 1 ? spacing_ * static_cast<int>(count - 1) : 0;
}

int Stack::offset(int room) const {
    // The room is negative for an item larger than the stack, which then sticks out on both sides
    // if centred, or before the start if aligned at the end.
    return align_ == Align::start ? 0 : align_ == Align::center ? (room + 1) / 2 : room;
}

std::vector<int> Stack::itemWidths(const std::vector<QWidget*>& items, int room) const {
    if (axis_ == Axis::horizontal) {
        std::vector<Extent> extents;
        extents.reserve(items.size());
        for (const QWidget* item : items)
            extents.push_back(widthsOf(*item));
        return share(items, std::move(extents), room - gaps(items.size()));
    }
    std::vector<int> widths;
    widths.reserve(items.size());
    for (const QWidget* item : items) {
        const bool grows = (item->sizePolicy().horizontalPolicy() & int{QSizePolicy::GrowFlag}) != 0;
        // At Align::start, an item that may grow is stretched to the room, up to its maximum.
        // Otherwise it keeps its ideal width unless it expands: with an ideal of 90 in a room of
        // 200, it gets 200 in the first case and 90 in the second.
        const bool fills = as<Divider>(item) || (grows && align_ == Align::start);
        widths.push_back(
            std::max(item->minimumWidth(), std::min(room, fills ? item->maximumWidth() : widthsOf(*item).most)));
    }
    return widths;
}

std::vector<int> Stack::itemHeights(const std::vector<QWidget*>& items, const std::vector<int>& widths,
                                    int room) const {
    std::vector<Extent> extents;
    extents.reserve(items.size());
    for (size_t index = 0; index < items.size(); ++index) {
        const QWidget& item = *items[index];
        // Such an item wants its full height but gives way down to its minimum when room is short.
        if (item.sizePolicy().verticalPolicy() == QSizePolicy::Maximum) {
            extents.push_back({.least = item.minimumHeight(), .most = heightAt(item, widths[index])});
        } else if (as<Divider>(&item) || expands(item, Qt::Vertical)) {
            // In a row this lets a divider span the full height. In a column its height was fixed
            // to 1 by add, so both limits are 1.
            extents.push_back({.least = item.minimumHeight(), .most = item.maximumHeight()});
        } else {
            const int height = heightAt(item, widths[index]);
            extents.push_back({.least = height, .most = height});
        }
    }
    if (axis_ == Axis::vertical)
        return share(items, std::move(extents), room - gaps(items.size()));
    std::vector<int> heights;
    heights.reserve(items.size());
    // Items beside or on top of each other don't compete for height, so each is fitted to the room
    // alone.
    for (const Extent& extent : extents)
        heights.push_back(std::clamp(room, extent.least, extent.most));
    return heights;
}

void Stack::arrange() {
    const QRect room = contentsRect();
    const auto items = shownItems();
    const auto widths = itemWidths(items, room.width());
    const auto heights = itemHeights(items, widths, room.height());
    QPoint next = room.topLeft();
    for (size_t index = 0; index < items.size(); ++index) {
        QRect frame(next, QSize(widths[index], heights[index]));
        // Along its axis a stack moves on to the next place, and across it the item is aligned. An
        // overlay has no axis to move along, so both else branches apply and each item is aligned
        // both ways.
        if (axis_ == Axis::horizontal)
            next.rx() += frame.width() + spacing_;
        else
            frame.translate(offset(room.width() - frame.width()), 0);
        if (axis_ == Axis::vertical)
            next.ry() += frame.height() + spacing_;
        else
            frame.translate(0, offset(room.height() - frame.height()));
        items[index]->setGeometry(frame);
    }
}

int heightAt(const QWidget& widget, int width) {
    if (widget.minimumHeight() == widget.maximumHeight())
        return widget.minimumHeight();
    // An item whose height depends on its width must be asked with the width it will really get,
    // or wrapped text would be measured wrongly.
    const int height = widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
    return std::clamp(height, widget.minimumHeight(), widget.maximumHeight());
}

void relayoutAround(QWidget& widget) {
    widget.updateGeometry();
    // updateGeometry only posts the request to the parent, and this delivers it at once. A parent
    // that is a stack does the same in its event method, so the request climbs on. It stops at a
    // window, since a null receiver would mean every object with such an event pending.
    if (!widget.isWindow())
        QCoreApplication::sendPostedEvents(widget.parentWidget(), QEvent::LayoutRequest);
}

Stack& row(const Elements& items) {
    return row({}, items);
}

Stack& row(StackOptions options, const Elements& items) {
    return *new Stack(Stack::Axis::horizontal, options, items);
}

Stack& column(const Elements& items) {
    return column({}, items);
}

Stack& column(StackOptions options, const Elements& items) {
    return *new Stack(Stack::Axis::vertical, options, items);
}

Stack& overlay(const Elements& items) {
    return *new Stack(Stack::Axis::depth, {}, items);
}

Stack& box(Element item, Padding padding) {
    // A column aligns at the start, so an item that may grow fills the width of the box.
    return column({.padding = padding}, {item});
}

Stack& centered(Element item) {
    return overlay({item}).expanding(Qt::Horizontal | Qt::Vertical);
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), UIStyle::separator.in(*this));
}

Spacer& spacer(int least) {
    return *new Spacer(least);
}

Divider& divider() {
    return *new Divider;
}

} // namespace velmora
