#pragma once

#include "widgets/fluent.h"
#include "widgets/ui_style.h"

#include <QScrollArea>

namespace velmora {

/// Scrolls up and down through content of its own width. It expands both ways, and would like to be as high as its
/// content. The slim bar lies over the content's trailing 12 points, so keep the padding inside.
class ScrollView : public Fluent<ScrollView, QScrollArea> {
public:
    explicit ScrollView(Element content);

    /// For a view with no divider to end at: content fades out where there is more of it. The view must lie on the
    /// plain surface, or on that with `tint` over it.
    ScrollView& fadingEdges(Color tint = UIStyle::clear);

    void scrollToTop();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void fitContent();
};

ScrollView& scrollView(Element content);

/// Scrolls the view around `widget`, if there is one, until it shows `widget` or at least a good part of its top.
void reveal(QWidget& widget);

} // namespace velmora
