#include "records/overall.h"

#include <algorithm>
#include <optional>

#include "records/record_files.h"
#include "util/sectioned_file.h"
#include "util/text.h"

namespace cardvale {

namespace {

constexpr std::string_view kTag = "1400";

std::string VariantKey(std::string_view prefix, int gameId) {
    return std::string(prefix) + ZeroPadInt(gameId, 4);
}

struct Totals {
    long long score = 0;
    long long seconds = 0;
};

// The three stored totals, unscrambled and checked; nothing when they do not check.
std::optional<Totals> CheckedTotals(std::string_view t01, std::string_view t02,
                                    std::string_view t03) {
    const std::string scoreField = UnscrambleValue(t01);
    const std::string timeField = UnscrambleValue(t02);
    const auto score = ReadTotalField(scoreField, DigitLayout::EvenDigits);
    const auto seconds = ReadTotalField(timeField, DigitLayout::OddDigits);
    if (!score || !seconds || !TagFieldMatches(UnscrambleValue(t03), scoreField, timeField))
        return std::nullopt;
    return Totals{*score, *seconds};
}

// A variant's best score and time, checked; nothing when either does not check.
std::optional<Totals> CheckedBest(int gameId, std::string_view gs, std::string_view gt) {
    const auto score =
        ReadCounterField(VariantKey("GS-", gameId), UnscrambleValue(gs), DigitLayout::FirstPairs);
    const auto seconds =
        ReadCounterField(VariantKey("GT-", gameId), UnscrambleValue(gt), DigitLayout::SecondPairs);
    if (!score || !seconds || !score->valid || !seconds->valid) return std::nullopt;
    return Totals{score->number, seconds->number};
}

struct PlayerValues {
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

// T01, T02, T03, then GS- and GT- of each variant, missing ones as their scrambled zeros.
PlayerValues ReadPlayerValues(const std::filesystem::path& file, std::string_view section,
                              const std::vector<int>& gameIds, MessageSink* sink) {
    PlayerValues read;
    read.keys = {"T01", "T02", "T03"};
    std::vector<std::string> defaults = {MissingProtectedValue(), MissingProtectedValue(),
                                         MissingProtectedValue(kTag)};
    for (int id : gameIds) {
        read.keys.push_back(VariantKey("GS-", id));
        read.keys.push_back(VariantKey("GT-", id));
        defaults.push_back(MissingProtectedValue());
        defaults.push_back(MissingProtectedValue());
    }
    read.values = ReadSectionValues(file, section, read.keys, defaults, sink).values;
    return read;
}

void DeleteDamaged(const std::filesystem::path& file, MessageSink* sink) {
    DeleteFileQuietly(file);
    if (sink) sink->showInfo(kOverallDamagedMessage);
}

}  // namespace

ProtectedStatus UpdateOverallScore(const std::filesystem::path& overallFile, int gameId,
                                   std::string_view player, bool recompute, long long seconds,
                                   long long score, std::mt19937& random, MessageSink* sink) {
    if (!IsBuiltInVariant(gameId) || score < 0) return ProtectedStatus::Skipped;

    // Step 1. Read the totals and the variant's entry.
    if (FileSizeOf(overallFile) < 0)
        ReplaceFileContent(overallFile, VersionSectionText("VOvS"), sink);
    const std::string section = TrimTrailing(player);
    const PlayerValues read = ReadPlayerValues(overallFile, section, {gameId}, sink);

    // Step 2. Anything that does not check means the file was edited.
    const auto totals = CheckedTotals(read.values[0], read.values[1], read.values[2]);
    const auto best = CheckedBest(gameId, read.values[3], read.values[4]);
    if (!totals || !best) {
        DeleteDamaged(overallFile, sink);
        return ProtectedStatus::Damaged;
    }

    // Step 3. Only a better game of the variant counts.
    const bool better =
        score > 0 && (score > best->score || (score == best->score && seconds < best->seconds));
    if (!recompute && !better) return ProtectedStatus::Skipped;

    // Step 4. Swap the variant's old best for the new one in the totals.
    const std::string scoreField =
        BuildTotalField(totals->score + score - best->score, DigitLayout::EvenDigits, random);
    const std::string timeField =
        BuildTotalField(totals->seconds + seconds - best->seconds, DigitLayout::OddDigits, random);
    const std::vector<std::string> values = {
        ScrambleValue(scoreField),
        ScrambleValue(timeField),
        ScrambleValue(BuildTagField(scoreField, timeField)),
        ScrambleValue(BuildCounterField(read.keys[3], score, DigitLayout::FirstPairs, random)),
        ScrambleValue(BuildCounterField(read.keys[4], seconds, DigitLayout::SecondPairs, random)),
    };
    // One replacement of the file, so that the totals and their check are never found half
    // written.
    const FileStatus status = ReplaceSectionEntries(overallFile, section, read.keys, values, sink);
    return status == FileStatus::Ok ? ProtectedStatus::Updated : ProtectedStatus::WriteFailed;
}

OverallRanking ReadOverallScores(const std::filesystem::path& overallFile,
                                 const std::vector<int>& builtInIds, MessageSink* sink) {
    OverallRanking ranking;
    const bool checked = ReadSectionValue(overallFile, "Version", "VOvS", "", sink).value == "0300";
    std::vector<int> ids;
    std::copy_if(builtInIds.begin(), builtInIds.end(), std::back_inserter(ids), IsBuiltInVariant);

    for (const std::string& name : ReadSectionNames(overallFile, sink)) {
        if (EqualsNoCase(name, "Version")) continue;
        // Step 1. The totals and every variant's entry must check.
        const PlayerValues read = ReadPlayerValues(overallFile, name, ids, sink);
        const auto totals = CheckedTotals(read.values[0], read.values[1], read.values[2]);
        OverallStanding standing{name};
        bool damaged = !totals;
        for (std::size_t i = 0; i < ids.size() && !damaged; ++i) {
            const auto best = CheckedBest(ids[i], read.values[3 + 2 * i], read.values[4 + 2 * i]);
            damaged = !best;
            if (best) {
                standing.score += best->score;
                standing.seconds += best->seconds;
            }
        }
        if (damaged) {
            DeleteDamaged(overallFile, sink);
            return OverallRanking{true, {}};
        }
        // Step 2. The sums rank; a difference from the totals is offered for correction once.
        standing.storedScore = totals->score;
        standing.storedSeconds = totals->seconds;
        standing.offerCorrection =
            !checked && (standing.score != totals->score || standing.seconds != totals->seconds);
        ranking.players.push_back(standing);
    }
    // Step 3. Best first; ties keep file order.
    std::stable_sort(ranking.players.begin(), ranking.players.end(),
                     [](const OverallStanding& a, const OverallStanding& b) {
                         if (a.score != b.score) return a.score > b.score;
                         return a.seconds < b.seconds;
                     });
    return ranking;
}

void MarkOverallChecked(const std::filesystem::path& overallFile, MessageSink* sink) {
    WriteSectionValue(overallFile, "Version", "VOvS", "0300", sink);
}

OverallDetails ReadOverallDetails(const std::filesystem::path& overallFile, std::string_view player,
                                  const std::vector<VariantInfo>& variants, MessageSink* sink) {
    OverallDetails details;
    std::vector<VariantInfo> builtIn;
    std::copy_if(variants.begin(), variants.end(), std::back_inserter(builtIn),
                 [](const VariantInfo& v) { return IsBuiltInVariant(v.id); });
    std::vector<int> ids;
    for (const VariantInfo& v : builtIn) ids.push_back(v.id);

    const PlayerValues read = ReadPlayerValues(overallFile, TrimTrailing(player), ids, sink);
    bool damaged = !CheckedTotals(read.values[0], read.values[1], read.values[2]);
    for (std::size_t i = 0; i < builtIn.size() && !damaged; ++i) {
        const auto best = CheckedBest(ids[i], read.values[3 + 2 * i], read.values[4 + 2 * i]);
        damaged = !best;
        if (!best) break;
        details.rows.push_back(OverallDetail{builtIn[i], best->score, best->seconds,
                                             best->score >= MaxScoreOf(builtIn[i])});
        details.totalScore += best->score;
        details.totalSeconds += best->seconds;
    }
    if (damaged) {
        DeleteDamaged(overallFile, sink);
        return OverallDetails{true, {}, 0, 0};
    }
    std::stable_sort(details.rows.begin(), details.rows.end(),
                     [](const OverallDetail& a, const OverallDetail& b) {
                         return a.variant.name < b.variant.name;
                     });
    return details;
}

std::optional<std::string> OverallPlayerSection(const std::filesystem::path& overallFile,
                                                std::string_view player) {
    const std::string wanted = TrimTrailing(player);
    for (const std::string& name : ReadSectionNames(overallFile))
        if (!EqualsNoCase(name, "Version") && EqualsNoCase(name, wanted)) return name;
    return std::nullopt;
}

}  // namespace cardvale
