#pragma once
// Undo, redo and the bookmark of the current game.
//
// Before every change of the piles the move code pushes a step holding the whole table; undo
// puts the newest step back and keeps the replaced table for redo. A few counters that the
// piles do not show (the pass counter, the deal counter, the one-time Draw) are repaired from
// the event codes each step carries.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/context.h"

namespace cardvale {

// Event codes a step can carry.
namespace step_event {
enum : int {
    TableauMove = 1,  // a tableau move of family 23
    DealCounted = 2,  // a row deal or deal advance the variant counts
    Redeal = 3,       // a gathering redeal
    Draw = 4,         // the Draw or the one-time exchange of two cards
};
}  // namespace step_event

// Undo modes of slot 137.
inline constexpr char kUndoUnlimited = '0';
inline constexpr char kUndoOneLevel = '1';
inline constexpr char kUndoDisabled = '2';

// Snapshots the table onto the undo stack with no event; clears the undo-just-made flag.
void PushStep(Context& ctx);
// Makes code the only event of the newest step.
void SetStepEvent(Context& ctx, int code);
// Folds the newest n steps into the step before them (an automatic action joins the move that
// caused it): their snapshots go, their events stay.
void DropSteps(Context& ctx, int n);
// Makes the newest n + 1 steps one step holding the oldest snapshot and all their events.
void MergeSteps(Context& ctx, int n);
void ClearRedo(Context& ctx);
// Clears both stacks (a new deal or a restart).
void ClearUndoHistory(Context& ctx);
// Sets the play state's flat event list to the events of the undo stack, oldest first (after
// something cleared it while the stack stayed).
void RebuildStepEvents(Context& ctx);

// The commands. Each returns whether it changed the table; a refusal beeps.
bool Undo(Context& ctx);
bool Redo(Context& ctx);

// The four undo lists and the event list in their text form.
struct UndoLists {
    std::vector<std::string> stock;        // 3 lines a step
    std::vector<std::string> foundations;  // 16 lines a step
    std::vector<std::string> piles;        // 40 lines a step
    std::vector<std::string> reserves;     // 16 lines a step
    std::string log;                       // one segment a step, each ended by ","
};

// The current table as a step (no events).
TableStep CaptureTableStep(const Context& ctx);
// Puts a step's piles and face flags on the table.
void RestoreTableStep(Context& ctx, const TableStep& step);
// The 75 pile lines of a step: 4-character entries, code and face flag, bottom first.
std::vector<std::string> StepToLines(const TableStep& step);
// A step from 75 pile lines, or what is wrong with them.
std::variant<TableStep, std::string> LinesToStep(const std::vector<std::string>& lines);
UndoLists UndoStackToLists(const Context& ctx);
// The steps the lists hold, oldest first, or what is wrong with them: lists that do not form
// whole steps, a line that is not made of card entries, an event segment that is not a run of
// three-digit codes.
std::variant<std::vector<TableStep>, std::string> ListsToSteps(const UndoLists& lists);
// Replaces the undo stack; the redo stack is untouched.
void InstallUndoSteps(Context& ctx, std::vector<TableStep> steps);
// Both of the above; changes nothing when the lists are wrong.
std::optional<std::string> ListsToUndoStack(Context& ctx, const UndoLists& lists);

// Appends the five undo sections of a saved game to lines.
void WriteUndoLog(const Context& ctx, std::vector<std::string>& lines);
// The undo sections of a saved game's lines, as stored.
UndoLists ReadUndoSections(const std::vector<std::string>& lines);
// Reads the undo sections of a saved game's lines into the undo stack.
std::optional<std::string> ReadUndoLog(Context& ctx, const std::vector<std::string>& lines);

// The bookmark commands, built on the saved-game file (records/saved_game.cpp holds them, so
// the undo stacks link without the file code); each returns whether it did what it was asked.
bool InsertBookmark(Context& ctx);
bool GoToBookmark(Context& ctx);

}  // namespace cardvale
