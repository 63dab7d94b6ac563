// Recording one game and rebuilding a progress file against a long history: a log of 30,000
// games and STAT.DAT, hi-scores, single-game counters and overall scores for 360 variants and
// 20 players, built once in a scratch folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/context.h"
#include "records/hiscores.h"
#include "records/progress_file.h"
#include "records/record_files.h"
#include "records/recording.h"
#include "records/stat_file.h"
#include "records/stat_log.h"
#include "records/uni_glo.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr int kVariants = 360;
constexpr int kPlayers = 20;
constexpr int kLogLines = 30000;

std::string PlayerName(int p) {
    return "Player " + ZeroPadInt(p + 1, 2);
}
std::string VariantName(int v) {
    return "Variant " + ZeroPadInt(v, 3);
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string BuildStatFile() {
    std::string text = VersionSectionText();
    for (int v = 0; v < kVariants; ++v) {
        text += "\r\n[" + StatSectionName(v) + "]\r\n";
        for (int p = 0; p < kPlayers; ++p)
            text += PlayerName(p) + "=" +
                    FormatStatRecord(StatRecord{v % 7, p % 5, 3, 2, 0, 1, 40L * v}) + "\r\n";
    }
    return text;
}

std::string BuildLog(std::mt19937& random) {
    std::string text;
    for (int i = 0; i < kLogLines; ++i) {
        LogEntry e;
        e.date = "2023" + ZeroPadInt(1 + i % 12, 2) + ZeroPadInt(1 + i % 28, 2);
        e.timeOfDay = "12:34:56";
        e.seconds = 60 + i % 900;
        e.gameId = static_cast<int>(random() % kVariants);
        e.variantName = VariantName(e.gameId);
        e.player = PlayerName(static_cast<int>(random() % kPlayers));
        e.won = i % 3 == 0;
        e.score = i % 53;
        e.gameNumber = std::to_string(random() % 1000000);
        text += FormatLogLine(e) + "\r\n";
    }
    return text;
}

// Tables whose lowest score is 20, so that a low score stays out.
std::string BuildHiScores() {
    std::string text = VersionSectionText();
    for (int v = 0; v < kVariants; ++v) {
        text += "\r\n[" + HiScoreSection(v) + "]\r\n";
        for (int rank = 1; rank <= kHiScoreRanks; ++rank) {
            const HiScoreEntry e{
                140 - 6 * rank, 300, "20230101", "10:00:00", PlayerName(rank % kPlayers),
                "12345",        true};
            text += HiScoreKey("01", rank) + "=" + FormatHiScoreRecord(e) + "\r\n";
        }
    }
    return text;
}

std::string BuildSingleGameCounters(std::mt19937& random) {
    std::string text;
    for (int p = 0; p < kPlayers; ++p) {
        text += (p == 0 ? "[" : "\r\n[") + PlayerName(p) + "]\r\n";
        for (int v = 0; v < kVariants; ++v) {
            const std::string won = "GW-" + ZeroPadInt(v, 4);
            const std::string lost = "GL-" + ZeroPadInt(v, 4);
            text += won + "=" +
                    ScrambleValue(BuildCounterField(won, 5, DigitLayout::FirstPairs, random)) +
                    "\r\n" + lost + "=" +
                    ScrambleValue(BuildCounterField(lost, 2, DigitLayout::SecondPairs, random)) +
                    "\r\n";
        }
    }
    return text;
}

// Every player's best in every variant is 30 points in 200 seconds.
std::string BuildOverall(std::mt19937& random) {
    std::string text = VersionSectionText("VOvS");
    for (int p = 0; p < kPlayers; ++p) {
        const std::string score = BuildTotalField(30L * kVariants, DigitLayout::EvenDigits, random);
        const std::string time = BuildTotalField(200L * kVariants, DigitLayout::OddDigits, random);
        text += "\r\n[" + PlayerName(p) + "]\r\nT01=" + ScrambleValue(score) +
                "\r\nT02=" + ScrambleValue(time) +
                "\r\nT03=" + ScrambleValue(BuildTagField(score, time)) + "\r\n";
        for (int v = 0; v < kVariants; ++v) {
            const std::string gs = "GS-" + ZeroPadInt(v, 4);
            const std::string gt = "GT-" + ZeroPadInt(v, 4);
            text += gs + "=" +
                    ScrambleValue(BuildCounterField(gs, 30, DigitLayout::FirstPairs, random)) +
                    "\r\n" + gt + "=" +
                    ScrambleValue(BuildCounterField(gt, 200, DigitLayout::SecondPairs, random)) +
                    "\r\n";
        }
    }
    return text;
}

class History {
  public:
    History() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cardvale-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        std::mt19937 random(1);
        Write(folder_ / "STAT.DAT", BuildStatFile());
        Write(folder_ / "Stat_log.dat", BuildLog(random));
        Write(folder_ / "Stat_scr.dat", BuildHiScores());
        Write(folder_ / "Series_scr.dat", VersionSectionText());
        Write(folder_ / "Stat_uni.dat", BuildSingleGameCounters(random));
        Write(folder_ / "Stat_glo.dat", BuildOverall(random));
        for (int p = 0; p < kPlayers; ++p)
            RebuildProgressFile(folder_ / ("Stat_prg_" + PlayerName(p) + ".dat"),
                                folder_ / "Stat_log.dat", PlayerName(p));
    }
    ~History() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

void SetUpGame(Context& ctx, const std::filesystem::path& folder) {
    ctx.paths.dataDir = folder;
    ctx.slots.write(slot::PlayerName, 30, PlayerName(6));
    ctx.slots.write(slot::CurrentGame, 4, "0180");
    ctx.slots.write(slot::ScoringMode, 2, "01");
    ctx.slots.write(slot::GameNumber, 15, "987654321");
    ctx.game.set(gs::NewGameMark, 1);
    ctx.game.set(gs::RandomNumberDeal, 1);
}

// A game below the hi-scores and below the player's best: every write is in place or appended.
void BM_RecordOrdinaryGame(benchmark::State& state) {
    History history;
    Context ctx;
    SetUpGame(ctx, history.folder());
    ctx.slots.write(slot::Score, 6, 12);
    const GameResult result{
        false, 240, {2024, 5, 17, 20, 15, 0}, ':', {180, VariantName(180), 52, 52}};
    for (auto _ : state) benchmark::DoNotOptimize(RecordGameResult(ctx, result));
}
BENCHMARK(BM_RecordOrdinaryGame)->Unit(benchmark::kMillisecond)->Iterations(50);

// Each game beats the player's best and tops the hi-scores: the overall score's section is
// replaced through a temporary file.
void BM_RecordNewBestGame(benchmark::State& state) {
    History history;
    Context ctx;
    SetUpGame(ctx, history.folder());
    long long score = 200;
    const GameResult result{
        true, 150, {2024, 5, 17, 20, 15, 0}, ':', {180, VariantName(180), -1, 52}};
    for (auto _ : state) {
        ctx.slots.write(slot::Score, 6, ++score);
        benchmark::DoNotOptimize(RecordGameResult(ctx, result));
    }
}
BENCHMARK(BM_RecordNewBestGame)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RebuildProgressFile(benchmark::State& state) {
    History history;
    const std::filesystem::path progress = ProgressFilePath(history.folder(), PlayerName(6));
    for (auto _ : state) {
        std::filesystem::remove(progress);
        EnsureRecordFiles(history.folder(), PlayerName(6));
    }
    state.counters["records"] =
        static_cast<double>(FileSizeOf(progress)) / static_cast<double>(kProgressRecordSize);
}
BENCHMARK(BM_RebuildProgressFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace cardvale
