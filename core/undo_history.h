#pragma once
// The undo and redo stacks of one game. A step is the whole table in compact form (card codes
// and face bits of the 75 piles); the text lines of the saved-game file are produced only when
// a file is written, so recording a move costs one copy of a few hundred bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cardvale {

// One entry of a pile: the card code in the low byte, bit 8 set when the card lies face up.
using StepEntry = std::uint16_t;
inline constexpr StepEntry kFaceUpBit = 0x100;

struct TableStep {
    // Entries of the 75 piles, one after another; pile p is entries[start[p] .. start[p + 1]).
    std::vector<StepEntry> entries;
    std::array<std::uint16_t, 76> start{};
    // Event codes of the step, each three digits followed by nothing: "", "003" or "002004".
    std::string events;

    bool operator==(const TableStep&) const = default;
};

struct UndoHistory {
    std::vector<TableStep> undo;
    std::vector<TableStep> redo;
    // How many codes of the play state's flat event list come from the undo steps; codes past
    // it were pushed there directly during the newest step.
    std::size_t mirroredEvents = 0;
};

}  // namespace cardvale
