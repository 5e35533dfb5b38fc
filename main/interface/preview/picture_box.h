#pragma once

#include "widgets/stack.h"

#include <QImage>

namespace velmora {

/// A dark box with rounded corners that shows a picture as large as it fits. Its items lie centred on top.
class PictureBox : public Stack {
public:
    /// `shade` is the opacity of the box's black.
    explicit PictureBox(float shade, const Elements& items = {});

    /// A null image leaves the box empty.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    /// What the contents margins leave for the picture, in the pixels of the screen.
    QSize room() const { return contentsRect().size() * devicePixelRatioF(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    /// `picture_` at the size last painted: a painter's own scaling is too coarse for large steps.
    QImage fitted_;
};

} // namespace velmora
