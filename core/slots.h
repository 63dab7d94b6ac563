#pragma once
// The session slot register: short text values addressed by slot number and width, living for
// one run, with the companion registers of engine flags, counters, times and small tables.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cardvale {

namespace slot {
enum : int {
    SettingsFile = 1,
    CardBack = 21,
    CardSet = 24,
    BackgroundDefault = 27,
    BackgroundColour = 28,
    BackgroundPicture = 43,
    CurrentGame = 62,
    ShowTime = 66,
    CardAnimation = 67,
    PlayerName = 77,
    SessionWon = 112,
    SessionLost = 116,
    ScoringMode = 120,
    Score = 122,
    CardSize = 128,
    ShowScore = 136,
    UndoMode = 137,
    LastWasUndo = 138,
    LastWasRedo = 139,
    SoundsEnabled = 141,
    SoundsRedo = 146,
    SoundsRestart = 147,
    SoundsUndo = 151,
    GameNumber = 153,
    ConfirmEnterHiScores = 186,
    GameName = 189,
    AutoFaceUp = 239,
    SoundsAutoplay = 143,
    SoundsGameWon = 144,
    SoundsNewGame = 145,
    SoundsShuffle = 149,
    SoundsPairing = 175,
    SoundsStock = 176,
    SoundsTableau = 177,
    SoundsFaceUp = 180,
    SoundsCardDown = 181,
    SoundsCardUp = 182,
    SoundsRedeal = 183,
    SoundsFoundation = 184,
    SoundsRedealQuiet = 252,
    CardsShadowed = 178,
    IrregularPiles = 179,
    ConfirmQuitGame = 185,
    DealAnimation = 241,
    RedealAnimation = 242,
    RightClickToFoundations = 247,
    RightClickToTableaus = 248,
    DoubleClickToFoundations = 249,
    DoubleClickToTableaus = 251,
    ShowPartialHiddenCard = 255,
    BookmarkFile = 701,
    // The rest of the preferences loaded at start-up.
    BackgroundFixedColour = 47,
    Language = 68,
    MoveSpeed = 74,
    SavedCardSet = 129,
    FadeBackground = 135,
    SoundsAbout = 142,
    SoundsSplash = 148,
    RandomBackground = 152,
    SoundsHiScores = 171,
    Cursor = 172,
    SoundsNewHiScores = 174,
    RandomCardSet = 187,
    RandomCardBack = 188,
    SavedCardSize = 240,
    VertScrollBar = 243,
    ShowToolTips = 244,
    ShowPilesSize = 245,
    CustomBackground = 246,
    ShowPopupMenu = 253,
    LowMemoryWarning = 254,
    CustomCardBack = 256,
    CustomCardSet = 257,
    AdditionalCardSet = 258,
    AdditionalCardBack = 259,
    AdditionalBackground = 260,
    SavedCustomCardSet = 261,
    SavedAdditionalCardSet = 262,
};
}  // namespace slot

namespace flag {
enum : int {
    GameInProgress = 2,
    ClockRunning = 3,
    StartingUp = 4,
    Animating = 6,
    GameFinished = 8,
    StopLoops = 9,
};
}  // namespace flag

class SessionSlots {
public:
    SessionSlots() { reset(); }

    // Blanks the three texts and writes the settings file name to slot 1.
    void reset();
    void resetSessionCounters();

    // Leading blanks are dropped, the value cut or blank-padded to width. Slots >= 1000 are
    // ignored.
    void write(int slot, int width, std::string_view value);
    void write(int slot, int width, long long number) { write(slot, width, std::to_string(number)); }
    // The width characters at the slot, trailing blanks removed.
    std::string read(int slot, int width) const;
    // The slot read as a number; fallback when it is not one.
    long long readNumber(int slot, int width, long long fallback = 0) const;

    bool flag(int n) const { return n >= 0 && n < 10 && flags_[n] != 0; }
    void setFlag(int n, bool value) {
        if (n >= 0 && n < 10) flags_[n] = value ? 1 : 0;
    }
    std::int32_t counter(int n) const { return n >= 0 && n < 2 ? counters_[n] : 0; }
    void setCounter(int n, std::int32_t value) {
        if (n >= 0 && n < 2) counters_[n] = value;
    }
    double time(int n) const { return n >= 0 && n < 3 ? times_[n] : 0.0; }
    void setTime(int n, double value) {
        if (n >= 0 && n < 3) times_[n] = value;
    }
    // Tables 1..7 of 14 entries; fallback outside those tables.
    int tableValue(int table, int index, int fallback = 0) const;
    void setTableValue(int table, int index, int value);

private:
    std::string& textOf(int slot, int& position);
    const std::string& textOf(int slot, int& position) const;

    std::array<std::string, 3> texts_;
    std::array<std::uint8_t, 10> flags_{};
    std::array<std::int32_t, 2> counters_{};
    std::array<double, 3> times_{};
    std::array<std::array<std::int16_t, 14>, 7> tables_{};
};

}  // namespace cardvale
