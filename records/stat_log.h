#pragma once
// Stat_log.dat: one 147-character line per recorded game, oldest first, each field followed
// by one blank:
//   date(8) time(8) seconds(6) id(4) variant(50) player(30) "Won  "/"Lost "+code(2)
//   score(6) game number(15) "1400"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

struct LogEntry {
    std::string date;       // "yyyymmdd"
    std::string timeOfDay;  // "hh:mm:ss" with the locale's separator
    long long seconds = 0;
    int gameId = 0;
    std::string variantName;
    std::string player;
    bool won = false;
    std::string scoringCode = "01";
    long long score = 0;
    std::string gameNumber;
    std::string version = "1400";
    bool operator==(const LogEntry&) const = default;
};

inline constexpr int kLogLineWidth = 147;
// 1-based positions of the fields that other records read straight from the line.
inline constexpr int kLogGameIdPos = 26;
inline constexpr int kLogPlayerPos = 82;
inline constexpr int kLogResultPos = 113;

// The line without its line end.
std::string FormatLogLine(const LogEntry& entry);
// Fields as stored, texts right-trimmed; numbers that do not read give -1. Nothing for a line
// too short to hold the result field.
std::optional<LogEntry> ParseLogLine(std::string_view line);
// The player field of a line, right-trimmed (empty for a short line).
std::string LogLinePlayer(std::string_view line);
// The variant field of a line as a number; -1 when it is not one.
int LogLineGameId(std::string_view line);

// Appends the line, creating the file when missing. The line goes out in one write, so an
// interrupted append leaves the log as it was or with the whole line.
FileStatus AppendLogRecord(const std::filesystem::path& logFile, const LogEntry& entry,
                           MessageSink* sink = nullptr);

// Rewrites the log with only the lines for which keep() answers true; the old log stays
// complete until the new one replaces it. Nothing is written when every line is kept.
FileStatus RemoveLogLines(const std::filesystem::path& logFile,
                          const std::function<bool(std::string_view line)>& keep,
                          MessageSink* sink = nullptr);

// Calls visit() for every line of the log, without its line end.
void ForEachLogLine(const std::filesystem::path& logFile,
                    const std::function<void(std::string_view line)>& visit);

}  // namespace cardvale
