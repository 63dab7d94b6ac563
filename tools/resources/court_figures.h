#pragma once
// The jack, queen and king figures and the jester of the joker, drawn from paths.

#include <QPainter>
#include <QRectF>

#include "tools/resources/card_style.h"
#include "tools/resources/suits.h"

namespace cardvale::resources {

// The figure of rank 11, 12 or 13 inside frame: the upper half drawn, the lower half the same
// turned about the centre, as double-headed cards are.
void DrawCourtFigure(QPainter& painter, const CardStyle& style, int rank, Suit suit,
                     const QRectF& frame, double linePixels);

// The jester of the joker, one upright figure filling frame.
void DrawJester(QPainter& painter, const CardStyle& style, const QRectF& frame, double linePixels);

}  // namespace cardvale::resources
