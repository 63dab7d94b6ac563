#include "tools/resources/card_backs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/resources/painting.h"
#include "tools/resources/suits.h"

namespace cardvale::resources {
namespace {

// A design fills the inner panel r of a back; everything is proportional to r.
using Design = std::function<void(QPainter&, const QRectF&)>;

QPainterPath Star(QPointF c, double outer, double inner, int points = 5, double turn = 0) {
    QPainterPath star;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = -M_PI / 2 + turn + k * M_PI / points;
        const double r = k % 2 ? inner : outer;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (k == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

void Vertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A lattice of fine diagonal lines with a medallion: the traditional back.
Design Lattice(QColor base) {
    return [base](QPainter& p, const QRectF& r) {
        p.fillRect(r, base);
        const double step = std::max(3.0, r.width() / 11);
        p.setPen(QPen(Lighter(base, 0.55), std::max(0.6, r.width() / 90)));
        for (double d = -r.height(); d < r.width() + r.height(); d += step) {
            p.drawLine(QPointF(r.left() + d, r.top()),
                       QPointF(r.left() + d + r.height(), r.bottom()));
            p.drawLine(QPointF(r.left() + d, r.bottom()),
                       QPointF(r.left() + d + r.height(), r.top()));
        }
        p.setPen(QPen(Lighter(base, 0.75), std::max(0.8, r.width() / 60)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            r.adjusted(r.width() * 0.06, r.width() * 0.06, -r.width() * 0.06, -r.width() * 0.06));
        const QPointF c = r.center();
        const double rad = r.width() * 0.24;
        p.setBrush(Darker(base, 0.15));
        p.drawEllipse(c, rad, rad * 1.25);
        p.setPen(Qt::NoPen);
        for (Suit s : kSuits) {
            const double a = static_cast<int>(s) * M_PI / 2 - M_PI / 2;
            DrawSuit(p, s,
                     QPointF(c.x() + rad * 0.5 * std::cos(a), c.y() + rad * 0.62 * std::sin(a)),
                     rad * 0.5, Lighter(base, 0.8));
        }
    };
}

// Interlaced strips, each passing over and under its neighbours.
Design Plaiting(QColor strip, QColor across, QColor ground) {
    return [=](QPainter& p, const QRectF& r) {
        p.fillRect(r, ground);
        const double cell = std::max(4.0, r.width() / 6);
        const double band = cell * 0.72;
        const int cols = static_cast<int>(r.width() / cell) + 2;
        const int rows = static_cast<int>(r.height() / cell) + 2;
        QPen edge(Darker(ground, 0.3), std::max(0.5, r.width() / 120));
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < cols; ++j) {
                    const bool horizontalOnTop = (i + j) % 2 == 0;
                    if ((pass == 1) != horizontalOnTop) {
                        QLinearGradient g(0, r.top() + i * cell, 0, r.top() + i * cell + band);
                        g.setColorAt(0, Lighter(across, 0.25));
                        g.setColorAt(1, Darker(across, 0.2));
                        p.setBrush(g);
                        p.setPen(edge);
                        p.drawRect(QRectF(r.left() + j * cell - cell * 0.14,
                                          r.top() + i * cell + (cell - band) / 2, cell * 1.28,
                                          band));
                    } else {
                        QLinearGradient g(r.left() + j * cell, 0, r.left() + j * cell + band, 0);
                        g.setColorAt(0, Lighter(strip, 0.25));
                        g.setColorAt(1, Darker(strip, 0.2));
                        p.setBrush(g);
                        p.setPen(edge);
                        p.drawRect(QRectF(r.left() + j * cell + (cell - band) / 2,
                                          r.top() + i * cell - cell * 0.14, band, cell * 1.28));
                    }
                }
            }
        }
    };
}

void StarsDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(18, 30, 78), QColor(8, 14, 40));
    const double step = r.width() / 4;
    p.setPen(Qt::NoPen);
    for (int i = 0; i * step < r.height() + step; ++i) {
        for (int j = 0; j < 5; ++j) {
            const double x = r.left() + j * step + (i % 2 ? step / 2 : 0);
            const double y = r.top() + i * step + step / 2;
            const bool big = (i + j) % 2 == 0;
            p.setBrush(big ? QColor(246, 200, 70) : QColor(200, 210, 240));
            p.drawPath(Star(QPointF(x, y), step * (big ? 0.32 : 0.16), step * (big ? 0.13 : 0.07)));
        }
    }
}

