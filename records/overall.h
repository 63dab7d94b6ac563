#pragma once
// Stat_glo.dat: the overall score. One section per player holds the overall score ("T01") and
// time ("T02") as total fields, the tag and check "T03", and per built-in variant the best
// score ("GS-" + id) and the playing time of that game ("GT-" + id) as counter fields. Every
// value is protected as records/uni_glo.h describes; a value that does not check makes the
// whole file go.

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_types.h"
#include "records/uni_glo.h"
#include "util/message_sink.h"

namespace cardvale {

inline constexpr std::string_view kOverallDamagedMessage =
    "It appears as if the Overall Score Values are incorrect or corrupted.\r"
    "The Overall Score Values will be deleted and reset to zero.";

// Takes a finished game of a built-in variant into the player's overall score: the variant's
// entry is replaced when the score is above 0 and beats the best (or equals it in less time),
// and always when recompute is on (used with score 0 and time 0 to remove a variant).
// A damaged file is deleted with kOverallDamagedMessage; the caller then pauses.
ProtectedStatus UpdateOverallScore(const std::filesystem::path& overallFile, int gameId,
                                   std::string_view player, bool recompute, long long seconds,
                                   long long score, std::mt19937& random,
                                   MessageSink* sink = nullptr);

struct OverallStanding {
    std::string player;
    // The sums over the variants, which the ranking uses.
    long long score = 0;
    long long seconds = 0;
    // The stored totals, and whether they differ from the sums in a file that has not yet
    // been marked "VOvS=0300" (the window then offers the change).
    long long storedScore = 0;
    long long storedSeconds = 0;
    bool offerCorrection = false;
};

struct OverallRanking {
    bool damaged = false;
    // Best first: higher score, then shorter time, then file order.
    std::vector<OverallStanding> players;
};

// Every player of the file, ranked, from the best scores of the given built-in variants.
OverallRanking ReadOverallScores(const std::filesystem::path& overallFile,
                                 const std::vector<int>& builtInIds, MessageSink* sink = nullptr);
// Sets "VOvS=0300" once the correction has been offered.
void MarkOverallChecked(const std::filesystem::path& overallFile, MessageSink* sink = nullptr);

struct OverallDetail {
    VariantInfo variant;
    long long score = 0;
    long long seconds = 0;
    bool atMaximum = false;
};

struct OverallDetails {
    bool damaged = false;
    // Sorted by variant name.
    std::vector<OverallDetail> rows;
    long long totalScore = 0;
    long long totalSeconds = 0;
};

// The player's best score and time of every variant given, with the sums.
OverallDetails ReadOverallDetails(const std::filesystem::path& overallFile, std::string_view player,
                                  const std::vector<VariantInfo>& variants,
                                  MessageSink* sink = nullptr);

// The player's section as the file spells it, found without case; nothing when unknown.
std::optional<std::string> OverallPlayerSection(const std::filesystem::path& overallFile,
                                                std::string_view player);

}  // namespace cardvale
