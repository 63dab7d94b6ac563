#pragma once
// The records files of the data folder, their names and the whole-file helpers the records
// share. Names are compared without case, as on the system the files come from: an existing
// "stat.dat" is the STAT.DAT of the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_helpers.h"
#include "util/message_sink.h"

namespace cardvale {

namespace record_file {
inline constexpr std::string_view kStat = "STAT.DAT";
inline constexpr std::string_view kLog = "Stat_log.dat";
inline constexpr std::string_view kSingleGame = "Stat_uni.dat";
inline constexpr std::string_view kOverall = "Stat_glo.dat";
inline constexpr std::string_view kHiScores = "Stat_scr.dat";
inline constexpr std::string_view kSeries = "Series.dat";
inline constexpr std::string_view kSeriesRun = "Series_e01.dat";
inline constexpr std::string_view kSeriesScores = "Series_scr.dat";
}  // namespace record_file

// folder / name, or the existing file of the folder whose name matches without case.
std::filesystem::path RecordPath(const std::filesystem::path& folder, std::string_view name);
// "Stat_prg_" + player (right-trimmed) + ".dat".
std::filesystem::path ProgressFilePath(const std::filesystem::path& folder,
                                       std::string_view player);

// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// The lines of a text, without their CR LF (a lone LF also ends a line). A last line without
// a line end counts; the empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text);
// Appends bytes with a single write, creating the file when missing, so that an interrupted
// append leaves the file as it was or with all the bytes. openError + path is shown when the
// file cannot be opened.
FileStatus AppendBytes(const std::filesystem::path& path, std::string_view bytes, MessageSink* sink,
                       std::string_view openError = "Cannot open file ");
// Gives the file the new content in one atomic step (see ReplacementFile).
FileStatus ReplaceFileContent(const std::filesystem::path& path, std::string_view content,
                              MessageSink* sink);

// Sets several entries of a section in one replacement of the file, so they can never be
// found half written: existing keys are changed where they stand, new ones go at the end of
// the section, and a missing section is appended.
FileStatus ReplaceSectionEntries(const std::filesystem::path& path, std::string_view section,
                                 const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values, MessageSink* sink);
// Sets several entries of a section: each in place when all are there with values of the same
// width (each write on its own), otherwise as ReplaceSectionEntries.
FileStatus WriteSectionEntries(const std::filesystem::path& path, std::string_view section,
                               const std::vector<std::string>& keys,
                               const std::vector<std::string>& values, MessageSink* sink);

// The content of a newly created records file: "[Version]" and its one entry.
std::string VersionSectionText(std::string_view key = "Version");

// Creates the records files that are missing: STAT.DAT, Stat_scr.dat, Series_scr.dat and
// Stat_glo.dat with their "[Version]" section, and the current player's progress file, filled
// from the log. Called before every recording and every statistics display.
void EnsureRecordFiles(const std::filesystem::path& folder, std::string_view currentPlayer,
                       MessageSink* sink = nullptr);

}  // namespace cardvale
