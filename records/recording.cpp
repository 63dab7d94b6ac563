#include "records/recording.h"

#include "core/preferences.h"
#include "records/hiscores.h"
#include "records/overall.h"
#include "records/progress_file.h"
#include "records/record_files.h"
#include "records/series.h"
#include "records/stat_file.h"
#include "records/stat_log.h"
#include "records/uni_glo.h"
#include "util/text.h"

namespace cardvale {

namespace {

// The pause after a damaged protected file, so the message is not missed.
constexpr int kDamagedPauseMs = 2000;

class HostMessages : public MessageSink {
  public:
    explicit HostMessages(Host& host) : host_(host) {}
    void showInfo(std::string_view text) override { host_.showInfo(text); }

  private:
    Host& host_;
};

std::string CurrentPlayer(const Context& ctx) {
    return ctx.slots.read(slot::PlayerName, 30);
}

std::filesystem::path SettingsFile(const Context& ctx) {
    return RecordPath(ctx.paths.dataDir, ctx.slots.read(slot::SettingsFile, 20));
}

LogEntry LogEntryOf(const Context& ctx, const GameResult& result) {
    LogEntry e;
    e.date = DateText(result.end);
    e.timeOfDay = TimeOfDayText(result.end, result.timeSeparator);
    e.seconds = result.seconds;
    e.gameId = result.variant.id;
    e.variantName = result.variant.name;
    e.player = CurrentPlayer(ctx);
    e.won = result.won;
    e.scoringCode = ctx.slots.read(slot::ScoringMode, 2);
    e.score = ctx.slots.readNumber(slot::Score, 6);
    e.gameNumber = ctx.slots.read(slot::GameNumber, 15);
    return e;
}

HiScoreDefaults VariantDefaults(const GameResult& result) {
    HiScoreDefaults defaults;
    defaults.rule = VariantDefaultRule(result.variant.maxScore, result.variant.cardCount);
    defaults.now = result.end;
    defaults.timeSeparator = result.timeSeparator;
    return defaults;
}

void RecordMultiPlayer(Context& ctx, const GameResult& result, MessageSink* sink) {
    const std::filesystem::path settingsFile = SettingsFile(ctx);
    MultiPlayerSettings settings = ReadMultiPlayerSettings(settingsFile);
    if (RecordMultiPlayerGame(settings, CurrentPlayer(ctx), result.won,
                              ctx.slots.readNumber(slot::Score, 6), result.seconds))
        WriteMultiPlayerSettings(settingsFile, settings, sink);
}

}  // namespace

bool GameIsRecorded(const Context& ctx) {
    return ctx.state(gs::StatisticsDisabled) == 0 && ctx.state(gs::NewGameMark) != 0;
}

RecordOutcome RecordGameResult(Context& ctx, const GameResult& result) {
    RecordOutcome outcome;
    // A run without a data folder (a test, the command-line tool without --data) keeps no
    // records; writing them beside the working directory would scatter players' files.
    if (!GameIsRecorded(ctx) || ctx.paths.dataDir.empty()) return outcome;
    outcome.recorded = true;
    HostMessages messages(*ctx.host);
    const std::filesystem::path& folder = ctx.paths.dataDir;
    const std::string player = CurrentPlayer(ctx);
    const long long score = ctx.slots.readNumber(slot::Score, 6);
    const std::string scoringCode = ctx.slots.read(slot::ScoringMode, 2);
    EnsureRecordFiles(folder, player, &messages);

    // Step 1. The log line and step 2, the progress record.
    const LogEntry entry = LogEntryOf(ctx, result);
    AppendLogRecord(RecordPath(folder, record_file::kLog), entry, &messages);
    AppendProgressRecord(
        ProgressFilePath(folder, player),
        ProgressRecord{result.variant.id, result.end.year % 100, result.end.month, result.won},
        &messages);

    // Step 3. STAT.DAT and the session counters.
    UpdateGameStatistics(RecordPath(folder, record_file::kStat), result.variant.id, player,
                         result.won, score, ctx.slots, &messages);

    // Step 4. The published single-game counters count only games dealt from a random number.
    if (ctx.state(gs::RandomNumberDeal) == 1) {
        const ProtectedStatus status = UpdateSingleGameCounters(
            RecordPath(folder, record_file::kSingleGame), result.variant.id, player,
            result.won ? CounterChange::Won : CounterChange::Lost, ctx.random, &messages);
        outcome.singleGameDamaged = status == ProtectedStatus::Damaged;
        if (outcome.singleGameDamaged) ctx.host->wait(kDamagedPauseMs, false);
    }

    // Step 5. The hi-score table, then the overall score, whether or not the score entered.
    HiScoreEntry hiScore{score,  result.seconds,   entry.date, entry.timeOfDay,
                         player, entry.gameNumber, result.won};
    outcome.hiScoreRank =
        EnterHiScore(RecordPath(folder, record_file::kHiScores), result.variant.id, scoringCode,
                     hiScore, VariantDefaults(result), &messages);
    outcome.congratulate =
        outcome.hiScoreRank >= 0 && ctx.slots.read(slot::ConfirmEnterHiScores, 1) != "N";
    const ProtectedStatus overall =
        UpdateOverallScore(RecordPath(folder, record_file::kOverall), result.variant.id, player,
                           false, result.seconds, score, ctx.random, &messages);
    outcome.overallDamaged = overall == ProtectedStatus::Damaged;
    if (outcome.overallDamaged) ctx.host->wait(kDamagedPauseMs, false);

    // Step 6. The multi-player totals of the player whose turn it was.
    if (ctx.state(gs::MultiPlayerTurn) > 0) RecordMultiPlayer(ctx, result, &messages);
    ctx.host->gameRecorded(result.variant.id, result.won);
    return outcome;
}

int RecordSeriesResult(Context& ctx, const GameResult& result) {
    if (ctx.state(gs::SeriesInProgress) <= 0) return 0;
    HostMessages messages(*ctx.host);
    const int played =
        RecordSeriesGame(RecordPath(ctx.paths.dataDir, record_file::kSeriesRun), result.variant,
                         result.won, result.seconds, ctx.slots.readNumber(slot::Score, 6),
                         ctx.slots.read(slot::ScoringMode, 2), &messages);
    if (played > 0) ctx.game.set(gs::SeriesInProgress, played);
    return played;
}

int BeginSeries(Context& ctx, int number, bool randomOrder) {
    const std::filesystem::path& folder = ctx.paths.dataDir;
    const std::optional<SeriesDefinition> series =
        FindSeries(RecordPath(folder, record_file::kSeries), number);
    if (!series) return -1;
    HostMessages messages(*ctx.host);
    const int first = StartSeries(RecordPath(folder, record_file::kSeriesRun), *series,
                                  CurrentPlayer(ctx), randomOrder, ctx.random, &messages);
    if (first >= 0) ctx.game.set(gs::SeriesInProgress, 1);
    return first;
}

int FinishSeries(Context& ctx, const RecordTime& now, char timeSeparator) {
    const std::filesystem::path& folder = ctx.paths.dataDir;
    HostMessages messages(*ctx.host);
    EnsureRecordFiles(folder, CurrentPlayer(ctx), &messages);
    const std::optional<int> rank = EndSeries(
        RecordPath(folder, record_file::kSeriesRun), RecordPath(folder, record_file::kSeriesScores),
        now, timeSeparator, ctx.state(gs::StatisticsDisabled) == 0, &messages);
    ctx.game.set(gs::SeriesInProgress, 0);
    return rank.value_or(-1);
}

void MakePlayerCurrent(Context& ctx, std::string_view player) {
    ctx.slots.resetSessionCounters();
    ctx.slots.write(slot::PlayerName, 30, TrimTrailing(player));
    WritePref(ctx, kPreferenceSection, "UserDefault", TrimTrailing(player));
}

std::optional<Turn> TakeNextTurn(Context& ctx) {
    const MultiPlayerSettings settings = ReadMultiPlayerSettings(SettingsFile(ctx));
    std::optional<Turn> turn = NextTurnPlayer(settings, ctx.game);
    if (!turn) return turn;
    if (CurrentPlayer(ctx) != turn->player) ctx.slots.resetSessionCounters();
    ctx.slots.write(slot::PlayerName, 30, turn->player);
    ctx.host->showInfo("Now play: " + turn->player);
    return turn;
}

}  // namespace cardvale
