#pragma once

#include "widgets/stack.h"

#include <QPointer>

#include <optional>
#include <vector>

namespace velmora {

struct Sheet {
    Condition presented;
    /// Called afresh at each presentation. The content gives the sheet its size, and paints no background of its own.
    std::function<Element()> makeContent;
};

/// The front of a window's `overlay`: presents one sheet at a time on a rounded card, dims what lies behind, and keeps
/// pointer and keyboard away from it. Nothing blocks; a sheet closes when its condition ends.
class SheetLayer : public Stack {
    Q_OBJECT

public:
    explicit SheetLayer(std::vector<Sheet> sheets);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool chooseSheet();
    void present(size_t position);
    void dismiss();
    void takeFocus();

    const std::vector<Sheet> sheets_;
    std::optional<size_t> current_;
    QPointer<QWidget> card_;
    QRect shadowed_;
    QPointer<QWidget> earlierFocus_;
};

/// Whether a sheet lies over `widget`.
bool isUnderSheet(const QWidget& widget);

} // namespace velmora
