#include "tools/resources/card_faces.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/resources/court_figures.h"
#include "tools/resources/painting.h"

namespace cardvale::resources {
namespace {

const char* RankText(int rank) {
    static const char* kTexts[] = {"",  "A", "2", "3",  "4", "5", "6",
                                   "7", "8", "9", "10", "J", "Q", "K"};
    return kTexts[rank];
}

double LinePixels(int width) {
    return std::max(0.6, width / 110.0);
}

QFont RankFont(const CardStyle& style, double pixels) {
    return style.serif ? SerifFont(pixels) : SansFont(pixels);
}

// Pip centres of the number cards in the unit square of the pip area (rows from the top);
// the pips below the middle are drawn upside down, as on printed cards.
std::vector<QPointF> PipLayout(int rank) {
    constexpr double L = 0.0, C = 0.5, R = 1.0;
    switch (rank) {
        case 2:
            return {{C, 0}, {C, 1}};
        case 3:
            return {{C, 0}, {C, 0.5}, {C, 1}};
        case 4:
            return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
        case 5:
            return {{L, 0}, {R, 0}, {C, 0.5}, {L, 1}, {R, 1}};
        case 6:
            return {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 7:
            return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 8:
            return {{L, 0}, {R, 0}, {C, 0.25}, {L, 0.5}, {R, 0.5}, {C, 0.75}, {L, 1}, {R, 1}};
        case 9:
            return {{L, 0},       {R, 0},       {L, 1.0 / 3}, {R, 1.0 / 3}, {C, 0.5},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {L, 1},       {R, 1}};
        case 10:
            return {{L, 0},       {R, 0},       {C, 1.0 / 6}, {L, 1.0 / 3}, {R, 1.0 / 3},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {C, 5.0 / 6}, {L, 1},       {R, 1}};
        default:
            return {};
    }
}

// A "J" that sits on the baseline with a clear hook: the fonts' own J drops below the line and
// loses its hook at the small sizes.
void DrawJack(QPainter& p, QPointF baselineCentre, double capHeight, double pixels,
              const QColor& colour) {
    const double stroke = std::max(1.3, pixels * 0.15);
    const double width = capHeight * 0.62;
    const double left = baselineCentre.x() - width / 2;
    const double top = baselineCentre.y() - capHeight;
    const double stemX = left + width - stroke / 2;
    QPainterPath j;
    j.moveTo(left + width * 0.2, top + stroke / 2);
    j.lineTo(left + width, top + stroke / 2);
    j.moveTo(stemX, top);
    j.lineTo(stemX, top + capHeight * 0.66);
    j.cubicTo(stemX, baselineCentre.y() - stroke / 2 + 0.2, left + width * 0.2,
              baselineCentre.y() - stroke / 2 + 0.2, left + stroke / 2, top + capHeight * 0.7);
    p.save();
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(j);
    p.restore();
}

// The rank and the small suit of the top-left corner, on a picture of its own so that the
// bottom-right corner can carry the same pixels turned about.
QImage IndexStamp(const CardStyle& style, const FaceMetrics& m, const QString& text,
                  const QColor& colour, const Suit* suit) {
    const int stampWidth = static_cast<int>(std::ceil(m.indexLeft + m.indexWidth));
    const int stampHeight =
        static_cast<int>(std::ceil(m.indexTop + m.rankPixels * 1.05 + m.indexSuit + 3));
    QImage stamp = NewPicture(stampWidth, stampHeight);
    QPainter p(&stamp);
    Prepare(p);
    QFont font = RankFont(style, m.rankPixels);
    if (text.size() > 1) font.setLetterSpacing(QFont::AbsoluteSpacing, -m.rankPixels * 0.09);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double centre = m.indexLeft + m.indexWidth / 2;
    const double squeeze = std::min(1.0, (m.indexWidth + 1) / ink.width());
    const double baseline = std::round(m.indexTop - ink.top());
    if (text == QLatin1String("J")) {
        DrawJack(p, QPointF(centre, baseline), metrics.capHeight(), m.rankPixels, colour);
    } else {
        p.setFont(font);
        p.setPen(colour);
        p.save();
        p.translate(centre, baseline);
        p.scale(squeeze, 1.0);
        p.drawText(QPointF(-ink.width() / 2 - ink.left(), 0), text);
        p.restore();
    }
    if (suit != nullptr) {
        const double gap = std::max(1.0, m.rankPixels * 0.16);
        DrawSuit(p, *suit, QPointF(centre, baseline + gap + m.indexSuit / 2), m.indexSuit, colour);
    }
    return stamp;
}

void StampIndex(QPainter& p, const FaceMetrics& m, const QImage& stamp) {
    p.drawImage(QPointF(0, 0), stamp);
    if (!m.tiny)
        p.drawImage(QPointF(m.width - stamp.width(), m.height - stamp.height()),
                    stamp.mirrored(true, true));
}

void DrawPips(QPainter& p, const CardStyle& style, const FaceMetrics& m, int rank, Suit suit) {
    const QColor colour = SuitColour(style, suit);
    for (const QPointF& unit : PipLayout(rank)) {
        const QPointF centre(m.pipCentres.left() + unit.x() * m.pipCentres.width(),
                             m.pipCentres.top() + unit.y() * m.pipCentres.height());
        DrawSuit(p, suit, centre, m.pip, colour, unit.y() > 0.5);
    }
}

void DrawAce(QPainter& p, const CardStyle& style, const FaceMetrics& m, Suit suit) {
    const QColor colour = SuitColour(style, suit);
    const QPointF centre(m.width / 2.0, m.height / 2.0);
    if (suit != Suit::Spades || m.tiny) {
        DrawSuit(p, suit, centre, m.width * (m.tiny ? 0.5 : 0.38), colour);
        return;
    }
    // The ace of spades carries the ornament of the pack: a ring of beads around a large pip.
    const double ring = m.width * 0.33;
    p.setPen(QPen(Mix(colour, style.paper, 0.35), LinePixels(m.width)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ring, ring);
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(colour, style.paper, 0.2));
    for (int k = 0; k < 24; ++k) {
        const double a = k * M_PI / 12;
        const double r = k % 2 ? 0.012 : 0.02;
        p.drawEllipse(
            QPointF(centre.x() + ring * 1.1 * std::cos(a), centre.y() + ring * 1.1 * std::sin(a)),
            m.width * r, m.width * r);
    }
    DrawSuit(p, suit, centre, m.width * 0.46, colour);
    if (!style.flat) {
        QLinearGradient shine(0, centre.y() - m.width * 0.23, 0, centre.y());
        shine.setColorAt(0, QColor(255, 255, 255, 70));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.save();
        p.setClipRect(QRectF(0, 0, m.width, centre.y()));
        DrawSuit(p, suit, centre, m.width * 0.46, QBrush(shine));
        p.restore();
    }
}

// The browser's previews are too small for figures: a framed letter in the robe colour.
void DrawTinyCourt(QPainter& p, const CardStyle& style, const FaceMetrics& m, int rank, Suit suit) {
    const QRectF box(m.width * 0.3, m.height * 0.3, m.width * 0.56, m.height * 0.58);
    p.setPen(Qt::NoPen);
    p.setBrush(style.court.robe[static_cast<int>(suit)]);
    p.drawRoundedRect(box, 2, 2);
    p.setBrush(style.court.gold);
    p.drawRect(
        QRectF(box.left(), box.top() + box.height() * 0.42, box.width(), box.height() * 0.16));
    QFont font = RankFont(style, m.height * 0.34);
    p.setFont(font);
    p.setPen(style.court.white);
    p.drawText(box, Qt::AlignCenter, RankText(rank));
}

}  // namespace

FaceMetrics MetricsFor(int width, int height) {
    FaceMetrics m;
    m.width = width;
    m.height = height;
    m.tiny = width < 40;
    m.radius = m.tiny ? 2.5 : std::max(3.0, width * 0.075);
    m.indexLeft = m.tiny ? 1 : std::max(2.0, std::round(width * 0.03));
    m.indexWidth = m.tiny ? 9 : std::round(width * 0.175);
    m.indexTop = m.tiny ? 1 : std::max(2.0, std::round(width * 0.045));
    m.rankPixels = m.tiny ? 10 : width * 0.205;
    m.indexSuit = m.tiny ? 6 : width * 0.125;
    m.pip = width * 0.2;
    // The pip columns keep clear of the index column, which matters at the small sizes.
    const double pipLeft = std::max(width * 0.3, m.indexLeft + m.indexWidth + 1 + m.pip * 0.55);
    m.pipCentres = QRectF(pipLeft, height * 0.165, width - 2 * pipLeft, height * 0.67);
    m.pip = std::min(m.pip, 0.56 * m.pipCentres.width());
    const double frameLeft = m.indexLeft + m.indexWidth + std::max(1.0, width * 0.02);
    const double frameTop = std::round(height * 0.075);
    m.courtFrame = QRectF(std::round(frameLeft) + 0.5, frameTop + 0.5,
                          width - 2 * std::round(frameLeft) - 1, height - 2 * frameTop - 1);
    return m;
}

QImage BlankCard(const CardStyle& style, int width, int height) {
    const FaceMetrics m = MetricsFor(width, height);
    QImage card = NewPicture(width, height);
    QPainter p(&card);
    Prepare(p);
    const QPainterPath body = RoundedBox(QRectF(0.5, 0.5, width - 1, height - 1), m.radius);
    QLinearGradient paper(0, 0, 0, height);
    paper.setColorAt(0, style.paper);
    paper.setColorAt(1, style.paperShade);
    p.setBrush(style.flat ? QBrush(style.paper) : QBrush(paper));
    p.setPen(QPen(style.outline, 1.0));
    p.drawPath(body);
    return card;
}

QImage DrawFace(const CardStyle& style, int rank, Suit suit, int width, int height) {
    const FaceMetrics m = MetricsFor(width, height);
    QImage card = BlankCard(style, width, height);
    QPainter p(&card);
    Prepare(p);
    const QColor colour = SuitColour(style, suit);
    StampIndex(p, m, IndexStamp(style, m, RankText(rank), colour, &suit));
    if (rank == 1) {
        DrawAce(p, style, m, suit);
    } else if (rank <= 10) {
        if (m.tiny)
            DrawSuit(p, suit, QPointF(width * 0.6, height * 0.6), width * 0.5, colour);
        else
            DrawPips(p, style, m, rank, suit);
    } else if (m.tiny) {
        DrawTinyCourt(p, style, m, rank, suit);
    } else {
        DrawCourtFigure(p, style, rank, suit, m.courtFrame, LinePixels(width));
    }
    return card;
}

QImage DrawJoker(const CardStyle& style, int width, int height) {
    const FaceMetrics m = MetricsFor(width, height);
    QImage card = BlankCard(style, width, height);
    QPainter p(&card);
    Prepare(p);
    // "JOKER" stacked down the index column, in both corners.
    FaceMetrics letters = m;
    letters.rankPixels = m.rankPixels * 0.62;
    const QFont font = RankFont(style, letters.rankPixels);
    const int stampHeight =
        static_cast<int>(std::ceil(m.indexTop + 5 * letters.rankPixels * 0.92 + 1));
    QImage stamp = NewPicture(static_cast<int>(std::ceil(m.indexLeft + m.indexWidth)), stampHeight);
    {
        QPainter s(&stamp);
        Prepare(s);
        s.setFont(font);
        s.setPen(SuitColour(style, Suit::Spades));
        const QString word = QStringLiteral("JOKER");
        for (int k = 0; k < word.size(); ++k) {
            const QRectF cell(m.indexLeft, m.indexTop + k * letters.rankPixels * 0.92 - 1,
                              m.indexWidth, letters.rankPixels);
            s.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, word.mid(k, 1));
        }
    }
    StampIndex(p, m, stamp);
    if (m.tiny) {
        DrawSuit(p, Suit::Hearts, QPointF(width * 0.62, height * 0.55), width * 0.45,
                 style.court.gold);
    } else {
        DrawJester(p, style, m.courtFrame, LinePixels(width));
    }
    return card;
}

QImage SuitSheet(const CardStyle& style, Suit suit, int width, int height) {
    QImage sheet = NewPicture(5 * width, 3 * height);
    QPainter p(&sheet);
    for (int rank = 1; rank <= 13; ++rank) {
        const int cell = rank - 1;
        p.drawImage(QPoint((cell % 5) * width, (cell / 5) * height),
                    DrawFace(style, rank, suit, width, height));
    }
    return sheet;
}

QImage FullSetSheet(const CardStyle& style, int width, int height) {
    QImage sheet = NewPicture(5 * width, 12 * height);
    QPainter p(&sheet);
    for (Suit suit : kSuits) {
        p.drawImage(QPoint(0, 3 * static_cast<int>(suit) * height),
                    SuitSheet(style, suit, width, height));
    }
    return sheet;
}

}  // namespace cardvale::resources
