#pragma once
// The looks of the card sets the generator draws: one renderer, several styles.

#include <QColor>
#include <string>

#include "tools/resources/suits.h"

namespace cardvale::resources {

struct CourtPalette {
    QColor skin;
    QColor hair[3];  // jack, queen, king
    QColor gold;
    QColor robe[4];   // main colour by suit
    QColor robe2[4];  // second colour by suit
    QColor trim;      // bands and hems
    QColor white;     // ermine, lace, beard
    QColor line;      // outlines
    QColor field;     // inside the frame
};

struct CardStyle {
    std::string code;  // three digits, as in "CB001H"
    QColor paper;
    QColor paperShade;  // lower edge of a soft gradient; equal to paper for a flat look
    QColor outline;
    QColor suitColour[4];
    QColor frame;  // frame of the court figures
    CourtPalette court;
    bool serif = false;  // serif indices
    bool flat = false;   // no gradients: the 16-colour set
    bool fourColour = false;
    bool childlike = false;  // rounder, brighter figures
};

QColor SuitColour(const CardStyle& style, Suit suit);

// Built-in sets "001" (default), "002" (classic) and "003" (16 colours).
const CardStyle& DefaultStyle();
const CardStyle& ClassicStyle();
const CardStyle& SixteenColourStyle();
// Looks of the add-on pack.
const CardStyle& FourColourStyle();
const CardStyle& ChildrenStyle();
const CardStyle& TraditionalStyle();

}  // namespace cardvale::resources
