#include "tools/resources/suits.h"

#include <QTransform>

namespace cardvale::resources {
namespace {

// Each shape is laid out in a unit square (y downwards) and then centred and narrowed.
QPainterPath Heart() {
    QPainterPath p;
    p.moveTo(0.5, 0.98);
    p.cubicTo(0.40, 0.84, 0.0, 0.64, 0.0, 0.31);
    p.cubicTo(0.0, 0.12, 0.13, 0.02, 0.27, 0.02);
    p.cubicTo(0.39, 0.02, 0.47, 0.10, 0.5, 0.21);
    p.cubicTo(0.53, 0.10, 0.61, 0.02, 0.73, 0.02);
    p.cubicTo(0.87, 0.02, 1.0, 0.12, 1.0, 0.31);
    p.cubicTo(1.0, 0.64, 0.60, 0.84, 0.5, 0.98);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.70, 0.28, 1.0, 0.5);
    p.quadTo(0.70, 0.72, 0.5, 1.0);
    p.quadTo(0.30, 0.72, 0.0, 0.5);
    p.quadTo(0.30, 0.28, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath Spade() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.60, 0.16, 1.0, 0.34, 1.0, 0.58);
    p.cubicTo(1.0, 0.74, 0.88, 0.83, 0.75, 0.83);
    p.cubicTo(0.65, 0.83, 0.57, 0.78, 0.53, 0.71);
    p.cubicTo(0.55, 0.85, 0.62, 0.95, 0.73, 1.0);
    p.lineTo(0.27, 1.0);
    p.cubicTo(0.38, 0.95, 0.45, 0.85, 0.47, 0.71);
    p.cubicTo(0.43, 0.78, 0.35, 0.83, 0.25, 0.83);
    p.cubicTo(0.12, 0.83, 0.0, 0.74, 0.0, 0.58);
    p.cubicTo(0.0, 0.34, 0.40, 0.16, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath Club() {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const double r = 0.225;
    p.addEllipse(QPointF(0.5, 0.245), r, r);
    p.addEllipse(QPointF(0.235, 0.585), r, r);
    p.addEllipse(QPointF(0.765, 0.585), r, r);
    p.addEllipse(QPointF(0.5, 0.52), 0.13, 0.13);
    QPainterPath stem;
    stem.moveTo(0.46, 0.55);
    stem.lineTo(0.54, 0.55);
    stem.cubicTo(0.55, 0.80, 0.62, 0.94, 0.73, 1.0);
    stem.lineTo(0.27, 1.0);
    stem.cubicTo(0.38, 0.94, 0.45, 0.80, 0.46, 0.55);
    stem.closeSubpath();
    return p.united(stem);
}

}  // namespace

char SuitLetter(Suit suit) {
    static constexpr char kLetters[] = {'H', 'D', 'C', 'S'};
    return kLetters[static_cast<int>(suit)];
}

double SuitAspect(Suit suit) {
    switch (suit) {
        case Suit::Hearts:
            return 1.04;
        case Suit::Diamonds:
            return 0.80;
        case Suit::Clubs:
            return 1.02;
        case Suit::Spades:
            return 0.94;
    }
    return 1.0;
}

QPainterPath SuitShape(Suit suit) {
    static const QPainterPath shapes[] = {Heart(), Diamond(), Club(), Spade()};
    const double aspect = SuitAspect(suit);
    QTransform t;
    t.scale(aspect, 1.0);
    t.translate(-0.5, -0.5);
    return t.map(shapes[static_cast<int>(suit)]);
}

void DrawSuit(QPainter& painter, Suit suit, QPointF centre, double height, const QBrush& brush,
              bool flipped) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (flipped) t.rotate(180);
    t.scale(height, height);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPath(t.map(SuitShape(suit)));
    painter.restore();
}

}  // namespace cardvale::resources