void SunDesign(QPainter& p, const QRectF& r) {
    QRadialGradient sky(r.center(), r.height() * 0.7);
    sky.setColorAt(0, QColor(255, 214, 90));
    sky.setColorAt(1, QColor(214, 84, 20));
    p.fillRect(r, sky);
    const QPointF c = r.center();
    const double rad = r.width() * 0.22;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170, 200));
    for (int k = 0; k < 16; ++k) {
        const double a = k * M_PI / 8;
        const double len = rad * (k % 2 ? 1.9 : 2.6);
        QPolygonF ray({QPointF(c.x() + rad * 0.9 * std::cos(a - 0.16),
                               c.y() + rad * 0.9 * std::sin(a - 0.16)),
                       QPointF(c.x() + len * std::cos(a), c.y() + len * std::sin(a)),
                       QPointF(c.x() + rad * 0.9 * std::cos(a + 0.16),
                               c.y() + rad * 0.9 * std::sin(a + 0.16))});
        p.drawPolygon(ray);
    }
    QRadialGradient disc(c, rad);
    disc.setColorAt(0, QColor(255, 250, 200));
    disc.setColorAt(1, QColor(255, 196, 40));
    p.setBrush(disc);
    p.drawEllipse(c, rad, rad);
}

void FlowerHead(QPainter& p, QPointF c, double size, const QColor& petal, const QColor& heart,
                int petals = 6) {
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int k = 0; k < petals; ++k) {
        const double a = k * 2 * M_PI / petals;
        p.save();
        p.translate(c);
        p.rotate(a * 180 / M_PI);
        p.drawEllipse(QPointF(size * 0.55, 0), size * 0.5, size * 0.24);
        p.restore();
    }
    p.setBrush(heart);
    p.drawEllipse(c, size * 0.28, size * 0.28);
}

void FlowerDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(238, 246, 226), QColor(200, 226, 186));
    p.setPen(QPen(QColor(70, 140, 70), r.width() / 30));
    p.drawLine(QPointF(r.center().x(), r.center().y()), QPointF(r.center().x(), r.bottom()));
    FlowerHead(p, r.center(), r.width() * 0.36, QColor(236, 90, 120), QColor(250, 200, 60), 8);
    for (int k = 0; k < 10; ++k)
        FlowerHead(
            p, QPointF(r.left() + Hash01(k, 1) * r.width(), r.top() + Hash01(k, 2) * r.height()),
            r.width() * 0.1, QColor(255, 255, 255, 200), QColor(250, 200, 60), 5);
}

void RosesDesign(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(110, 16, 32));
    const double step = r.width() / 3;
    for (int i = 0; i * step < r.height() + step; ++i) {
        for (int j = 0; j < 4; ++j) {
            const QPointF c(r.left() + j * step + (i % 2 ? step / 2 : 0), r.top() + i * step);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 120, 60));
            p.drawEllipse(QPointF(c.x() + step * 0.26, c.y() + step * 0.1), step * 0.16,
                          step * 0.08);
            p.setBrush(QColor(214, 40, 70));
            p.drawEllipse(c, step * 0.26, step * 0.26);
            p.setPen(QPen(QColor(140, 14, 40), std::max(0.6, step / 20)));
            p.setBrush(Qt::NoBrush);
            for (int k = 1; k <= 3; ++k)
                p.drawArc(QRectF(c.x() - step * 0.07 * k, c.y() - step * 0.07 * k, step * 0.14 * k,
                                 step * 0.14 * k),
                          k * 70 * 16, 250 * 16);
        }
    }
}

// Layers of hills or mountains under a sky; each layer a path across the panel.
void Ridge(QPainter& p, const QRectF& r, double base, double height, int peaks,
           const QColor& colour, int seed, bool sharp) {
    QPainterPath ridge;
    ridge.moveTo(r.left(), r.bottom());
    const int n = peaks * 2;
    for (int k = 0; k <= n; ++k) {
        const double x = r.left() + r.width() * k / n;
        const double h =
            k % 2 ? height * (0.6 + 0.4 * Hash01(seed, k)) : height * 0.25 * Hash01(seed, k + 50);
        const double y = r.top() + r.height() * base - r.height() * h;
        if (k == 0 || sharp)
            ridge.lineTo(x, y);
        else
            ridge.quadTo(x - r.width() / n / 2, y - r.height() * height * 0.15, x, y);
    }
    ridge.lineTo(r.right(), r.bottom());
    ridge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(ridge);
}

