#include "tools/resources/table_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "tools/resources/painting.h"
#include "tools/resources/suits.h"

namespace cardvale::resources {
namespace {

const QColor kMarkLine(255, 255, 255, 150);
const QColor kMarkFill(255, 255, 255, 28);
const QColor kMarkSign(255, 255, 255, 170);

QString RankOfMark(const QString& suffix) {
    static const std::pair<const char*, const char*> kRanks[] = {
        {"003", "Q"}, {"006", "J"}, {"010", "A"},  {"011", "K"}, {"012", "2"},
        {"013", "3"}, {"014", "4"}, {"015", "5"},  {"016", "6"}, {"017", "7"},
        {"018", "8"}, {"019", "9"}, {"020", "10"},
    };
    for (const auto& [code, rank] : kRanks)
        if (suffix == QLatin1String(code)) return QString::fromLatin1(rank);
    return {};
}

// The circular arrow of a stock that can be dealt again.
void RedealArrow(QPainter& p, QPointF c, double radius, const QColor& colour, double line) {
    p.setPen(QPen(colour, line, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(box, 110 * 16, 290 * 16);
    const double a = 110 * M_PI / 180;
    const QPointF tip(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(tip.x() - line * 1.8, tip.y() - line * 1.6),
                             QPointF(tip.x() + line * 1.6, tip.y() + line * 0.2),
                             QPointF(tip.x() - line * 1.4, tip.y() + line * 1.9)}));
}

void DrawMarkSign(QPainter& p, const QString& suffix, const QRectF& card) {
    const double w = card.width();
    const QPointF c = card.center();
    const double line = std::max(1.2, w / 22);
    const QString rank = RankOfMark(suffix);
    if (!rank.isEmpty()) {
        p.setFont(SansFont(w * (rank.size() > 1 ? 0.36 : 0.42)));
        p.setPen(kMarkSign);
        p.drawText(card, Qt::AlignCenter, rank);
    } else if (suffix == QLatin1String("004")) {
        int k = 0;
        for (Suit s : kSuits) {
            const QPointF at(c.x() + (k % 2 ? 1 : -1) * w * 0.16,
                             c.y() + (k / 2 ? 1 : -1) * w * 0.18);
            DrawSuit(p, s, at, w * 0.22, kMarkSign);
            ++k;
        }
    } else if (suffix == QLatin1String("009")) {
        p.setFont(SansFont(w * 0.22));
        p.setPen(kMarkSign);
        p.drawText(card, Qt::AlignCenter, QStringLiteral("J\nQ\nK"));
    } else if (suffix == QLatin1String("022") || suffix == QLatin1String("005")) {
        RedealArrow(p, c, w * 0.22,
                    suffix == QLatin1String("005") ? QColor(255, 255, 255, 90) : kMarkSign, line);
    } else if (suffix == QLatin1String("008")) {
        p.setPen(QPen(kMarkSign, line));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, w * 0.24, w * 0.24);
        p.drawLine(QPointF(c.x() - w * 0.17, c.y() + w * 0.17),
                   QPointF(c.x() + w * 0.17, c.y() - w * 0.17));
    } else if (suffix == QLatin1String("021")) {
        p.setPen(QPen(kMarkSign, std::max(1.0, line * 0.7)));
        p.setBrush(Qt::NoBrush);
        for (int k = 2; k >= 0; --k)
            p.drawRoundedRect(QRectF(c.x() - w * 0.16 + k * w * 0.05,
                                     c.y() - w * 0.22 + k * w * 0.05, w * 0.26, w * 0.34),
                              w * 0.03, w * 0.03);
    }
}

// Opacity of a soft shadow at distance d outside the card's outline.
double ShadowAlpha(double d, double depth) {
    if (d <= 0) return 0.32;
    const double t = std::clamp(1.0 - d / depth, 0.0, 1.0);
    return 0.32 * t * t;
}

// Distance from (x, y) to a rounded rectangle (0 inside).
double OutsideDistance(double x, double y, const QRectF& r, double radius) {
    const double cx = std::clamp(x, r.left() + radius, r.right() - radius);
    const double cy = std::clamp(y, r.top() + radius, r.bottom() - radius);
    return std::max(0.0, std::hypot(x - cx, y - cy) - radius);
}

}  // namespace

const std::vector<QString>& MarkSuffixes() {
    static const std::vector<QString> suffixes = [] {
        std::vector<QString> list;
        for (int n : {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
            list.push_back(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        list.push_back(QStringLiteral("_WASTE"));
        list.push_back(QStringLiteral("_TABLEAU"));
        return list;
    }();
    return suffixes;
}

QImage DrawMark(const QString& suffix, int width, int height) {
    QImage mark = NewPicture(width, height);
    QPainter p(&mark);
    Prepare(p);
    const double radius = width < 40 ? 2.5 : std::max(3.0, width * 0.075);
    const QRectF card(1, 1, width - 2, height - 2);
    const bool faint = suffix == QLatin1String("_WASTE");
    p.setBrush(faint ? QColor(255, 255, 255, 14) : kMarkFill);
    QPen outline(faint ? QColor(255, 255, 255, 110) : kMarkLine, std::max(1.0, width / 50.0));
    if (faint) outline.setStyle(Qt::DashLine);
    p.setPen(outline);
    p.drawPath(RoundedBox(card, radius));
    DrawMarkSign(p, suffix, card);
    return mark;
}

int ShadowDepth(int width) {
    return width < 40 ? 3 : 7;
}

QImage DrawShadow(int strip, int width, int height) {
    // The shadow of the whole card, 6 pixels down and right, from which the two strips are cut
    // so that they meet without overlapping at the corner.
    const int depth = ShadowDepth(width);
    const double radius = std::max(3.0, width * 0.075);
    const QRectF cast(depth - 1, depth - 1, width, height);
    const int left = strip == 1 ? width : depth + 1;
    const int top = strip == 1 ? depth : height;
    const int w = strip == 1 ? depth : width;
    const int h = strip == 1 ? height : depth;
    QImage shadow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = left + x + 0.5, py = top + y + 0.5;
            const bool takenByStrip1 = strip == 2 && left + x >= width;
            const double a =
                takenByStrip1 ? 0 : ShadowAlpha(OutsideDistance(px, py, cast, radius), depth);
            const int alpha = static_cast<int>(std::lround(a * 255));
            shadow.setPixel(x, y, alpha == 0 ? qRgba(255, 255, 255, 0) : qRgba(0, 0, 0, alpha));
        }
    }
    return shadow;
}

QImage DrawBorder(int strip, int width, int height) {
    const int w = strip == 1 ? 16 : width + 16;
    const int h = strip == 1 ? height : 16;
    QImage border(w, h, QImage::Format_ARGB32);
    const QRgb outline = qRgb(110, 110, 112), edge = qRgb(246, 246, 242),
               between = qRgb(196, 196, 192);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Line k counts from the card's edge outwards; the last line is the outline of the
            // lowest card.
            const int k = strip == 1 ? x : y;
            border.setPixel(x, y, k == 15 ? outline : (k % 2 == 0 ? edge : between));
        }
    }
    return border;
}

}  // namespace cardvale::resources
