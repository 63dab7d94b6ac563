#pragma once
// Multi-player mode: two or three players take turns at the table. Its settings and totals
// live in the settings file's section "Multi_Player_Mode" ("Player_1" to "Player_3",
// "Same_Game_Num", "Num_Players", and per player n "Stat_Score_"n, "Stat_Played_"n,
// "Stat_Won_"n, "Stat_Time_"n); whose turn comes next is game-object state 135 (0: mode off).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "rules/game_object.h"
#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

struct MultiPlayerTotals {
    long long score = 0;
    long long played = 0;
    long long won = 0;
    long long seconds = 0;
    bool operator==(const MultiPlayerTotals&) const = default;
};

struct MultiPlayerSettings {
    std::array<std::string, 3> players;
    bool sameGameNumber = false;
    int numPlayers = 2;
    std::array<MultiPlayerTotals, 3> totals;
    bool operator==(const MultiPlayerSettings&) const = default;
};

// Missing or unreadable numbers read as 0, a missing count of players as 2.
MultiPlayerSettings ReadMultiPlayerSettings(const std::filesystem::path& settingsFile);
FileStatus WriteMultiPlayerSettings(const std::filesystem::path& settingsFile,
                                    const MultiPlayerSettings& settings,
                                    MessageSink* sink = nullptr);

// What is wrong with the players chosen in the start window; empty when nothing.
std::string CheckMultiPlayerChoice(int numPlayers, const std::array<std::string, 3>& players);

// Stores the chosen players with zero totals and switches the mode on (the first turn is
// Player_1's). The caller has checked the choice and then starts a new game.
FileStatus StartMultiPlayer(const std::filesystem::path& settingsFile, int numPlayers,
                            const std::array<std::string, 3>& players, bool sameGameNumber,
                            MainGame& game, MessageSink* sink = nullptr);
void QuitMultiPlayer(MainGame& game);

struct Turn {
    std::string player;
    // False when this game replays the round's deal number.
    bool drawNewNumber = true;
};
// The player of the next game, advancing the turn state; nothing when the mode is off.
std::optional<Turn> NextTurnPlayer(const MultiPlayerSettings& settings, MainGame& game);

// 0-based index of the player among Player_1 to Player_3; -1 when not one of them.
int MultiPlayerIndex(const MultiPlayerSettings& settings, std::string_view player);
// Adds a finished game to the player's totals; false when the player is not one of them.
bool RecordMultiPlayerGame(MultiPlayerSettings& settings, std::string_view player, bool won,
                           long long score, long long seconds);
// The totals shown for a player; nothing gives "RMPS - Player not found".
std::optional<MultiPlayerTotals> ReadMultiPlayerTotals(const MultiPlayerSettings& settings,
                                                       std::string_view player);
void ResetMultiPlayerTotals(MultiPlayerSettings& settings);

}  // namespace cardvale