Design Landscape(QColor skyTop, QColor skyLow, std::vector<QColor> layers, bool sharp, bool water) {
    return [=](QPainter& p, const QRectF& r) {
        Vertical(p, r, skyTop, skyLow);
        for (std::size_t k = 0; k < layers.size(); ++k) {
            const int layer = static_cast<int>(k);
            const double base = (water ? 0.55 : 0.5) + 0.14 * layer;
            Ridge(p, r, base, sharp ? 0.3 - 0.06 * layer : 0.12, sharp ? 3 + layer : 2, layers[k],
                  layer * 7 + 3, sharp);
        }
        if (!water) return;
        const QRectF lake(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.38);
        Vertical(p, lake, Mix(skyLow, QColor(30, 90, 150), 0.5), QColor(20, 60, 120));
        p.setPen(QPen(QColor(255, 255, 255, 110), std::max(0.6, r.width() / 80)));
        for (int k = 0; k < 9; ++k) {
            const double y = lake.top() + lake.height() * (0.1 + 0.1 * k);
            const double x = lake.left() + lake.width() * Hash01(k, 9) * 0.6;
            p.drawLine(QPointF(x, y), QPointF(x + lake.width() * 0.3, y));
        }
    };
}

void CloudsDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(70, 140, 220), QColor(170, 210, 246));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 7; ++k) {
        const QPointF c(r.left() + r.width() * Hash01(k, 3),
                        r.top() + r.height() * (0.1 + 0.13 * k));
        const double s = r.width() * (0.16 + 0.08 * Hash01(k, 4));
        p.setBrush(QColor(255, 255, 255, 230));
        for (int b = 0; b < 4; ++b)
            p.drawEllipse(QPointF(c.x() + (b - 1.5) * s * 0.6, c.y() - (b % 2) * s * 0.25), s * 0.5,
                          s * 0.4);
    }
}

void SeaDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(250, 180, 110), QColor(250, 220, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.4), r.width() * 0.16,
                  r.width() * 0.16);
    for (int k = 0; k < 7; ++k) {
        const double y = r.top() + r.height() * (0.45 + 0.08 * k);
        QPainterPath wave;
        wave.moveTo(r.left(), r.bottom());
        wave.lineTo(r.left(), y);
        for (double x = 0; x <= r.width() + 1; x += r.width() / 24)
            wave.lineTo(r.left() + x,
                        y + std::sin(x / r.width() * 4 * M_PI + k) * r.height() * 0.012);
        wave.lineTo(r.right(), r.bottom());
        p.setBrush(Mix(QColor(40, 110, 170), QColor(12, 40, 90), k / 7.0));
        p.drawPath(wave);
    }
}

