#pragma once
// Clearing records: statistics (STAT.DAT, Stat_uni.dat, the log) and hi-scores (with the
// overall score they feed), for one or all variants and one or all players, and deleting a
// player.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "util/message_sink.h"

namespace cardvale {

// Which records a clearing covers: gameId -1 means all variants, an empty player all players.
struct ClearScope {
    int gameId = -1;
    std::string player;
    bool allGames() const { return gameId < 0; }
    bool allPlayers() const { return player.empty(); }
};

// Sets the covered STAT.DAT records to zeros, resets the covered single-game counters and
// removes the covered log lines. All games of all players deletes the three files and creates
// the missing records files again for currentPlayer.
void ClearStatistics(const std::filesystem::path& folder, const ClearScope& scope,
                     std::string_view currentPlayer, std::mt19937& random,
                     MessageSink* sink = nullptr);

// Removes the covered hi-score records of the given scoring code from Stat_scr.dat, and takes
// each removed variant out of the overall score of every removed player the overall score
// knows. All games of all players empties the file for good (no invented tables) and deletes
// Stat_glo.dat. gameIds are the catalogue's variants, walked when all games are meant.
void ClearHiScores(const std::filesystem::path& folder, const ClearScope& scope,
                   std::string_view scoringCode, const std::vector<int>& gameIds,
                   std::mt19937& random, MessageSink* sink = nullptr);

// Deletes the series hi-scores and marks them cleared, so no table is invented again.
void ClearSeriesHiScores(const std::filesystem::path& folder, MessageSink* sink = nullptr);

// Deletes a player's statistics of all games; the hi-scores and the overall score stay. The
// caller removes the name from the list.
void DeletePlayerStatistics(const std::filesystem::path& folder, std::string_view player,
                            std::string_view currentPlayer, std::mt19937& random,
                            MessageSink* sink = nullptr);

}  // namespace cardvale
