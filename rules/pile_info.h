#pragma once
// What a pile is and how it plays, in words: the texts of the five status bar panels and of the
// small panels shown beside the pointer when it rests on a pile. Texts of "solr.dat" take the
// place of the generated ones. Rule texts carry the suit marks "[h]", "[d]", "[c]", "[s]" that
// the display draws as pictures.

#include <string>

#include "core/context.h"

namespace cardvale {

struct PileInfo {
    // The pile described; -1 when the point hits no pile or no game is in progress.
    PileId pile = -1;
    // "Stock", "Waste", "Foundation", "Tableau", "Reserve" (or the label of "solr.dat").
    std::string label;
    // How many piles of this kind the variant has ("1" for the stock and the wastes).
    std::string pileCount;
    // Cards counted in the pile (placeholders of the row-shaped tableaus are not counted).
    int cards = 0;
    // "1 card" or n + " cards".
    std::string cardText;
    // The rule sentence or the stock's click text, with suit marks.
    std::string rule;
    // Panel 4: "Unlimited", "none" or passes so far "/" passes allowed ("1/2").
    std::string redeals;
    // The redeal panel beside the stock: "Unlimited redeals", "No redeal", "1/2 redeals".
    std::string redealsLong;

    bool hasPile() const { return pile >= 0; }
    bool isStock() const { return pile == kStock; }
};

// The description of the pile at view position (x, y); without a pile only the redeal texts are
// filled, and without a game in progress nothing is.
PileInfo PileInfoAt(const Context& ctx, int x, int y);
// The description of one pile of the current variant.
PileInfo PileInfoOf(const Context& ctx, PileId pile);
// Whether the pointer panel has anything to tell about the pile: it holds cards, or it is the
// stock (which tells how to deal even when empty).
bool PanelWorthShowing(const PileInfo& info);
// The first line of the pointer panel: label + " (" + number of piles + ")".
std::string PanelTitle(const PileInfo& info);

// The short label of a pile kind for other displays ("Found.", "Tabl.", "Res." where room is
// short): by the name's prefix, or the label that "solr.dat" gives the kind.
std::string PileLabel(const Context& ctx, const std::string& pileName, int number);

}  // namespace cardvale