// A simple emblem on a plain, framed ground.
Design Emblem(QColor ground, QColor figure, std::function<QPainterPath()> shape) {
    return [=](QPainter& p, const QRectF& r) {
        QRadialGradient g(r.center(), r.height() * 0.7);
        g.setColorAt(0, Lighter(ground, 0.2));
        g.setColorAt(1, Darker(ground, 0.25));
        p.fillRect(r, g);
        p.setPen(QPen(Lighter(ground, 0.4), std::max(0.6, r.width() / 70)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            r.adjusted(r.width() * 0.07, r.width() * 0.07, -r.width() * 0.07, -r.width() * 0.07));
        p.save();
        p.translate(r.center());
        p.scale(r.width() * 0.8, r.width() * 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(figure);
        p.drawPath(shape());
        p.restore();
    };
}

QPainterPath EagleShape() {
    QPainterPath e;
    e.moveTo(0, -0.3);
    e.cubicTo(0.08, -0.28, 0.1, -0.18, 0.06, -0.12);
    e.cubicTo(0.2, -0.2, 0.4, -0.28, 0.55, -0.18);
    e.cubicTo(0.42, -0.12, 0.35, -0.02, 0.3, 0.02);
    e.cubicTo(0.22, 0.0, 0.14, 0.05, 0.08, 0.12);
    e.lineTo(0.14, 0.36);
    e.lineTo(0, 0.28);
    e.lineTo(-0.14, 0.36);
    e.lineTo(-0.08, 0.12);
    e.cubicTo(-0.14, 0.05, -0.22, 0.0, -0.3, 0.02);
    e.cubicTo(-0.35, -0.02, -0.42, -0.12, -0.55, -0.18);
    e.cubicTo(-0.4, -0.28, -0.2, -0.2, -0.06, -0.12);
    e.cubicTo(-0.1, -0.18, -0.08, -0.28, 0, -0.3);
    e.closeSubpath();
    return e;
}

QPainterPath HorseShape() {
    QPainterPath h;
    h.moveTo(-0.2, 0.4);
    h.cubicTo(-0.22, 0.2, -0.12, 0.05, -0.1, -0.05);
    h.cubicTo(-0.2, 0.0, -0.3, 0.02, -0.34, -0.04);
    h.cubicTo(-0.36, -0.1, -0.26, -0.16, -0.14, -0.24);
    h.cubicTo(-0.08, -0.3, -0.02, -0.36, 0.02, -0.42);
    h.lineTo(0.06, -0.34);
    h.cubicTo(0.2, -0.3, 0.28, -0.15, 0.26, 0.0);
    h.cubicTo(0.25, 0.15, 0.22, 0.28, 0.24, 0.4);
    h.closeSubpath();
    return h;
}

QPainterPath PenguinShape() {
    QPainterPath b;
    b.addEllipse(QPointF(0, 0.08), 0.22, 0.3);
    b.addEllipse(QPointF(0, -0.24), 0.14, 0.13);
    QPainterPath beak;
    beak.moveTo(0.12, -0.25);
    beak.lineTo(0.24, -0.21);
    beak.lineTo(0.12, -0.19);
    beak.closeSubpath();
    return b.united(beak);
}

QPainterPath FishShape() {
    QPainterPath f;
    f.moveTo(0.32, 0);
    f.cubicTo(0.2, -0.2, -0.1, -0.22, -0.22, 0);
    f.lineTo(-0.38, -0.14);
    f.lineTo(-0.34, 0);
    f.lineTo(-0.38, 0.14);
    f.lineTo(-0.22, 0);
    f.cubicTo(-0.1, 0.22, 0.2, 0.2, 0.32, 0);
    f.closeSubpath();
    return f;
}

void PenguinDesign(QPainter& p, const QRectF& r) {
    Emblem(QColor(120, 180, 220), QColor(28, 30, 40), PenguinShape)(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    const QPointF c = r.center();
    const double s = r.width() * 0.8;
    p.drawEllipse(QPointF(c.x() + s * 0.03, c.y() + s * 0.1), s * 0.14, s * 0.22);
    p.drawEllipse(QPointF(c.x() + s * 0.05, c.y() - s * 0.26), s * 0.025, s * 0.025);
}

void FishDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(40, 190, 210), QColor(10, 80, 140));
    const QColor colours[] = {QColor(255, 150, 30), QColor(250, 220, 40), QColor(240, 80, 120)};
    for (int k = 0; k < 5; ++k) {
        p.save();
        p.translate(r.left() + r.width() * (0.25 + 0.5 * Hash01(k, 5)),
                    r.top() + r.height() * (0.14 + 0.18 * k));
        const double s = r.width() * (0.35 + 0.15 * Hash01(k, 6));
        p.scale(k % 2 ? -s : s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[k % 3]);
        p.drawPath(FishShape());
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(0.02, -0.15, 0.05, 0.3));
        p.setBrush(QColor(20, 20, 30));
        p.drawEllipse(QPointF(0.2, -0.04), 0.03, 0.03);
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255, 160), std::max(0.5, r.width() / 100)));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 8; ++k)
        p.drawEllipse(
            QPointF(r.left() + r.width() * Hash01(k, 7), r.top() + r.height() * Hash01(k, 8)),
            r.width() * 0.03, r.width() * 0.03);
}

void DragonDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(255, 236, 180), QColor(250, 200, 120));
    // A winding body of overlapping scales, a head with horns and a puff of fire.
    const int n = 14;
    for (int k = n; k >= 0; --k) {
        const double t = k / double(n);
        const QPointF c(r.center().x() + std::sin(t * 2.6 * M_PI) * r.width() * 0.25,
                        r.top() + r.height() * (0.28 + 0.6 * t));
        const double s = r.width() * (0.15 - 0.07 * t);
        p.setPen(QPen(QColor(30, 90, 40), std::max(0.5, r.width() / 120)));
        p.setBrush(k % 2 ? QColor(70, 170, 80) : QColor(90, 190, 100));
        p.drawEllipse(c, s, s);
        p.setBrush(QColor(240, 200, 60));
        p.drawPolygon(
            QPolygonF({QPointF(c.x() - s * 0.3, c.y() - s * 0.8), QPointF(c.x(), c.y() - s * 1.5),
                       QPointF(c.x() + s * 0.3, c.y() - s * 0.8)}));
    }
    const QPointF head(r.center().x(), r.top() + r.height() * 0.2);
    const double s = r.width() * 0.17;
    p.setBrush(QColor(80, 180, 90));
    p.drawEllipse(head, s, s * 0.85);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(head.x() - s * 0.35, head.y() - s * 0.2), s * 0.22, s * 0.22);
    p.drawEllipse(QPointF(head.x() + s * 0.35, head.y() - s * 0.2), s * 0.22, s * 0.22);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(head.x() - s * 0.32, head.y() - s * 0.18), s * 0.1, s * 0.1);
    p.drawEllipse(QPointF(head.x() + s * 0.38, head.y() - s * 0.18), s * 0.1, s * 0.1);
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(head.x() - s * 0.6, head.y() - s * 0.5),
                             QPointF(head.x() - s * 0.9, head.y() - s * 1.2),
                             QPointF(head.x() - s * 0.3, head.y() - s * 0.7)}));
    p.drawPolygon(QPolygonF({QPointF(head.x() + s * 0.6, head.y() - s * 0.5),
                             QPointF(head.x() + s * 0.9, head.y() - s * 1.2),
                             QPointF(head.x() + s * 0.3, head.y() - s * 0.7)}));
}

void SmallFlowersDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(170, 220, 120), QColor(110, 180, 80));
    const QColor petals[] = {QColor(255, 255, 255), QColor(250, 220, 60), QColor(250, 120, 170),
                             QColor(150, 130, 240)};
    for (int k = 0; k < 22; ++k)
        FlowerHead(
            p, QPointF(r.left() + r.width() * Hash01(k, 11), r.top() + r.height() * Hash01(k, 12)),
            r.width() * (0.12 + 0.06 * Hash01(k, 13)), petals[k % 4], QColor(250, 170, 30),
            5 + k % 3);
}

void SnowmanDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(20, 40, 100), QColor(70, 110, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int k = 0; k < 30; ++k)
        p.drawEllipse(
            QPointF(r.left() + r.width() * Hash01(k, 14), r.top() + r.height() * Hash01(k, 15)),
            r.width() * 0.015, r.width() * 0.015);
    p.fillRect(QRectF(r.left(), r.bottom() - r.height() * 0.16, r.width(), r.height() * 0.16),
               QColor(240, 246, 255));
    const double x = r.center().x();
    const double w = r.width();
    p.setBrush(QColor(250, 252, 255));
    p.setPen(QPen(QColor(170, 190, 220), std::max(0.5, w / 100)));
    p.drawEllipse(QPointF(x, r.bottom() - r.height() * 0.24), w * 0.27, w * 0.25);
    p.drawEllipse(QPointF(x, r.bottom() - r.height() * 0.47), w * 0.2, w * 0.19);
    p.drawEllipse(QPointF(x, r.bottom() - r.height() * 0.64), w * 0.14, w * 0.13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 36));
    p.drawRect(QRectF(x - w * 0.12, r.bottom() - r.height() * 0.76, w * 0.24, w * 0.03));
    p.drawRect(QRectF(x - w * 0.08, r.bottom() - r.height() * 0.88, w * 0.16, r.height() * 0.12));
    p.setBrush(QColor(220, 40, 50));
    p.drawRect(QRectF(x - w * 0.15, r.bottom() - r.height() * 0.565, w * 0.3, w * 0.05));
    p.setBrush(QColor(250, 130, 30));
    p.drawPolygon(QPolygonF({QPointF(x, r.bottom() - r.height() * 0.645),
                             QPointF(x + w * 0.12, r.bottom() - r.height() * 0.63),
                             QPointF(x, r.bottom() - r.height() * 0.625)}));
}

void TeddyDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(255, 220, 230), QColor(250, 190, 210));
    const QPointF c(r.center().x(), r.center().y());
    const double s = r.width() * 0.32;
    const QColor fur(170, 110, 60), light(226, 180, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawEllipse(QPointF(c.x() - s * 0.85, c.y() - s * 0.8), s * 0.38, s * 0.38);
    p.drawEllipse(QPointF(c.x() + s * 0.85, c.y() - s * 0.8), s * 0.38, s * 0.38);
    p.drawEllipse(c, s, s * 0.92);
    p.setBrush(light);
    p.drawEllipse(QPointF(c.x() - s * 0.85, c.y() - s * 0.8), s * 0.2, s * 0.2);
    p.drawEllipse(QPointF(c.x() + s * 0.85, c.y() - s * 0.8), s * 0.2, s * 0.2);
    p.drawEllipse(QPointF(c.x(), c.y() + s * 0.3), s * 0.42, s * 0.34);
    p.setBrush(QColor(40, 26, 20));
    p.drawEllipse(QPointF(c.x() - s * 0.38, c.y() - s * 0.2), s * 0.1, s * 0.1);
    p.drawEllipse(QPointF(c.x() + s * 0.38, c.y() - s * 0.2), s * 0.1, s * 0.1);
    p.drawEllipse(QPointF(c.x(), c.y() + s * 0.18), s * 0.14, s * 0.1);
    p.setPen(QPen(QColor(40, 26, 20), std::max(0.6, s / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - s * 0.18, c.y() + s * 0.16, s * 0.36, s * 0.26), 200 * 16, 140 * 16);
}

// Homages in the manner of the painters, drawn from scratch: no picture is copied.
void SwirlsDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(16, 40, 110), QColor(30, 70, 150));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 60; ++k) {
        const double cx = r.left() + r.width() * Hash01(k, 20);
        const double cy = r.top() + r.height() * Hash01(k, 21);
        const double rad = r.width() * (0.08 + 0.15 * Hash01(k, 22));
        p.setPen(QPen(k % 3 ? QColor(90, 140, 220, 170) : QColor(200, 220, 250, 150),
                      std::max(0.7, r.width() / 45), Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(cx - rad, cy - rad, 2 * rad, 2 * rad), int(Hash01(k, 23) * 5760), 90 * 16);
    }
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 6; ++k) {
        const QPointF c(r.left() + r.width() * Hash01(k, 24),
                        r.top() + r.height() * 0.6 * Hash01(k, 25));
        QRadialGradient halo(c, r.width() * 0.12);
        halo.setColorAt(0, QColor(255, 240, 120));
        halo.setColorAt(0.35, QColor(250, 220, 90, 200));
        halo.setColorAt(1, QColor(250, 220, 90, 0));
        p.setBrush(halo);
        p.drawEllipse(c, r.width() * 0.12, r.width() * 0.12);
    }
    QPainterPath cypress;
    cypress.moveTo(r.left() + r.width() * 0.18, r.bottom());
    cypress.cubicTo(r.left() + r.width() * 0.05, r.bottom() - r.height() * 0.3,
                    r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.6,
                    r.left() + r.width() * 0.26, r.bottom() - r.height() * 0.75);
    cypress.cubicTo(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.5,
                    r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.3,
                    r.left() + r.width() * 0.36, r.bottom());
    p.setBrush(QColor(20, 40, 30));
    p.drawPath(cypress);
}

void SketchDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(236, 218, 178), QColor(214, 190, 146));
    const QColor ink(110, 70, 40, 200);
    p.setPen(QPen(ink, std::max(0.5, r.width() / 110)));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double rad = r.width() * 0.38;
    p.drawEllipse(c, rad, rad);
    p.drawRect(QRectF(c.x() - rad * 0.86, c.y() - rad * 0.7, rad * 1.72, rad * 1.72));
    for (int k = 0; k < 16; ++k) {
        const double a = k * M_PI / 8;
        p.drawLine(c, QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a)));
    }
    p.setPen(QPen(QColor(110, 70, 40, 70), std::max(0.4, r.width() / 160)));
    for (double d = 0; d < r.width() + r.height(); d += r.width() / 14)
        p.drawLine(QPointF(r.left() + d, r.top()),
                   QPointF(r.left() + d - r.height() * 0.3, r.top() + r.height() * 0.3));
    p.drawLine(QPointF(r.left() + r.width() * 0.1, r.bottom() - r.height() * 0.08),
               QPointF(r.right() - r.width() * 0.1, r.bottom() - r.height() * 0.08));
}

void NightLanternDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(30, 24, 20), QColor(70, 54, 36));
    const QPointF c(r.center().x(), r.top() + r.height() * 0.62);
    QRadialGradient glow(c, r.width() * 0.6);
    glow.setColorAt(0, QColor(255, 230, 150, 230));
    glow.setColorAt(0.25, QColor(230, 170, 60, 160));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(r, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(c.x() - r.width() * 0.09, c.y() - r.width() * 0.09, r.width() * 0.18,
                      r.width() * 0.18));
    p.setBrush(QColor(40, 30, 24));
    Ridge(p, r, 1.0, 0.12, 3, QColor(34, 28, 22), 41, false);
    p.drawRect(QRectF(c.x() - r.width() * 0.01, c.y() - r.width() * 0.09, r.width() * 0.02,
                      r.width() * 0.18));
}

void ShellDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(190, 226, 220), QColor(90, 170, 170));
    const QPointF base(r.center().x(), r.top() + r.height() * 0.72);
    const double rad = r.width() * 0.42;
    p.setPen(QPen(QColor(200, 140, 120), std::max(0.6, r.width() / 80)));
    QRadialGradient g(base, rad);
    g.setColorAt(0, QColor(255, 236, 220));
    g.setColorAt(1, QColor(246, 196, 180));
    p.setBrush(g);
    QPainterPath shell;
    shell.moveTo(base);
    shell.arcTo(QRectF(base.x() - rad, base.y() - rad, 2 * rad, 2 * rad), 10, 160);
    shell.closeSubpath();
    p.drawPath(shell);
    for (int k = 1; k < 9; ++k) {
        const double a = (10 + 160.0 * k / 9) * M_PI / 180;
        p.drawLine(base, QPointF(base.x() + rad * std::cos(a), base.y() - rad * std::sin(a)));
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), std::max(0.6, r.width() / 70)));
    for (int k = 0; k < 4; ++k) {
        const double y = r.top() + r.height() * (0.78 + 0.05 * k);
        p.drawLine(QPointF(r.left() + r.width() * 0.1 * k, y),
                   QPointF(r.right() - r.width() * 0.15 * k, y));
    }
}

void DabsDesign(QPainter& p, const QRectF& r) {
    Vertical(p, r, QColor(250, 226, 200), QColor(230, 190, 160));
    const QColor colours[] = {QColor(240, 140, 150, 180), QColor(130, 180, 120, 170),
                              QColor(250, 210, 120, 180), QColor(150, 170, 230, 160),
                              QColor(255, 255, 255, 170)};
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 160; ++k) {
        p.save();
        p.translate(r.left() + r.width() * Hash01(k, 30), r.top() + r.height() * Hash01(k, 31));
        p.rotate(Hash01(k, 32) * 180);
        p.setBrush(colours[k % 5]);
        p.drawEllipse(QPointF(0, 0), r.width() * 0.06, r.width() * 0.02);
        p.restore();
    }
}

