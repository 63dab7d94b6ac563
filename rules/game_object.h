#pragma once
// The game object: 206 signed 16-bit state values shared by the engine and the presentation,
// the variant list of the catalogue and the rules texts of the current variant.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cardvale {

// Numbers of the game-object state values that have a fixed meaning.
namespace gs {
enum : int {
    FoundationX = 0,   // 0..15
    FoundationY = 17,  // 17..32
    ReserveX = 34,     // 34..49
    ReserveY = 51,     // 51..66
    StockX = 68,       // 68..70: stock, waste, second waste
    StockY = 72,       // 72..74
    StepDownUp = 76,
    StepRightUp = 77,
    StepDownDown = 78,
    StepRightDown = 79,
    ExitFromWonDialog = 83,
    SideGap = 84,
    PassCounter = 85,
    CardSizeForcing = 86,
    FixedGapA = 87,
    FixedGapB = 88,
    AfterSetUp = 91,
    FanStep = 95,
    DealDrawn = 100,
    StockMarkerState = 101,
    ScrollOffset = 102,
    FillState = 103,
    MovingCard = 106,
    GroupTopCard = 107,
    LastPointerX = 108,
    LastPointerY = 109,
    FaceDownPasses = 111,
    MissCounter = 111,  // the same state counts the misses of the memory families
    AfterUndo = 112,
    FoundationHighlight = 115,
    RandomGameType = 116,
    AutoplayMode = 117,
    FastSearchType = 120,
    SeriesInProgress = 121,
    HintMode = 122,
    StatisticsDisabled = 127,
    NewGameMark = 128,
    RandomNumberDeal = 129,
    VariantCounter = 130,  // 130..133
    LoadedImageSet = 134,
    MultiPlayerTurn = 135,
    DragDropOff = 136,
    DragDropState = 137,
};
}  // namespace gs

inline constexpr int kGameStateCount = 206;

struct MainGame {
    std::array<std::int16_t, kGameStateCount> state{};
    // Unscrambled "[Sect1]" lines in file order.
    std::vector<std::string> variantList;
    // The rules-text lines of the current variant, as stored.
    std::vector<std::string> rulesText;
    // First-card positions of the tableau piles.
    std::array<std::int16_t, 40> tableauX{};
    std::array<std::int16_t, 40> tableauY{};

    int get(int n) const { return n >= 0 && n < kGameStateCount ? state[n] : 0; }
    void set(int n, int value) {
        if (n >= 0 && n < kGameStateCount) state[n] = static_cast<std::int16_t>(value);
    }
};

}  // namespace cardvale
