#pragma once
// The score of a game, recomputed from the table after every move, undo, redo and bookmark
// restore rather than accumulated, so any way of reaching a position gives the same score.

#include <string>
#include <string_view>

#include "core/context.h"

namespace cardvale {

// The scoring mode under which StandardScore counts at all (slot 120).
inline constexpr std::string_view kStandardScoring = "01";
inline constexpr int kScoreWidth = 6;

// Recomputes the score by the variant family's formula and, except for the families that show
// their own scores, stores it in the score slot and shows it in the score label. In the family
// that can be lost, a lost table ends the game here.
void Rescore(Context& ctx);

// Base + 5 for every card on the foundations and in the second waste, less the jokers; 0 unless
// the scoring mode is the standard one.
int StandardScore(const Context& ctx);

// The score of the current table by the formula of the given family code (normally the
// variant's own); families without a formula of their own score by StandardScore. The families
// scored by whether the game is finished (44, 57, 58, 81) ask the variant's finish test.
int FamilyScore(const Context& ctx, int family);

// The score currently stored in the score slot.
int CurrentScore(const Context& ctx);

// The variant is won by score (a winning score is set) and the stored score has reached it.
bool WonByScore(const Context& ctx);

// Parts of scoring that belong to the special boards and guide labels. Their owners plug them
// in at start-up so scoring does not depend on them; an empty hook counts 0 (the own counts),
// scores by StandardScore (the own routines) or draws nothing.
struct ScoringHooks {
    // Family 36: the length of the player's run turned so far.
    int (*sequenceRunLength)(const Context&) = nullptr;
    // Family 38: places holding the twin of their remembered card.
    int (*forgetMeNotMatches)(const Context&) = nullptr;
    // Families 64 and 82: the whole score.
    int (*ownScore)(const Context&, int family) = nullptr;
    // Families 10, 50 and 93: redraw the foundation guide labels after the score changed.
    void (*drawFoundationGuides)(Context&) = nullptr;
};
ScoringHooks& Hooks();

}  // namespace cardvale
