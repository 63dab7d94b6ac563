#pragma once
// The table operations that depend on the variant: which piles are in use, and how a card leaves
// a fixed grid (it leaves a placeholder so its neighbours keep their places).

#include <string_view>
#include <utility>
#include <vector>

#include "core/context.h"

namespace cardvale {

// Top card of the named pile ("Mazzo", "Mazzo_Vis", "Dest"N, "Fila"N, "Appogg"N); 0 when the
// pile is empty or the name is unknown.
CardCode TopCardOf(const Context& ctx, std::string_view pileName);
// Appends a card to "Fila"N, "Dest"N, "Mazzo_Vis" or "Appogg"N; any other name appends
// nothing. The face flag is written whenever one is given.
void AddCardToPile(Context& ctx, std::string_view pileName, CardCode code, char face = 0);
// Searches the waste, the tableau piles in use, the foundations, the stock, the second waste and
// the reserves, in that order, and applies the FindInPile action at the first hit. Answers the
// pile kind of the hit, or -1.
int PileKindOfCard(Context& ctx, CardCode code, int action);
inline int RemoveCard(Context& ctx, CardCode code) { return PileKindOfCard(ctx, code, 1); }
inline int RemoveCardKeepPlace(Context& ctx, CardCode code) { return PileKindOfCard(ctx, code, 2); }
// Tableau n -> (4, n - 1), reserve -> (6, i), waste -> (3, 0), anything else (-1, 0).
std::pair<int, int> PileOfCard(const Context& ctx, CardCode code);
// The card and every card above it in its tableau pile or reserve, bottom first; with cut they
// leave the pile. Empty when the card is in neither.
std::vector<CardCode> CardsFrom(Context& ctx, CardCode code, bool cut);
// False as soon as one card of the tableau piles in use is face down.
bool AllTableauFaceUp(const Context& ctx);
// True when the card is the top card of one of the tableau piles in use.
bool IsTopOfSomeTableau(const Context& ctx, CardCode code);
// Takes a card (single) or the card with the cards above it from the table. In the fixed grids
// (tableau style 4 and 12) a single card leaves a placeholder behind.
void TakeFromTable(Context& ctx, CardCode code, bool single);

}  // namespace cardvale
