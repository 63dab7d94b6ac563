#include "records/clearing.h"

#include <algorithm>

#include "records/hiscores.h"
#include "records/overall.h"
#include "records/record_files.h"
#include "records/stat_file.h"
#include "records/stat_log.h"
#include "records/uni_glo.h"
#include "util/sectioned_file.h"
#include "util/text.h"

namespace cardvale {

namespace {

// The key of an entry line as the readers see it: the text before the first '=',
// right-trimmed; empty for a line without '='.
std::string LineKey(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? "" : TrimTrailing(line.substr(0, equals));
}

// All games of one player: the player's record in every section but "[Version]" becomes the
// zero record, in one pass and one replacement of the file.
void ZeroPlayerEverywhere(const std::filesystem::path& statFile, const std::string& player,
                          MessageSink* sink) {
    const std::optional<std::string> content = ReadWholeFile(statFile);
    if (!content) return;
    std::string result;
    result.reserve(content->size());
    bool inVersion = false;
    bool changed = false;
    for (std::string_view line : SplitLines(*content)) {
        if (!line.empty() && line[0] == '[') {
            inVersion = EqualsNoCase(line.substr(0, line.find(']') + 1), "[Version]");
        } else if (!inVersion && LineKey(line) == player) {
            result.append(player).append("=").append(kZeroStatRecord).append("\r\n");
            changed = true;
            continue;
        }
        result.append(line).append("\r\n");
    }
    if (changed) ReplaceFileContent(statFile, result, sink);
}

void ZeroStatRecords(const std::filesystem::path& statFile, const ClearScope& scope,
                     MessageSink* sink) {
    if (scope.allGames()) {
        ZeroPlayerEverywhere(statFile, TrimTrailing(scope.player), sink);
        return;
    }
    const std::string section = StatSectionName(scope.gameId);
    std::vector<std::string> keys = ReadSectionKeys(statFile, section, sink);
    if (!scope.allPlayers()) {
        const std::string player = TrimTrailing(scope.player);
        if (std::find(keys.begin(), keys.end(), player) == keys.end()) return;
        keys = {player};
    }
    if (keys.empty()) return;
    // Every record has the same width, so the zeros go over the old bytes in place.
    const std::vector<std::string> zeros(keys.size(), std::string(kZeroStatRecord));
    if (keys.size() == 1) {
        WriteSectionValue(statFile, section, keys[0], zeros[0], sink);
    } else {
        OverwriteSection(statFile, section, keys, zeros, sink);
    }
}

// All games of one player: every counter of the player's section set to a fresh zero.
void ResetPlayerCounters(const std::filesystem::path& uniFile, const std::string& player,
                         std::mt19937& random, MessageSink* sink) {
    const std::vector<std::string> keys = ReadSectionKeys(uniFile, player, sink);
    if (keys.empty()) return;
    std::vector<std::string> values;
    for (const std::string& key : keys) {
        const DigitLayout layout =
            key.starts_with("GL-") ? DigitLayout::SecondPairs : DigitLayout::FirstPairs;
        values.push_back(ScrambleValue(BuildCounterField(key, 0, layout, random)));
    }
    RewriteSection(uniFile, player, keys, values, sink);
}

void ResetSingleGameCounters(const std::filesystem::path& uniFile, const ClearScope& scope,
                             std::mt19937& random, MessageSink* sink) {
    if (FileSizeOf(uniFile) < 0) return;
    if (scope.allGames()) {
        ResetPlayerCounters(uniFile, TrimTrailing(scope.player), random, sink);
        return;
    }
    std::vector<std::string> players;
    if (scope.allPlayers()) {
        players = ReadSectionNames(uniFile, sink);
    } else {
        players = {TrimTrailing(scope.player)};
    }
    for (const std::string& player : players) {
        if (UpdateSingleGameCounters(uniFile, scope.gameId, player, CounterChange::Reset, random,
                                     sink) == ProtectedStatus::Damaged)
            return;
    }
}

void RemoveCoveredLogLines(const std::filesystem::path& logFile, const ClearScope& scope,
                           MessageSink* sink) {
    const std::string player = TrimTrailing(scope.player);
    RemoveLogLines(
        logFile,
        [&](std::string_view line) {
            const bool gameCovered = scope.allGames() || LogLineGameId(line) == scope.gameId;
            const bool playerCovered = scope.allPlayers() || LogLinePlayer(line) == player;
            return !(gameCovered && playerCovered);
        },
        sink);
}

}  // namespace

void ClearStatistics(const std::filesystem::path& folder, const ClearScope& scope,
                     std::string_view currentPlayer, std::mt19937& random, MessageSink* sink) {
    const std::filesystem::path statFile = RecordPath(folder, record_file::kStat);
    const std::filesystem::path uniFile = RecordPath(folder, record_file::kSingleGame);
    const std::filesystem::path logFile = RecordPath(folder, record_file::kLog);
    if (scope.allGames() && scope.allPlayers()) {
        DeleteFileQuietly(statFile);
        DeleteFileQuietly(uniFile);
        DeleteFileQuietly(logFile);
        EnsureRecordFiles(folder, currentPlayer, sink);
        return;
    }
    ZeroStatRecords(statFile, scope, sink);
    ResetSingleGameCounters(uniFile, scope, random, sink);
    RemoveCoveredLogLines(logFile, scope, sink);
}

void ClearHiScores(const std::filesystem::path& folder, const ClearScope& scope,
                   std::string_view scoringCode, const std::vector<int>& gameIds,
                   std::mt19937& random, MessageSink* sink) {
    const std::filesystem::path scoresFile = RecordPath(folder, record_file::kHiScores);
    const std::filesystem::path overallFile = RecordPath(folder, record_file::kOverall);
    if (scope.allGames() && scope.allPlayers()) {
        ResetHiScoreBook(scoresFile, sink);
        DeleteFileQuietly(overallFile);
        return;
    }
    const std::vector<int> covered = scope.allGames() ? gameIds : std::vector<int>{scope.gameId};
    for (int gameId : covered) {
        const std::vector<std::string> removed =
            RemoveHiScoreRecords(scoresFile, gameId, scoringCode, scope.player, sink);
        for (const std::string& player : removed) {
            const std::optional<std::string> section = OverallPlayerSection(overallFile, player);
            if (!section) continue;
            if (UpdateOverallScore(overallFile, gameId, *section, true, 0, 0, random, sink) ==
                ProtectedStatus::Damaged)
                return;
        }
    }
}

void ClearSeriesHiScores(const std::filesystem::path& folder, MessageSink* sink) {
    ResetHiScoreBook(RecordPath(folder, record_file::kSeriesScores), sink);
}

void DeletePlayerStatistics(const std::filesystem::path& folder, std::string_view player,
                            std::string_view currentPlayer, std::mt19937& random,
                            MessageSink* sink) {
    if (TrimTrailing(player).empty()) return;
    ClearStatistics(folder, ClearScope{-1, std::string(player)}, currentPlayer, random, sink);
}

}  // namespace cardvale
