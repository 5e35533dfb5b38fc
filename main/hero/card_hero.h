#pragma once

#include "model/card_art.h"

#include <QImage>
#include <QSizeF>

#include <cstdint>
#include <optional>

class QPainter;

namespace velmora {

/// What the card hero shows. Its face is a still picture of `art` and `files` alone. Sizes are in points.
struct CardHero {
    static constexpr double height = 400;
    static constexpr QSizeF cardSize{124, 158};
    static constexpr QSizeF droneSize{190, 120};

    CardArt art;
    /// How many of the card's files are new.
    std::int64_t files = 0;
    /// None while no copy runs.
    std::optional<double> progress;
    /// The status text.
    QString pill;
    double tick = 0;

    /// The face at 5 pixels a point, transparent wherever nothing is drawn. Null if no image can be made.
    /// Main thread of a GUI application.
    QImage faceImage() const;

    /// The handwritten line of the labels that have one: "294 new · FX3".
    QString whatsOnIt() const;

private:
    // Each paints into `frame` on an image.
    void face(QPainter& painter, const QRectF& frame) const;
    void genericFace(QPainter& painter, const QRectF& frame) const;
    void lexarLabel(QPainter& painter, const QRectF& frame) const;
    void sandiskLabel(QPainter& painter, const QRectF& frame, bool v90) const;
    void droneFace(QPainter& painter, const QRectF& frame) const;
};

} // namespace velmora
