// Recording a finished game: every file the end of a game writes, byte for byte, and the
// conditions under which nothing is written.

#include "records/recording.h"

#include <gtest/gtest.h>

#include "records/overall.h"
#include "records/record_files.h"
#include "records/stat_file.h"
#include "records/uni_glo.h"
#include "tests/records/records_fixture.h"

namespace cardvale {
namespace {

using testing::ExpectedBytes;
using testing::ReadBytes;
using testing::RecordsTest;

class Recording : public RecordsTest {
  protected:
    RecordOutcome record(bool won, long long score, long long seconds, RecordTime end) {
        setScore(score);
        return RecordGameResult(ctx_, GameResult{won, seconds, end, ':', FreeCell()});
    }
    RecordOutcome recordWin() { return record(true, 52, 125, {2024, 3, 5, 14, 7, 9}); }
    RecordOutcome recordLoss() {
        ctx_.slots.write(slot::GameNumber, 15, "42");
        return record(false, 7, 300, {2024, 3, 6, 9, 0, 0});
    }

    void expectFilesLike(std::string_view dataFolder, std::initializer_list<const char*> names) {
        for (const char* name : names)
            EXPECT_EQ(ReadBytes(file(name)), ExpectedBytes(std::string(dataFolder) + "/" + name))
                << name;
    }
};

// Without a data folder nothing is written, not even beside the working directory.
TEST_F(Recording, NoDataFolderKeepsNoRecords) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    ctx_.paths.dataDir.clear();
    const RecordOutcome outcome = recordWin();
    std::filesystem::current_path(before);
    EXPECT_FALSE(outcome.recorded);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(Recording, OneWonGameWritesEveryFileInItsFormat) {
    const RecordOutcome outcome = recordWin();

    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.hiScoreRank, 0);
    EXPECT_TRUE(outcome.congratulate);
    expectFilesLike("one_game", {"STAT.DAT", "Stat_log.dat", "Stat_prg_Ann.dat", "Stat_scr.dat",
                                 "Series_scr.dat"});
    EXPECT_EQ(ctx_.slots.read(slot::SessionWon, 4), "0001");
    EXPECT_EQ(ctx_.slots.read(slot::SessionLost, 4), "0000");
    const auto counters = ReadSingleGameCounters(file("Stat_uni.dat"), 1, "Ann");
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->won, 1);
    EXPECT_EQ(counters->lost, 0);
    const OverallDetails overall = ReadOverallDetails(file("Stat_glo.dat"), "Ann", {FreeCell()});
    ASSERT_EQ(overall.rows.size(), 1u);
    EXPECT_EQ(overall.rows[0].score, 52);
    EXPECT_EQ(overall.rows[0].seconds, 125);
    EXPECT_TRUE(overall.rows[0].atMaximum);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Recording, ASecondGameChangesTheRecordsInPlaceAndAppends) {
    recordWin();
    const RecordOutcome outcome = recordLoss();

    EXPECT_EQ(outcome.hiScoreRank, 11);
    expectFilesLike("two_games", {"STAT.DAT", "Stat_log.dat", "Stat_prg_Ann.dat", "Stat_scr.dat"});
    EXPECT_EQ(ctx_.slots.read(slot::SessionLost, 4), "0001");
    EXPECT_EQ(ReadSingleGameCounters(file("Stat_uni.dat"), 1, "Ann")->lost, 1);
}

TEST_F(Recording, TwoWinsThenALossLeaveTheStreaks) {
    recordWin();
    recordWin();
    recordLoss();
    const StatRecord r = ReadGameStatistics(file("STAT.DAT"), 1, "Ann", ctx_.slots).record;
    EXPECT_EQ(r, (StatRecord{2, 1, 2, 1, 0, 1, 52 + 52 + 7}));
}

