#pragma once

#include "widgets/fluent.h"

#include <map>
#include <optional>
#include <vector>

namespace velmora {

/// A list or a grid of any length, somewhere inside a `ScrollView`, that makes only the items in view. Items may differ
/// in height.
///
/// An item belongs to a position, not to a value: it reads whatever stands there at each refresh. It is refreshed only
/// while its position is below the count.
class LazyList : public Fluent<LazyList> {
public:
    using Count = std::function<size_t()>;
    using MakeItem = std::function<Element(size_t position)>;

    LazyList(Count count, MakeItem makeItem);

    /// Between lines.
    LazyList& spacing(int spacing);
    /// Puts as many items on a line as fit at `leastWidth` each.
    LazyList& grid(int leastWidth, int columnSpacing);

    /// The number of items that exist at the moment.
    size_t madeCount() const { return items_.size(); }

    QSize sizeHint() const override { return {leastWidth_, heightForWidth(width())}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* ancestor, QEvent* event) override;

private:
    size_t columnsAt(int width) const;
    int heightOfLine(size_t line) const;
    QRect partInView() const;
    std::optional<size_t> focusedPosition() const;
    void readCount();
    QWidget& itemAt(size_t position);
    void dropItems(size_t from, size_t to);
    void placeLine(size_t line, int top);
    void arrangeSoon();
    void arrange();

    const Count readCount_;
    const MakeItem makeItem_;
    size_t count_ = 0;
    int spacing_ = 8;
    int leastWidth_ = 0;
    int columnSpacing_ = 0;
    std::map<size_t, QWidget*> items_;
    /// Of each line when it was last in view; 0 for one that never was, which counts as `estimate_`.
    std::vector<int> heights_;
    int estimate_ = 0;
    int announcedHeight_ = 0;
};

LazyList& lazyList(LazyList::Count count, LazyList::MakeItem makeItem);

} // namespace velmora
