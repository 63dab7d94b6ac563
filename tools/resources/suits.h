#pragma once
// The four suit symbols as outlines, drawn at any size from the same shapes.

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace cardvale::resources {

// In the order of the card codes: hearts, diamonds, clubs, spades.
enum class Suit { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };

inline constexpr Suit kSuits[] = {Suit::Hearts, Suit::Diamonds, Suit::Clubs, Suit::Spades};
inline bool IsRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}
// The letter of the suit in resource names: H, D, C, S.
char SuitLetter(Suit suit);

// The outline in a box one unit high, centred on the origin; its width follows the suit.
QPainterPath SuitShape(Suit suit);
double SuitAspect(Suit suit);  // width over height

// The suit with its centre at centre and the given height; upside down when flipped.
void DrawSuit(QPainter& painter, Suit suit, QPointF centre, double height, const QBrush& brush,
              bool flipped = false);

}  // namespace cardvale::resources
