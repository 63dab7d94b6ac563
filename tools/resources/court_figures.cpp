#include "tools/resources/court_figures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

#include "tools/resources/painting.h"

namespace cardvale::resources {
namespace {

// The figures are designed in a space one unit wide; the half figure is 0.9 units high with
// the head near the top and the shoulders reaching the dividing line at the bottom.
constexpr double kHalfHeight = 0.9;

enum class Held { Sceptre, Sword, Flower, Halberd, Shield };

struct Figure {
    const CardStyle& style;
    int rank;  // 11 jack, 12 queen, 13 king
    Suit suit;
    double line;  // outline width in design units

    const CourtPalette& pal() const { return style.court; }
    QColor robe() const { return pal().robe[static_cast<int>(suit)]; }
    QColor robe2() const { return pal().robe2[static_cast<int>(suit)]; }
    QColor hair() const { return pal().hair[rank - 11]; }
    QPen pen() const { return QPen(pal().line, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
    // A soft top-to-bottom shading, or the plain colour for the flat look.
    QBrush shaded(const QColor& c, double top, double bottom) const {
        if (style.flat) return QBrush(c);
        QLinearGradient g(0, top, 0, bottom);
        g.setColorAt(0, Lighter(c, 0.18));
        g.setColorAt(1, Darker(c, 0.12));
        return QBrush(g);
    }
    Held held() const {
        if (rank == 13)
            return suit == Suit::Hearts || suit == Suit::Clubs ? Held::Sceptre : Held::Sword;
        if (rank == 12) return Held::Flower;
        return IsRed(suit) ? Held::Shield : Held::Halberd;
    }
    // Staffs stand behind the figure; flowers and quills are held in front.
    bool heldBehind() const {
        const Held h = held();
        return h == Held::Sceptre || h == Held::Sword || h == Held::Halberd;
    }
    // The figures of diamonds and spades look to the other side.
    bool mirrored() const { return suit == Suit::Diamonds || suit == Suit::Spades; }
};

void Fill(QPainter& p, const Figure& f, const QPainterPath& path, const QBrush& brush,
          bool outlined = true) {
    p.setBrush(brush);
    p.setPen(outlined ? f.pen() : QPen(Qt::NoPen));
    p.drawPath(path);
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath Box(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

QColor Steel(const Figure& f) {
    return f.style.flat ? QColor(192, 192, 192) : QColor(210, 216, 226);
}

QPainterPath RobeOutline() {
    QPainterPath robe;
    robe.moveTo(-0.02, 0.95);
    robe.lineTo(-0.02, 0.75);
    robe.cubicTo(0.02, 0.68, 0.10, 0.655, 0.22, 0.64);
    robe.cubicTo(0.31, 0.625, 0.38, 0.605, 0.42, 0.565);
    robe.lineTo(0.58, 0.565);
    robe.cubicTo(0.62, 0.605, 0.69, 0.625, 0.78, 0.64);
    robe.cubicTo(0.90, 0.655, 0.98, 0.68, 1.02, 0.75);
    robe.lineTo(1.02, 0.95);
    robe.closeSubpath();
    return robe;
}

// Rows of small motifs: dots for kings, four-petal flowers for queens, chevrons for jacks.
void RobePattern(QPainter& p, const Figure& f, const QRectF& area, const QColor& colour) {
    const double step = 0.11;
    for (int row = 0; row * step < area.height() + step; ++row) {
        const double y = area.top() + row * step + 0.03;
        for (int col = 0; col * step < area.width() + step; ++col) {
            const double x = area.left() + col * step + (row % 2 ? step / 2 : 0);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            if (f.rank == 13) {
                p.drawEllipse(QPointF(x, y), 0.018, 0.018);
            } else if (f.rank == 12) {
                for (int k = 0; k < 4; ++k)
                    p.drawEllipse(QPointF(x + 0.014 * std::cos(k * M_PI / 2),
                                          y + 0.014 * std::sin(k * M_PI / 2)),
                                  0.011, 0.011);
            } else {
                p.setPen(QPen(colour, f.line * 1.6));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(QPolygonF({QPointF(x - 0.025, y - 0.014), QPointF(x, y + 0.012),
                                          QPointF(x + 0.025, y - 0.014)}));
            }
        }
    }
}

void DrawRobe(QPainter& p, const Figure& f) {
    const QPainterPath robe = RobeOutline();
    Fill(p, f, robe, f.shaded(f.robe(), 0.6, 0.95), false);
    // The second colour on the far side, split down the middle as heraldic robes are, with
    // brocade on that side only.
    p.save();
    p.setClipPath(robe, Qt::IntersectClip);
    p.fillRect(QRectF(0.5, 0.5, 0.6, 0.5), f.shaded(f.robe2(), 0.6, 0.95));
    p.setClipRect(QRectF(0.5, 0.5, 0.6, 0.5), Qt::IntersectClip);
    RobePattern(p, f, QRectF(0.58, 0.68, 0.45, 0.3), Mix(f.robe2(), f.pal().gold, 0.6));
    p.restore();
    // The gold placket down the front with its lozenges.
    p.save();
    p.setClipPath(robe, Qt::IntersectClip);
    Fill(p, f, Box(0.435, 0.565, 0.13, 0.42), f.shaded(f.pal().gold, 0.6, 0.95));
    p.setPen(Qt::NoPen);
    p.setBrush(f.pal().trim);
    for (double y = 0.66; y < 0.95; y += 0.075) {
        p.drawPolygon(QPolygonF({QPointF(0.5, y - 0.026), QPointF(0.526, y),
                                 QPointF(0.5, y + 0.026), QPointF(0.474, y)}));
    }
    p.restore();
    // A gold hem along the shoulders, then the outline.
    QPainterPath shoulders;
    shoulders.moveTo(-0.02, 0.75);
    shoulders.cubicTo(0.02, 0.68, 0.10, 0.655, 0.22, 0.64);
    shoulders.cubicTo(0.31, 0.625, 0.38, 0.605, 0.42, 0.565);
    shoulders.moveTo(0.58, 0.565);
    shoulders.cubicTo(0.62, 0.605, 0.69, 0.625, 0.78, 0.64);
    shoulders.cubicTo(0.90, 0.655, 0.98, 0.68, 1.02, 0.75);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(f.pal().gold, f.line * 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(shoulders);
    p.setPen(f.pen());
    p.drawPath(robe);
}

// Kings wear an ermine cape collar, queens a lace ruff, jacks a pointed collar.
void DrawCollar(QPainter& p, const Figure& f) {
    if (f.rank == 13) {
        QPainterPath cape;
        cape.moveTo(0.28, 0.635);
        cape.cubicTo(0.35, 0.615, 0.40, 0.59, 0.42, 0.565);
        cape.lineTo(0.58, 0.565);
        cape.cubicTo(0.60, 0.59, 0.65, 0.615, 0.72, 0.635);
        cape.cubicTo(0.65, 0.70, 0.57, 0.725, 0.5, 0.725);
        cape.cubicTo(0.43, 0.725, 0.35, 0.70, 0.28, 0.635);
        cape.closeSubpath();
        Fill(p, f, cape, f.pal().white);
        p.setPen(Qt::NoPen);
        p.setBrush(f.pal().trim);
        for (QPointF spot : {QPointF(0.36, 0.645), QPointF(0.44, 0.68), QPointF(0.56, 0.68),
                             QPointF(0.64, 0.645), QPointF(0.5, 0.632)})
            p.drawEllipse(spot, 0.011, 0.017);
        return;
    }
    if (f.rank == 12) {
        for (int k = 0; k < 7; ++k) {
            const double x = 0.33 + k * 0.057;
            const double y = 0.585 + 0.02 * std::abs(k - 3) / 3.0;
            Fill(p, f, Ellipse(x, y, 0.038, 0.028), f.pal().white);
        }
        return;
    }
    for (double side : {-1.0, 1.0}) {
        QPainterPath point;
        point.moveTo(0.5, 0.575);
        point.lineTo(0.5 + side * 0.14, 0.575);
        point.lineTo(0.5 + side * 0.20, 0.675);
        point.closeSubpath();
        Fill(p, f, point, f.pal().white);
    }
}

void DrawHairBack(QPainter& p, const Figure& f) {
    QPainterPath hair;
    if (f.rank == 12) {
        hair.moveTo(0.5, 0.2);
        hair.cubicTo(0.34, 0.2, 0.31, 0.32, 0.32, 0.42);
        hair.cubicTo(0.33, 0.50, 0.29, 0.54, 0.31, 0.57);
        hair.lineTo(0.69, 0.57);
        hair.cubicTo(0.71, 0.54, 0.67, 0.50, 0.68, 0.42);
        hair.cubicTo(0.69, 0.32, 0.66, 0.2, 0.5, 0.2);
    } else if (f.rank == 13) {
        hair.addEllipse(QPointF(0.385, 0.37), 0.045, 0.08);
        hair.addEllipse(QPointF(0.615, 0.37), 0.045, 0.08);
    } else {
        hair.addEllipse(QPointF(0.5, 0.35), 0.14, 0.15);
    }
    Fill(p, f, hair, f.shaded(f.hair(), 0.2, 0.6));
}

void DrawFaceFeatures(QPainter& p, const Figure& f) {
    const double grow = f.style.childlike ? 1.12 : 1.0;
    if (!f.style.flat) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 120, 110, 60));
        p.drawEllipse(QPointF(0.445, 0.405), 0.022, 0.014);
        p.drawEllipse(QPointF(0.555, 0.405), 0.022, 0.014);
    }
    // Eyes and brows, the nose turned a little to the side the figure looks.
    p.setPen(Qt::NoPen);
    p.setBrush(f.pal().line);
    const double eye = 0.013 * grow;
    const double tall = f.style.childlike ? 1.0 : 0.75;
    p.drawEllipse(QPointF(0.457, 0.352), eye, eye * tall);
    p.drawEllipse(QPointF(0.543, 0.352), eye, eye * tall);
    p.setPen(QPen(f.pal().line, f.line * 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0.435, 0.327), QPointF(0.475, 0.322));
    p.drawLine(QPointF(0.525, 0.322), QPointF(0.565, 0.327));
    p.drawPolyline(QPolygonF({QPointF(0.5, 0.36), QPointF(0.492, 0.405), QPointF(0.508, 0.41)}));
    p.setPen(QPen(QColor(196, 40, 56), f.line * 1.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    mouth.moveTo(0.475, 0.438);
    mouth.quadTo(0.5, f.style.childlike ? 0.455 : 0.447, 0.525, 0.438);
    p.drawPath(mouth);
}

void DrawHead(QPainter& p, const Figure& f) {
    const double grow = f.style.childlike ? 1.12 : 1.0;
    Fill(p, f, Box(0.455, 0.46, 0.09, 0.14), f.pal().skin);
    Fill(p, f, Ellipse(0.5, 0.36, 0.112 * grow, 0.138 * grow), f.pal().skin);
    DrawFaceFeatures(p, f);
}

void DrawBeardAndFringe(QPainter& p, const Figure& f) {
    if (f.rank == 13) {
        QPainterPath beard;
        beard.moveTo(0.39, 0.39);
        beard.cubicTo(0.39, 0.49, 0.44, 0.555, 0.5, 0.565);
        beard.cubicTo(0.56, 0.555, 0.61, 0.49, 0.61, 0.39);
        beard.cubicTo(0.58, 0.46, 0.55, 0.455, 0.5, 0.452);
        beard.cubicTo(0.45, 0.455, 0.42, 0.46, 0.39, 0.39);
        beard.closeSubpath();
        Fill(p, f, beard, f.hair());
        QPainterPath moustache;
        moustache.moveTo(0.5, 0.425);
        moustache.cubicTo(0.47, 0.415, 0.44, 0.42, 0.43, 0.44);
        moustache.cubicTo(0.46, 0.435, 0.48, 0.44, 0.5, 0.435);
        moustache.cubicTo(0.52, 0.44, 0.54, 0.435, 0.57, 0.44);
        moustache.cubicTo(0.56, 0.42, 0.53, 0.415, 0.5, 0.425);
        Fill(p, f, moustache, Darker(f.hair(), 0.15));
        return;
    }
    QPainterPath fringe;
    fringe.moveTo(0.39, 0.33);
    fringe.cubicTo(0.40, 0.24, 0.46, 0.225, 0.5, 0.225);
    fringe.cubicTo(0.56, 0.225, 0.60, 0.24, 0.61, 0.33);
    fringe.cubicTo(0.57, 0.28, 0.52, 0.27, 0.5, 0.29);
    fringe.cubicTo(0.47, 0.27, 0.42, 0.28, 0.39, 0.33);
    fringe.closeSubpath();
    Fill(p, f, fringe, f.shaded(f.hair(), 0.22, 0.33));
}

void DrawCrown(QPainter& p, const Figure& f, bool king) {
    const double top = king ? 0.085 : 0.13;
    const double band = king ? 0.205 : 0.215;
    const double half = king ? 0.135 : 0.115;
    if (king) Fill(p, f, Ellipse(0.5, 0.18, 0.11, 0.06), f.shaded(f.robe(), 0.1, 0.22));
    QPainterPath crown;
    crown.moveTo(0.5 - half, band + 0.02);
    crown.lineTo(0.5 - half - 0.01, top + 0.04);
    crown.lineTo(0.5 - half / 2, band - 0.06);
    crown.lineTo(0.5, top);
    crown.lineTo(0.5 + half / 2, band - 0.06);
    crown.lineTo(0.5 + half + 0.01, top + 0.04);
    crown.lineTo(0.5 + half, band + 0.02);
    crown.closeSubpath();
    Fill(p, f, crown, f.shaded(f.pal().gold, top, band));
    QPainterPath rim;
    rim.addRoundedRect(QRectF(0.5 - half - 0.005, band - 0.005, 2 * half + 0.01, 0.05), 0.01, 0.01);
    Fill(p, f, rim, f.shaded(f.pal().gold, band, band + 0.05));
    // Pearls on the points, jewels on the rim.
    for (QPointF tip : {QPointF(0.5 - half - 0.01, top + 0.04), QPointF(0.5, top),
                        QPointF(0.5 + half + 0.01, top + 0.04)})
        Fill(p, f, Ellipse(tip.x(), tip.y(), 0.018, 0.018), f.pal().white);
    Fill(p, f, Ellipse(0.5, band + 0.02, 0.02, 0.016), f.robe2());
    Fill(p, f, Ellipse(0.5 - half * 0.6, band + 0.02, 0.014, 0.012), f.robe());
    Fill(p, f, Ellipse(0.5 + half * 0.6, band + 0.02, 0.014, 0.012), f.robe());
}

void DrawCap(QPainter& p, const Figure& f) {
    QPainterPath cap;
    cap.moveTo(0.35, 0.25);
    cap.cubicTo(0.33, 0.14, 0.45, 0.10, 0.56, 0.11);
    cap.cubicTo(0.68, 0.12, 0.72, 0.18, 0.70, 0.25);
    cap.cubicTo(0.60, 0.22, 0.46, 0.22, 0.35, 0.25);
    cap.closeSubpath();
    Fill(p, f, cap, f.shaded(f.robe2(), 0.1, 0.25));
    QPainterPath band;
    band.moveTo(0.35, 0.25);
    band.cubicTo(0.46, 0.215, 0.60, 0.215, 0.70, 0.25);
    band.lineTo(0.70, 0.275);
    band.cubicTo(0.60, 0.245, 0.46, 0.245, 0.35, 0.275);
    band.closeSubpath();
    Fill(p, f, band, f.pal().gold);
    QPainterPath feather;
    feather.moveTo(0.62, 0.18);
    feather.cubicTo(0.70, 0.10, 0.78, 0.07, 0.86, 0.08);
    feather.cubicTo(0.80, 0.12, 0.73, 0.16, 0.64, 0.21);
    feather.closeSubpath();
    Fill(p, f, feather, f.pal().white);
}

void DrawHand(QPainter& p, const Figure& f, double x, double y) {
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(x - 0.05, y + 0.02, 0.1, 0.04), 0.012, 0.012);
    Fill(p, f, cuff, f.pal().gold);
    Fill(p, f, Ellipse(x, y, 0.038, 0.032), f.pal().skin);
}

void DrawStaff(QPainter& p, const Figure& f, Held held) {
    if (held == Held::Sceptre) {
        Fill(p, f, Box(0.795, 0.17, 0.03, 0.8), f.shaded(f.pal().gold, 0.1, 0.9));
        Fill(p, f, Ellipse(0.81, 0.13, 0.045, 0.045), f.shaded(f.pal().gold, 0.09, 0.17));
        Fill(p, f, Ellipse(0.81, 0.13, 0.018, 0.018), f.robe2());
    } else if (held == Held::Sword) {
        QPainterPath blade;
        blade.moveTo(0.81, 0.04);
        blade.lineTo(0.83, 0.08);
        blade.lineTo(0.83, 0.66);
        blade.lineTo(0.79, 0.66);
        blade.lineTo(0.79, 0.08);
        blade.closeSubpath();
        Fill(p, f, blade, Steel(f));
        QPainterPath guard;
        guard.addRoundedRect(QRectF(0.74, 0.66, 0.14, 0.03), 0.01, 0.01);
        Fill(p, f, guard, f.pal().gold);
        Fill(p, f, Box(0.795, 0.69, 0.03, 0.14), f.pal().trim);
    } else {
        Fill(p, f, Box(0.80, 0.05, 0.025, 0.92), QColor(150, 100, 50));
        QPainterPath axe;
        axe.moveTo(0.825, 0.10);
        axe.cubicTo(0.92, 0.10, 0.95, 0.16, 0.94, 0.22);
        axe.cubicTo(0.90, 0.19, 0.86, 0.19, 0.825, 0.20);
        axe.closeSubpath();
        axe.moveTo(0.8125, 0.0);
        axe.lineTo(0.83, 0.06);
        axe.lineTo(0.795, 0.06);
        axe.closeSubpath();
        Fill(p, f, axe, Steel(f));
    }
}

void DrawHeldInFront(QPainter& p, const Figure& f) {
    if (f.held() == Held::Flower) {
        p.setPen(QPen(QColor(40, 130, 60), f.line * 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.25, 0.76), QPointF(0.22, 0.56));
        QPainterPath leaf;
        leaf.moveTo(0.235, 0.66);
        leaf.quadTo(0.31, 0.60, 0.35, 0.63);
        leaf.quadTo(0.29, 0.68, 0.235, 0.66);
        Fill(p, f, leaf, QColor(60, 160, 80));
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5 - M_PI / 2;
            Fill(p, f, Ellipse(0.22 + 0.04 * std::cos(a), 0.52 + 0.04 * std::sin(a), 0.034, 0.034),
                 IsRed(f.suit) ? f.robe() : f.robe2());
        }
        Fill(p, f, Ellipse(0.22, 0.52, 0.022, 0.022), f.pal().gold);
    } else {
        // A round shield with a cross, its rim in gold.
        Fill(p, f, Ellipse(0.2, 0.79, 0.125, 0.125), f.shaded(f.pal().gold, 0.66, 0.92));
        Fill(p, f, Ellipse(0.2, 0.79, 0.095, 0.095), f.shaded(f.robe2(), 0.69, 0.89));
        p.setPen(Qt::NoPen);
        p.setBrush(f.pal().gold);
        p.drawRect(QRectF(0.185, 0.70, 0.03, 0.18));
        p.drawRect(QRectF(0.11, 0.775, 0.18, 0.03));
        Fill(p, f, Ellipse(0.2, 0.79, 0.025, 0.025), f.robe());
        return;
    }
    DrawHand(p, f, 0.245, 0.74);
}

// The heads are drawn a fifth larger than designed, grown upwards from the neck.
void EnlargeHead(QPainter& p) {
    p.translate(0.5, 0.5);
    p.scale(1.2, 1.2);
    p.translate(-0.5, -0.5);
}

// The upper half of a court card, in design units.
void DrawHalf(QPainter& p, const Figure& f) {
    p.save();
    if (f.mirrored()) {
        p.translate(1.0, 0.0);
        p.scale(-1.0, 1.0);
    }
    if (f.heldBehind()) DrawStaff(p, f, f.held());
    p.save();
    EnlargeHead(p);
    DrawHairBack(p, f);
    p.restore();
    DrawRobe(p, f);
    p.save();
    EnlargeHead(p);
    DrawHead(p, f);
    DrawBeardAndFringe(p, f);
    if (f.rank == 11)
        DrawCap(p, f);
    else
        DrawCrown(p, f, f.rank == 13);
    p.restore();
    DrawCollar(p, f);
    if (f.heldBehind())
        DrawHand(p, f, 0.81, 0.74);
    else
        DrawHeldInFront(p, f);
    p.restore();
}

void TurnAboutCentre(QPainter& p, const QRectF& frame) {
    p.translate(frame.center());
    p.rotate(180);
    p.translate(-frame.center());
}

}  // namespace

void DrawCourtFigure(QPainter& painter, const CardStyle& style, int rank, Suit suit,
                     const QRectF& frame, double linePixels) {
    const Figure figure{style, rank, suit, linePixels / frame.width()};
    const double halfHeight = frame.height() / 2;
    // The suit sits in the free upper corner, away from the held object.
    const bool objectRight = figure.heldBehind() != figure.mirrored();
    const double pipHeight = frame.width() * 0.17;
    const QPointF pip(
        objectRight ? frame.left() + frame.width() * 0.13 : frame.right() - frame.width() * 0.13,
        frame.top() + pipHeight * 0.75);
    painter.save();
    painter.fillRect(frame, style.court.field);
    for (int turn = 0; turn < 2; ++turn) {
        painter.save();
        if (turn == 1) TurnAboutCentre(painter, frame);
        painter.setClipRect(QRectF(frame.left(), frame.top(), frame.width(), halfHeight));
        painter.save();
        painter.translate(frame.topLeft());
        painter.scale(frame.width(), halfHeight / kHalfHeight);
        DrawHalf(painter, figure);
        painter.restore();
        DrawSuit(painter, suit, pip, pipHeight, SuitColour(style, suit));
        painter.restore();
    }
    painter.setPen(QPen(style.frame, linePixels));
    painter.drawLine(QPointF(frame.left(), frame.center().y()),
                     QPointF(frame.right(), frame.center().y()));
    painter.setPen(QPen(style.frame, linePixels * 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

void DrawJester(QPainter& painter, const CardStyle& style, const QRectF& frame, double linePixels) {
    const Figure figure{style, 11, Suit::Hearts, linePixels / frame.width()};
    painter.save();
    painter.fillRect(frame, style.court.field);
    painter.setClipRect(frame);
    painter.translate(frame.topLeft());
    const double scale = frame.width();
    painter.scale(scale, scale);
    // The bust fills the upper part of the frame and a star shines below it.
    painter.translate(0, (frame.height() / scale - 1.32) / 2);
    DrawHairBack(painter, figure);
    DrawRobe(painter, Figure{style, 11, Suit::Diamonds, figure.line});
    for (int k = 0; k < 6; ++k) {
        Fill(painter, figure, Ellipse(0.24 + k * 0.104, 0.62, 0.06, 0.045),
             k % 2 ? style.court.robe[0] : style.court.gold);
    }
    DrawHead(painter, figure);
    QPainterPath hat;
    hat.moveTo(0.36, 0.27);
    hat.cubicTo(0.24, 0.18, 0.12, 0.16, 0.06, 0.26);
    hat.cubicTo(0.20, 0.20, 0.30, 0.22, 0.40, 0.25);
    hat.cubicTo(0.42, 0.12, 0.46, 0.06, 0.5, 0.02);
    hat.cubicTo(0.54, 0.06, 0.58, 0.12, 0.60, 0.25);
    hat.cubicTo(0.70, 0.22, 0.80, 0.20, 0.94, 0.26);
    hat.cubicTo(0.88, 0.16, 0.76, 0.18, 0.64, 0.27);
    hat.cubicTo(0.56, 0.24, 0.44, 0.24, 0.36, 0.27);
    hat.closeSubpath();
    Fill(painter, figure, hat, figure.shaded(style.court.robe[1], 0.0, 0.3));
    for (QPointF bell : {QPointF(0.06, 0.26), QPointF(0.5, 0.02), QPointF(0.94, 0.26)})
        Fill(painter, figure, Ellipse(bell.x(), bell.y(), 0.035, 0.035), style.court.gold);
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double r = k % 2 ? 0.075 : 0.18;
        const QPointF point(0.5 + r * std::cos(a), 1.1 + r * std::sin(a));
        if (k == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    Fill(painter, figure, star, figure.shaded(style.court.gold, 0.92, 1.28));
    painter.restore();
    painter.setPen(QPen(style.frame, linePixels * 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

}  // namespace cardvale::resources
