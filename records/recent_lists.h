#pragma once
// The recently played variants and the recently used deal numbers, 20 of each, kept in the
// settings file: sections "Last Played Games" and "Game_Numbers", keys "Game001" to "Game020",
// the most recent first. Every new deal adds to both.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/message_sink.h"

namespace cardvale {

struct Context;

inline constexpr std::string_view kLastPlayedSection = "Last Played Games";
inline constexpr std::string_view kGameNumbersSection = "Game_Numbers";
inline constexpr int kRecentListLength = 20;

// "Game001" .. "Game020" for positions 0..19.
std::string RecentKey(int position);

// The 20 values, empty ones included, in list order.
std::vector<std::string> ReadRecentList(const std::filesystem::path& settingsFile,
                                        std::string_view section);
// Writes the first 20 values (missing ones empty) as the whole section.
bool WriteRecentList(const std::filesystem::path& settingsFile, std::string_view section,
                     const std::vector<std::string>& values, MessageSink* sink = nullptr);

// The variants of the last-played list, most recent first; empty and unreadable entries skipped.
std::vector<int> ReadLastPlayed(const std::filesystem::path& settingsFile);
// Puts the variant at the top unless it is already in the list, in which case the list keeps
// its order. True when the list changed.
bool RememberPlayedGame(const std::filesystem::path& settingsFile, int gameId,
                        MessageSink* sink = nullptr);
// Removes the variant; the list closes up. True when it was there.
bool ForgetPlayedGame(const std::filesystem::path& settingsFile, int gameId,
                      MessageSink* sink = nullptr);

// The deal numbers, most recent first; empty entries skipped.
std::vector<std::string> ReadGameNumbers(const std::filesystem::path& settingsFile);
// Moves the number to the top, keeping it there once.
bool RememberGameNumber(const std::filesystem::path& settingsFile, std::string_view number,
                        MessageSink* sink = nullptr);

// A game of the log as the game-number window lists it.
struct PlayedDeal {
    std::string gameNumber;
    int gameId = -1;
    std::string variant;
    bool won = false;
    std::string date;  // "yyyymmdd"
    std::string player;
};

// The last 100 games of the log, newest first.
std::vector<PlayedDeal> PreviousGames(const std::filesystem::path& logFile);
// The deal numbers of a variant that occur in the log and were never won by anyone, each once,
// newest first.
std::vector<PlayedDeal> LostDeals(const std::filesystem::path& logFile, int gameId);
// The number as the deal takes it: left-trimmed and zero-padded on the left to 13 digits.
// Nothing when it is not all digits (after the trim) or longer than 13.
std::optional<std::string> NormalizeGameNumber(std::string_view text);

// At a new deal: the current variant and deal number go to the top of their lists. Nothing
// without a data folder or a variant.
void RememberDeal(Context& ctx);

}  // namespace cardvale
