#pragma once
// The deterministic shuffle and the deal.
//
// A deal is reproducible from its game number alone: the shuffle is a fixed permutation computed
// from the last 13 decimal digits of the number with two constant tables, never a draw of a
// random generator. The deal then lays the shuffled cards out as the rule record prescribes.
// Only deal type 10 (empty one random tableau pile) and new game numbers use ctx.random.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/context.h"

namespace cardvale {

// The shuffled cards; entry 0 is dealt first.
using DealList = std::vector<CardCode>;

inline constexpr int kGameNumberWidth = 15;
inline constexpr int kGameNumberDigits = 13;

// Draws a new game number from ctx.random, writes it to slot::GameNumber and returns it.
std::string NewRandomGameNumber(Context& ctx);

// 52 or fewer cards (one deck), 104, 156 or 208.
bool IsSupportedDeckSize(int deckCards);

// The shuffle of the current game number and rule record. An unsupported deck size shows
// "Error 01 - fnGameNumberCardsArray" and gives the jokers only.
DealList Shuffle(const Context& ctx);
// The same without a context: jokers is the number of jokers in play (0 when none), strip the
// stripped-deck code (1 removes ranks 2..6, 2 also the Kings).
DealList Shuffle(std::string_view gameNumber, int deckCards, int jokers, int strip);

// Parts of the shuffle, open for tests and the command-line tool.

// The 13 digits the shuffle reads: trailing blanks removed, zero-padded on the left, the last
// 13 characters kept.
std::string GameNumberDigits(std::string_view gameNumber);
// The rank dealt in each of the 13 rounds of the shuffle.
std::array<int, 13> RankOrder(std::string_view gameNumber);
// The slot a card goes to when slot `from` is taken: forward, the first empty slot at or after
// it; backward, the nearest empty slot at or before it; when that finds none, the first empty
// slot of all; -1 when every slot is taken. An empty slot holds kPlaceholder.
int FindFreeSlot(std::span<const CardCode> slots, int from, bool forward);

struct DealResult {
    bool ok = true;
    // What is wrong with the rule record when !ok.
    std::string message;
};

// Fills the (already emptied) piles for the current game number: shuffles, deals, sets face
// flags, the foundation base ranks and the resolved empty-pile codes. A rule record that asks
// for more cards than the decks hold is refused before any card is laid out. Deal start mode 7
// keeps the first card's suit (0 hearts .. 3 spades) in game-object state gs::VariantCounter.
[[nodiscard]] DealResult Deal(Context& ctx);

// The cards the counts of a rule record take from the list (start cards, the second-waste card,
// every pile count and the start modes). Deal types that lay out "the rest of the list" are not
// counted: they deal what is left.
int CardsNeeded(const RuleRecord& rules);
// The cards the list holds for a rule record once the deal type has composed the deck.
int CardsHeld(const RuleRecord& rules);
// Empty when the record's counts fit its decks, else "the deal needs N cards but the decks hold
// M". The catalogue compiler rejects records with this.
std::string CheckDealCounts(const RuleRecord& rules);

}  // namespace cardvale
