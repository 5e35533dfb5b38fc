#pragma once

#include "widgets/fluent.h"
#include "widgets/ui_style.h"

#include <QMargins>

#include <optional>
#include <vector>

namespace velmora {

struct Padding : QMargins {
    constexpr Padding(int all = 0) : QMargins(all, all, all, all) {}
    constexpr Padding(int horizontal, int vertical) : QMargins(horizontal, vertical, horizontal, vertical) {}
    constexpr Padding(int left, int top, int right, int bottom) : QMargins(left, top, right, bottom) {}
};

/// Across a stack: `start` is the top of a row and the leading edge of a column.
enum class Align { start, center, end };

struct StackOptions {
    int spacing = 8;
    Padding padding;
    /// Left out, columns align at the start and everything else in the centre.
    std::optional<Align> align;
};

using Elements = std::vector<Element>;

/// Lays widgets out side by side, one under the other, or on top of each other.
///
/// Widths are settled first, and each item is then asked how high it is at its width. Room is shared evenly among the
/// items that expand, and what they leave goes to the spacers. Where room is short the widest items give way first. A
/// stack expands when one of its items does.
class Stack : public Fluent<Stack> {
public:
    enum class Axis { horizontal, vertical, depth };

    /// The lengths that an item can take.
    struct Extent {
        int least = 0;
        int ideal = 0;
        int most = 0;
    };

    explicit Stack(Axis axis = Axis::vertical, StackOptions options = {}, const Elements& items = {});

    void add(Element item);
    /// Hides the items at once and deletes them later, so one of them may be the caller.
    void clear();

    Stack& background(Live<Color> color, double radius = 0);
    /// Drawn inside the background's shape.
    Stack& border(Live<Color> color, double width = 1);
    /// The rounded surface of a row or a tile.
    Stack& tile() { return background(UIStyle::secondarySurface, 8).border(UIStyle::separator); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static Extent widthsOf(const QWidget& item);
    static bool expands(const QWidget& item, Qt::Orientation direction);

    std::vector<QWidget*> shownItems() const;
    Extent contentWidths() const;
    int gaps(size_t count) const;
    int offset(int room) const;
    std::vector<int> itemWidths(const std::vector<QWidget*>& items, int room) const;
    std::vector<int> itemHeights(const std::vector<QWidget*>& items, const std::vector<int>& widths, int room) const;
    void arrange();

    const Axis axis_;
    const int spacing_;
    const Align align_;
    std::vector<QWidget*> items_;
    Color background_ = UIStyle::clear;
    Color border_ = UIStyle::clear;
    double radius_ = 0;
    double borderWidth_ = 1;
};

/// How high `widget` wants to be at that width, within its own limits.
int heightAt(const QWidget& widget, int width);

/// Tells the containers around `widget` that its size has changed, and has them make room before anything is painted.
void relayoutAround(QWidget& widget);

Stack& row(const Elements& items);
Stack& row(StackOptions options, const Elements& items);
Stack& column(const Elements& items);
Stack& column(StackOptions options, const Elements& items);
/// Back to front.
Stack& overlay(const Elements& items);
/// Holds one item, to pad it or to give it the settings of `Fluent`.
Stack& box(Element item, Padding padding = {});
/// Takes all the room there is, and keeps `item` in the middle of it.
Stack& centered(Element item);

/// Takes the room that the other items of a row or a column leave.
class Spacer final : public Fluent<Spacer> {
public:
    explicit Spacer(int least) : least_(least) {}

    int least() const { return least_; }

private:
    const int least_;
};

/// A hairline across a row or a column.
class Divider final : public Fluent<Divider> {
protected:
    void paintEvent(QPaintEvent* event) override;
};

Spacer& spacer(int least = 0);
Divider& divider();

} // namespace velmora