TEST_F(Recording, NothingIsRecordedForADemoGameOrWithStatisticsOff) {
    ctx_.game.set(gs::NewGameMark, 0);  // only the demo moved
    EXPECT_FALSE(recordWin().recorded);
    ctx_.game.set(gs::NewGameMark, -1);  // a fresh deal abandoned at once counts
    ctx_.game.set(gs::StatisticsDisabled, 1);
    EXPECT_FALSE(recordWin().recorded);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));

    ctx_.game.set(gs::StatisticsDisabled, 0);
    EXPECT_TRUE(record(false, 0, 3, {2024, 1, 1, 0, 0, 0}).recorded);
    EXPECT_EQ(ReadGameStatistics(file("STAT.DAT"), 1, "Ann", ctx_.slots).record.lost, 1);
}

TEST_F(Recording, SingleGameCountersCountOnlyRandomDealsOfBuiltInVariants) {
    ctx_.game.set(gs::RandomNumberDeal, 0);
    recordWin();
    EXPECT_FALSE(std::filesystem::exists(file("Stat_uni.dat")));

    ctx_.game.set(gs::RandomNumberDeal, 1);
    setScore(3);
    RecordGameResult(ctx_, GameResult{true, 10, {2024, 1, 1}, ':', {8001, "Mine", -1, 52}});
    EXPECT_FALSE(std::filesystem::exists(file("Stat_uni.dat")));
}

TEST_F(Recording, AHandEditedSingleGameCounterDeletesTheFileWithAMessage) {
    recordWin();
    // Change one stored character of the won count of the variant.
    std::string uni = ReadBytes(file("Stat_uni.dat"));
    const std::size_t value = uni.find("GW-0001=") + 8;
    uni[value + 2] = static_cast<char>(uni[value + 2] + 1);
    testing::WriteBytes(file("Stat_uni.dat"), uni);

    const RecordOutcome outcome = recordLoss();
    EXPECT_TRUE(outcome.singleGameDamaged);
    EXPECT_FALSE(std::filesystem::exists(file("Stat_uni.dat")));
    EXPECT_EQ(host_.messages, std::vector<std::string>{std::string(kSingleGameDamagedMessage)});
    EXPECT_EQ(host_.waits, std::vector<int>{2000});
    // The other records went on as usual.
    EXPECT_EQ(ReadGameStatistics(file("STAT.DAT"), 1, "Ann", ctx_.slots).record.lost, 1);
}

TEST_F(Recording, MultiPlayerTotalsFollowThePlayerWhoseTurnItWas) {
    const std::filesystem::path cfg = file("Cfg.dat");
    StartMultiPlayer(cfg, 2, {"Bob", "Ann", ""}, false, ctx_.game);
    recordWin();
    recordLoss();
    const MultiPlayerSettings settings = ReadMultiPlayerSettings(cfg);
    EXPECT_EQ(settings.totals[1], (MultiPlayerTotals{59, 2, 1, 425}));
    EXPECT_EQ(settings.totals[0], MultiPlayerTotals{});
}

TEST_F(Recording, TheProgressFileIsRebuiltFromTheLogWhenMissing) {
    testing::CopyData("rebuild", folder_.path());
    std::filesystem::remove(file("Stat_prg_Ann.dat"));
    EnsureRecordFiles(folder_.path(), "Ann");
    EXPECT_EQ(ReadBytes(file("Stat_prg_Ann.dat")), ExpectedBytes("rebuild/Stat_prg_Ann.dat"));
    for (const char* name : {"STAT.DAT", "Stat_scr.dat", "Series_scr.dat"})
        EXPECT_EQ(ReadBytes(file(name)), "[Version]\r\nVersion=0300\r\n") << name;
    EXPECT_EQ(ReadBytes(file("Stat_glo.dat")), "[Version]\r\nVOvS=0300\r\n");

    // An existing file, even an empty one, is left alone; a name in another case is the same file.
    testing::WriteBytes(file("Stat_prg_Ann.dat"), "");
    std::filesystem::rename(file("STAT.DAT"), file("stat.dat"));
    EnsureRecordFiles(folder_.path(), "Ann");
    EXPECT_EQ(ReadBytes(file("Stat_prg_Ann.dat")), "");
    EXPECT_FALSE(std::filesystem::exists(file("STAT.DAT")));
}

}  // namespace
}  // namespace cardvale
