#pragma once
// Legal-move hints: one search walks the table in a fixed order and stops at the first legal
// move worth making that has not been shown before. The search has no move model of its own:
// it drives the ordinary send requests, autoplay, fill and stock presses with the tutor mode
// set, and each place of that machinery that is about to move a card reports the move here
// first (ReportMove, ShowStockHint, ShowTurnUpHint). In hint mode the report is all that
// happens; in demo mode the move is then made as the player would make it.

#include <array>
#include <string>
#include <string_view>

#include "core/context.h"
#include "table/layout.h"

namespace cardvale {

// Destination kinds of a shown move.
namespace hint_dest {
enum : int {
    StockHint = 0,
    Waste = 3,  // the waste or the second waste
    Tableau = 4,
    Foundation = 5,
    Reserve = 6,
};
}  // namespace hint_dest

inline constexpr int kShownMoveWidth = 13;
inline constexpr int kShownMovesKept = 30;

// One entry of the shown-moves list: card, source kind and index, destination kind and index,
// each zero-padded to its width (3, 2, 3, 2, 3).
std::string ShownMoveEntry(CardCode card, int sourceKind, int sourceIndex, int destKind,
                           int destIndex);
// The entry of a card moving from where it lies now.
std::string ShownMoveEntryFor(const Context& ctx, CardCode card, int destKind, int destIndex);
// The same move the other way round (a reserve destination again with index 0).
std::string ReversedEntry(std::string_view entry);

// The list of moves shown or made by the tutor, oldest first.
const std::string& ShownMoves(const Context& ctx);
// Appends an entry; the oldest goes once the list holds more than 30.
void AppendShownMove(Context& ctx, std::string_view entry);
void ClearShownMoves(Context& ctx);

// One search. demoStep: the demo asks and the move is made; otherwise it is only shown. True
// when a move was found.
bool FindNextMove(Context& ctx, bool demoStep);

// Called by the move machinery in a tutor mode when a legal move is about to be made. False
// when the move is not worth showing: the caller takes the pile as refused and searches on.
bool ReportMove(Context& ctx, CardCode card, int destKind, int destIndex, const Rect& destRect,
                const Rect& cardRect);
// What the move machinery does with a legal move it is about to make.
enum class TutorVerdict {
    Move,      // make it
    ShowOnly,  // hint mode: the move was shown; nothing more happens
    Refuse,    // not worth showing, or not the hinted destination: take the pile as refused
};
// Called by TryPile and the click handlers just before a legal move of card to destination
// (a foundation, tableau pile, reserve, the waste or the second waste). In a tutor mode it
// reports the move; outside it, a send request after a hint keeps to the hinted destination.
TutorVerdict TutorCheck(Context& ctx, CardCode card, PileId destination);

// Whether a legal move is worth showing (not undoing what the table already has, and not shown
// before).
bool IsUsefulMove(const Context& ctx, CardCode card, int destKind, int destIndex);
// Every tableau top card lies on a face-up card it fits on.
bool AllTopsBuilt(const Context& ctx);

// The stock is about to act (position 0 the stock, 2 the second waste; -1 is taken as 0).
void ShowStockHint(Context& ctx, int position);
// A face-down tableau top at x, y is about to be turned up.
void ShowTurnUpHint(Context& ctx, int x, int y);

// Ends the tutor mode; with always false only a shown hint ends.
void EndTutor(Context& ctx, bool always);
// True when a send request may use this destination while a hint is shown: the hint named
// another card, or it pointed there.
bool MatchesLastHint(const Context& ctx, CardCode card, int destKind, int destIndex);

// The "Show a legal move" command (and the "m" key); whether a move was shown. Nothing happens
// in a variant without hints.
bool SuggestMoveCommand(Context& ctx);

// The hint arrow as lines for the window to draw: the shaft from the target to the start, then
// the two barbs at the target. Drawn twice by the host, as a grey dotted shadow 4 pixels right
// and down, then in yellow.
struct ArrowLine {
    Point from;
    Point to;
};
std::array<ArrowLine, 3> HintArrowLines(Point start, Point target);

}  // namespace cardvale
