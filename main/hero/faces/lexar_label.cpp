/*
 * Draws a black label with an information column on the left and a silver stripe at the upper
 * right. The column is claimed from the top for capacity, rule, counts and ratings, and from the
 * bottom for the lettering, so the order of the calls is the order on the label. A value and its
 * caption form one block that is placed by its vertical centre, which lets neighbours of different
 * heights line up.
 */
#include "hero/card_hero.h"
#include "hero/faces/column.h"
#include "hero/faces/shapes.h"

#include <QPainter>

#include <algorithm>

namespace velmora {

using namespace faces;

namespace {

constexpr double ruleWidth = 0.6;
constexpr double stripeWidth = 23;

/// A value over its small caption.
struct Fact {
    Line value;
    Line caption;

    Fact(const QString& valueText, const QString& captionText)
        : value(valueText, {13, Weight::bold}), caption(captionText, {5.5, Weight::bold}) {}

    // Only the value shrinks, to no less than half; the caption keeps its size and may then be the
    // wider of the two.
    void fit(double width) { value = value.fitted(width, 0.5); }
    double width() const { return std::max(value.width(), caption.width()); }
    double height() const { return value.height() + caption.height(); }

    void draw(QPainter& painter, double left, double centreY) const {
        const double top = centreY - height() / 2;
        value.draw(painter, {left, top});
        caption.draw(painter, {left, top + value.height()});
    }
};

void addCountAlone(QPainter& painter, Column& column, Fact count) {
    count.fit(column.width());
    const QRectF row = column.take(Column::top, count.height());
    count.draw(painter, row.left(), row.center().y());
}

void addCountAndCamera(QPainter& painter, Column& column, Fact count, Fact camera) {
    constexpr double gap = 6;
    constexpr double dividerHeight = 20;

    // Each may have half of the row, and whatever the other leaves.
    const double room = column.width() - 2 * gap - ruleWidth;
    // With a room of 80, a camera 30 wide leaves the count up to 50, while one 60 wide still
    // leaves it 40. The camera then gets whatever the fitted count did not use, so the count must
    // be fitted first.
    count.fit(std::max(room / 2, room - camera.width()));
    camera.fit(room - count.width());

    // The row takes the tallest of the three, so the divider fits even beside low texts.
    const QRectF row = column.take(Column::top, std::max({count.height(), dividerHeight, camera.height()}));
    const double middle = row.center().y();
    // One gap lies on each side of the divider, which is why the room above was reduced by two
    // gaps and the rule's width.
    const QRectF divider(row.left() + count.width() + gap, middle - dividerHeight / 2, ruleWidth, dividerHeight);
    count.draw(painter, row.left(), middle);
    painter.fillRect(divider, white(0.5));
    camera.draw(painter, divider.right() + gap, middle);
}

void paintInformation(QPainter& painter, const QRectF& frame, const CardArt& art, std::int64_t files) {
    Column column(painter, frame, 2);
    const auto [number, unit] = art.capacityParts();
    column.addFigure(Column::top, {number, {27, Weight::bold}}, 1, {unit, {9, Weight::semibold}});
    // The rule is claimed like any other row and so gets the column's gap below it as well as
    // above.
    painter.fillRect(column.take(Column::top, ruleWidth), white(0.5));

    const Fact count(QString::number(files), "NEW");
    if (art.camera.isEmpty())
        addCountAlone(painter, column, count);
    else
        addCountAndCamera(painter, column, count, {art.camera, "CAMERA"});

    const Line ratings("V60  U3  SDXC II", {6.5, Weight::semibold, white(0.55)});
    // Three extra points are claimed and then skipped, which together with the column's gap of 2
    // sets the ratings 5 below the row above.
    ratings.draw(painter, column.take(Column::top, 3 + ratings.height()).topLeft() + QPointF(0, 3));

    // The first claim at the bottom lies lowest, so the larger name ends up above this word.
    column.add(Column::bottom, {"PROFESSIONAL", {6.5, Weight::heavy}});
    column.add(Column::bottom, {"Lexar", {17, Weight::bold}});
}

void paintStripe(QPainter& painter, const QRectF& stripe) {
    QLinearGradient silver(stripe.topLeft(), stripe.bottomLeft());
    silver.setStops({{0, grey(0.95)}, {0.5, grey(0.6)}, {1, grey(0.85)}});
    painter.fillRect(stripe, silver);
    // A negative angle turns the text anticlockwise, so it reads upwards.
    Line("SILVER PRO", {13, Weight::heavy, Qt::black}).drawCentred(painter, stripe.center(), -90);
}

} // namespace

void CardHero::lexarLabel(QPainter& painter, const QRectF& frame) const {
    // The fill covers square corners too; the clipping in `body` rounds them.
    painter.fillRect(frame, Qt::black);
    // In a frame of 110 by 130 the information is 80 wide and 116 high. Its right side meets the
    // stripe without a margin.
    paintInformation(painter, frame.adjusted(7, 7, -stripeWidth, -7), art, files);
    paintStripe(painter, {frame.right() - stripeWidth, frame.top(), stripeWidth, 96});
}

} // namespace velmora
