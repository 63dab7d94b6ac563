#pragma once
// Hi-score tables: Stat_scr.dat (one section per variant) and Series_scr.dat (one per series).
// A section holds, per scoring code, the 20 ranks "01-01" to "01-20", each an 85-character
// record, best first:
//   score(6) seconds(6) date(8) time(8) player(30) game number(15) "Won "/"Lost" " x"
// with single blanks between the fields. An empty rank is 84 blanks and "x". All records
// have one width, so a table is rewritten in place.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_types.h"
#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

inline constexpr int kHiScoreRanks = 20;
inline constexpr int kHiScoreRecordWidth = 85;
// 1-based position of the player field in a record line, after the "01-01=" key.
inline constexpr int kHiScoreLinePlayerPos = 39;

struct HiScoreEntry {
    long long score = 0;
    long long seconds = 0;
    std::string date;       // "yyyymmdd"
    std::string timeOfDay;  // "hh:mm:ss"
    std::string player;
    // The game number; in a series table "Y" or "N" for every game at its maximum.
    std::string gameNumber;
    bool won = false;
};

// The 20 records of one table as stored, rank 01 first.
using HiScoreTable = std::vector<std::string>;

std::string FormatHiScoreRecord(const HiScoreEntry& entry);
std::string EmptyHiScoreRecord();
// "01-05" for scoring code "01" and 1-based rank 5.
std::string HiScoreKey(std::string_view scoringCode, int rank);
std::vector<std::string> HiScoreKeys(std::string_view scoringCode);

// The score of a record for comparing: -999999 for an empty or blank field, nothing when the
// field is not a number.
std::optional<long long> RecordScore(std::string_view record);
// The playing time likewise: 999999 for an empty or blank field.
std::optional<long long> RecordSeconds(std::string_view record);
// The player field, right-trimmed.
std::string RecordPlayer(std::string_view record);
// Fields of a record for display; numbers that do not read give -1.
HiScoreEntry ParseHiScoreRecord(std::string_view record);

// 0-based rank a new score takes: before the first rank with a lower score, or an equal
// score and a longer time. -1 when it does not enter.
int HiScoreInsertionRank(const HiScoreTable& table, long long score, long long seconds);
// The table with the record inserted at rank (the 21st dropped) and every record made the
// width of the new one.
HiScoreTable InsertHiScore(HiScoreTable table, int rank, const std::string& record);

// How the invented scores of a table that has never been played fall: the first score, then
// a step down per rank, one point smaller from rank 14 on, never below 1.
struct DefaultScoreRule {
    long long first = 52;
    long long step = 2;
    long long lateStep = 1;  // from rank 14 on
};
DefaultScoreRule VariantDefaultRule(int maxScore, int cardCount);
DefaultScoreRule SeriesDefaultRule(int gameCount);
std::array<long long, kHiScoreRanks> DefaultScores(const DefaultScoreRule& rule);

using DefaultNames = std::array<std::string_view, kHiScoreRanks>;
extern const DefaultNames kVariantDefaultNames;
extern const DefaultNames kSeriesDefaultNames;

// What a book of tables needs to invent a table.
struct HiScoreDefaults {
    DefaultScoreRule rule;
    const DefaultNames* names = &kVariantDefaultNames;
    std::string gameNumber = "000000000000000";
    RecordTime now;
    char timeSeparator = ':';
    // Statistics are switched on; off, a table is never invented.
    bool allowed = true;
};
HiScoreTable DefaultHiScoreTable(const HiScoreDefaults& defaults);

// The section of a variant or series: the number zero-padded to 4 digits.
std::string HiScoreSection(int number);
// True when "[Clear scores]" holds "Cleared=Y": tables are then never invented.
bool HiScoresCleared(const std::filesystem::path& file);

struct HiScoreRead {
    HiScoreTable table;
    bool defaultsCreated = false;
};
// The table of a section and scoring code. A table whose first score is blank is filled with
// the invented one and written back, unless the defaults are not allowed or the scores were
// cleared.
HiScoreRead ReadHiScoreTable(const std::filesystem::path& file, int number,
                             std::string_view scoringCode, const HiScoreDefaults& defaults,
                             MessageSink* sink = nullptr);
// Writes a table in place; the section's other tables keep their bytes.
FileStatus WriteHiScoreTable(const std::filesystem::path& file, int number,
                             std::string_view scoringCode, const HiScoreTable& table,
                             MessageSink* sink = nullptr);

// Enters a finished game; returns its 0-based rank or -1. The table is written back when the
// record entered or the defaults were invented.
int EnterHiScore(const std::filesystem::path& file, int number, std::string_view scoringCode,
                 const HiScoreEntry& entry, const HiScoreDefaults& defaults,
                 MessageSink* sink = nullptr);

// Removes the records of a player (or of everyone when player is empty) from one table and
// closes the gaps with empty ranks. Returns the players whose records went, in table order,
// without repeats. The table is written only when it held a named record and lost one.
std::vector<std::string> RemoveHiScoreRecords(const std::filesystem::path& file, int number,
                                              std::string_view scoringCode, std::string_view player,
                                              MessageSink* sink = nullptr);
// All 20 ranks empty.
FileStatus ClearHiScoreTable(const std::filesystem::path& file, int number,
                             std::string_view scoringCode, MessageSink* sink = nullptr);
// Deletes the book and creates it again marked "[Clear scores]" "Cleared=Y".
FileStatus ResetHiScoreBook(const std::filesystem::path& file, MessageSink* sink = nullptr);

// Brings a hi-score file older than version 0300 to the current record width; nothing to do
// for a missing or current file.
FileStatus UpgradeHiScoreFile(const std::filesystem::path& file, MessageSink* sink = nullptr);

}  // namespace cardvale