const std::map<int, Design>& Designs() {
    static const std::map<int, Design> designs = {
        {1, SketchDesign},
        {2, NightLanternDesign},
        {3, SnowmanDesign},
        {4, DragonDesign},
        {5, SmallFlowersDesign},
        {6, Plaiting(QColor(196, 40, 48), QColor(30, 110, 70), QColor(250, 240, 220))},
        {7, Lattice(QColor(28, 70, 160))},
        {8, Lattice(QColor(176, 24, 38))},
        {9, Lattice(QColor(226, 120, 24))},
        {10, SunDesign},
        {11, Plaiting(QColor(30, 70, 150), QColor(200, 160, 60), QColor(240, 236, 224))},
        {12, SwirlsDesign},
        {13, TeddyDesign},
        {14, RosesDesign},
        {15, FlowerDesign},
        {16, ShellDesign},
        {17, StarsDesign},
        {18, Emblem(QColor(24, 50, 110), QColor(230, 180, 60), EagleShape)},
        {19, FishDesign},
        {20, Landscape(QColor(120, 170, 230), QColor(220, 236, 250),
                       {QColor(110, 130, 170), QColor(70, 110, 90)}, true, true)},
        {21, CloudsDesign},
        {22, SeaDesign},
        {23, Landscape(QColor(80, 140, 220), QColor(200, 226, 250),
                       {QColor(240, 244, 250), QColor(120, 140, 170), QColor(70, 100, 80)}, true,
                       false)},
        {24, PenguinDesign},
        {25,
         Landscape(QColor(120, 60, 130), QColor(250, 160, 90),
                   {QColor(150, 80, 110), QColor(90, 50, 90), QColor(50, 30, 60)}, true, false)},
        {26, Landscape(QColor(120, 190, 240), QColor(220, 240, 250),
                       {QColor(150, 200, 90), QColor(100, 170, 70), QColor(60, 130, 50)}, false,
                       false)},
        {27, Emblem(QColor(120, 24, 36), QColor(236, 214, 170), HorseShape)},
        {28, DabsDesign},
        // The add-on pack.
        {101, Lattice(QColor(20, 110, 90))},
        {102, Plaiting(QColor(120, 60, 140), QColor(230, 190, 80), QColor(30, 24, 40))},
        {103, Emblem(QColor(20, 24, 40), QColor(200, 200, 220), EagleShape)},
        {104, Lattice(QColor(60, 60, 66))},
        {105, Landscape(QColor(10, 20, 60), QColor(60, 70, 140),
                        {QColor(30, 40, 90), QColor(16, 20, 50)}, true, true)},
        {106, StarsDesign},
    };
    return designs;
}

}  // namespace

const std::vector<DeckInfo>& BuiltInDecks() {
    static const std::vector<DeckInfo> decks = {
        {18, "Eagle"},         {27, "Horse"},      {24, "Penguin"},
        {19, "Tropical fish"}, {4, "Dragon"},      {5, "Flowers"},
        {3, "Snowman"},        {13, "Teddy bear"}, {7, "Classic blue"},
        {9, "Classic orange"}, {8, "Classic red"}, {10, "Sun"},
        {16, "Botticelli"},    {2, "Goya"},        {1, "Leonardo da Vinci"},
        {28, "Renoir"},        {12, "Van Gogh"},   {15, "Flower"},
        {14, "Roses"},         {11, "Plaiting"},   {6, "Plaiting 02"},
        {17, "Stars"},         {21, "Clouds"},     {26, "Hills"},
        {20, "Lake"},          {23, "Mountains"},  {25, "Mountains 02"},
        {22, "Sea"},
    };
    return decks;
}

const std::vector<DeckInfo>& AddOnDecks() {
    static const std::vector<DeckInfo> decks = {
        {101, "Emerald lattice"}, {102, "Royal weave"}, {103, "Night eagle"},
        {104, "Graphite"},        {105, "Night lake"},  {106, "Midnight stars"},
    };
    return decks;
}

QImage DrawBack(int number, int width, int height) {
    QImage back = NewPicture(width, height);
    QPainter p(&back);
    Prepare(p);
    const double radius = width < 40 ? 2.5 : std::max(3.0, width * 0.075);
    const QPainterPath body = RoundedBox(QRectF(0.5, 0.5, width - 1, height - 1), radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(body);
    // A thin white margin frames the design, as printed backs have; thin, so that the strips of
    // face-down cards in a fanned pile still show the design and not a white edge.
    const double margin = std::max(2.0, std::round(width * 0.03));
    const QRectF panel(margin, margin, width - 2 * margin, height - 2 * margin);
    const auto& designs = Designs();
    const auto found = designs.find(number);
    p.save();
    p.setClipPath(RoundedBox(panel, std::max(1.5, radius * 0.55)));
    if (found != designs.end())
        found->second(p, panel);
    else
        Lattice(QColor(28, 70, 160))(p, panel);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
    p.drawPath(RoundedBox(panel.adjusted(-0.5, -0.5, 0.5, 0.5), std::max(1.5, radius * 0.55)));
    p.setPen(QPen(QColor(96, 96, 100), 1.0));
    p.drawPath(body);
    return back;
}

}  // namespace cardvale::resources
