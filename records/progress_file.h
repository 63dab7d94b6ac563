#pragma once
// "Stat_prg_" + player + ".dat": the games of one player in the order played, 4 bytes each
// and no line ends. Each byte is a two-digit number plus an offset that makes it printable:
// the two halves of the 4-digit game id + 33, the year (two digits) + 33, and the month
// + 100 for a won game or + 50 for a lost one.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

struct ProgressRecord {
    int gameId = 0;  // 0..9999
    int year = 0;    // two digits, 0..99
    int month = 1;   // 1..12
    bool won = false;
    bool operator==(const ProgressRecord&) const = default;
};

inline constexpr std::size_t kProgressRecordSize = 4;

// Nothing when a field is out of its range.
std::optional<std::string> EncodeProgressRecord(const ProgressRecord& record);
// Nothing when a byte does not decode to a field in its range.
std::optional<ProgressRecord> DecodeProgressRecord(std::string_view bytes);
// Every whole record of a progress file; undecodable records are skipped.
std::vector<ProgressRecord> ParseProgressFile(std::string_view bytes);

// Appends one record; "Open error: " + path when the file cannot be opened.
FileStatus AppendProgressRecord(const std::filesystem::path& progressFile,
                                const ProgressRecord& record, MessageSink* sink = nullptr);

// The progress record of a log line when its player field is player; nothing otherwise.
std::optional<ProgressRecord> ProgressRecordOfLogLine(std::string_view line,
                                                      std::string_view player);

// Writes the progress file anew from the player's lines of the log. The file appears whole
// or not at all, so an interrupted rebuild is simply done again next time.
FileStatus RebuildProgressFile(const std::filesystem::path& progressFile,
                               const std::filesystem::path& logFile, std::string_view player,
                               MessageSink* sink = nullptr);

}  // namespace cardvale
