#pragma once
// Card faces drawn natively at each card size: indices, pips, aces, court figures, the joker,
// and the grids the resource names ask for.

#include <QImage>
#include <QRectF>

#include "tools/resources/card_style.h"
#include "tools/resources/suits.h"

namespace cardvale::resources {

// Where the parts of a face lie for one card size.
struct FaceMetrics {
    int width = 0;
    int height = 0;
    double radius = 0;
    double indexLeft = 0;   // left edge of the index column
    double indexWidth = 0;  // width of the index column
    double indexTop = 0;    // top of the rank
    double rankPixels = 0;  // font size of the rank
    double indexSuit = 0;   // height of the suit under the rank
    double pip = 0;         // height of a pip
    QRectF pipCentres;      // the pip centres span this rectangle
    QRectF courtFrame;      // frame of the court figures and the joker
    bool tiny = false;      // the browser's previews: no pips, no bottom index
};

FaceMetrics MetricsFor(int width, int height);

// The blank card: paper, rounded corners, outline; transparent outside the corners.
QImage BlankCard(const CardStyle& style, int width, int height);
// rank 1 (ace) to 13 (king).
QImage DrawFace(const CardStyle& style, int rank, Suit suit, int width, int height);
QImage DrawJoker(const CardStyle& style, int width, int height);

// One suit as the resource library holds it: five cards across, three rows (ace to five, six to
// ten, jack to king).
QImage SuitSheet(const CardStyle& style, Suit suit, int width, int height);
// All 52 faces, five across and twelve rows: hearts, diamonds, clubs, spades (the ".crs" grid).
QImage FullSetSheet(const CardStyle& style, int width, int height);

}  // namespace cardvale::resources
