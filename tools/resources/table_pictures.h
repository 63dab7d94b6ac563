#pragma once
// Pictures of the table around the cards: the marks of empty piles, the shadow strips of a
// dragged card and the 3-D border strips of stacked piles.

#include <QImage>
#include <QString>
#include <vector>

namespace cardvale::resources {

// The suffixes of the pile marks "W" + size + suffix: "001" … "022", "_WASTE", "_TABLEAU".
const std::vector<QString>& MarkSuffixes();
QImage DrawMark(const QString& suffix, int width, int height);

// Strip 1 runs down the right edge (depth × height), strip 2 under the bottom edge (width ×
// depth); fully transparent pixels are white, as the old convention has it.
int ShadowDepth(int width);
QImage DrawShadow(int strip, int width, int height);

// Strip 1 along the right edge (16 × height), strip 2 under the card (width + 16 × 16): the
// edges of the cards below the top card, the outermost last.
QImage DrawBorder(int strip, int width, int height);

}  // namespace cardvale::resources
