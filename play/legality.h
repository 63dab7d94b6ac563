#pragma once
// Move legality: may a card (with the cards on it) be lifted, and may it be laid on a pile.
// These answer from the table, the rule record and the move state alone; they draw nothing.
// The one exception is the Draw of pick-up rule -17, which moves a card and may show a
// message through the host.

#include <string_view>

#include "core/context.h"

namespace cardvale {

// pileName is "Dest"NN, "Fila"NN or "Appogg"NN; any other name answers no.
bool CanPlaceCard(Context& ctx, CardCode card, std::string_view pileName);
bool CanPlaceCard(Context& ctx, CardCode card, PileId pile);
bool FoundationAccepts(Context& ctx, int foundationIndex, CardCode card);
bool TableauAccepts(Context& ctx, int tableauIndex, CardCode card);
// reserveNumber is 1-based.
bool ReserveAccepts(Context& ctx, int reserveNumber, CardCode card);

// The build test. top is the destination's top card or -1 when it is empty.
bool BuildFits(const Context& ctx, CardCode top, CardCode card, int emptyCode, int baseRank,
               int direction, int method, bool isFoundation, bool wrapFlag, int pileIndex);
bool GroupInOrder(const Context& ctx, CardCode card, int tableauIndex);
// Records the top card of the moving group in the game object.
bool CanPickUp(Context& ctx, CardCode card, bool toEmptyPile);
bool RowClear(const Context& ctx, CardCode card);
bool BalancedStart(const Context& ctx, int code, CardCode card);
bool FoundationSuitsSpread(const Context& ctx, int firstFoundation, CardCode card, int foundationIndex);

}  // namespace cardvale
