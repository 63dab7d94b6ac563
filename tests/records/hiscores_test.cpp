// Hi-score tables: where a score enters, the invented tables, clearing and the old format.

#include "records/hiscores.h"

#include <gtest/gtest.h>

#include "records/clearing.h"
#include "records/overall.h"
#include "records/record_files.h"
#include "tests/records/records_fixture.h"
#include "util/sectioned_file.h"

namespace cardvale {
namespace {

using testing::ExpectedBytes;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;

HiScoreEntry Entry(long long score, long long seconds, std::string player, bool won = true) {
    return HiScoreEntry{score, seconds, "20240301", "10:00:00", std::move(player), "77", won};
}

class HiScores : public ::testing::Test {
  protected:
    HiScores() {
        WriteBytes(file_, VersionSectionText());
        defaults_.rule = VariantDefaultRule(52, 52);
        defaults_.now = {2024, 3, 1, 9, 30, 0};
    }
    int enter(const HiScoreEntry& entry, int variant = 1) {
        return EnterHiScore(file_, variant, "01", entry, defaults_, &sink_);
    }
    HiScoreTable table(int variant = 1, std::string_view code = "01") {
        return ReadHiScoreTable(file_, variant, code, defaults_).table;
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "Stat_scr.dat";
    HiScoreDefaults defaults_;
    RecordingSink sink_;
};

TEST_F(HiScores, AnEqualScoreGoesAboveALongerTimeAndBelowAnEqualOrShorterOne) {
    // The invented table has 18 at rank 5 in 90 seconds.
    ASSERT_EQ(RecordScore(table()[4]), 18);
    ASSERT_EQ(RecordSeconds(table()[4]), 90);
    EXPECT_EQ(enter(Entry(18, 89, "Quick")), 4);
    EXPECT_EQ(enter(Entry(18, 89, "Same time")), 5);
    EXPECT_EQ(enter(Entry(18, 200, "Slow")), 7);
    const HiScoreTable t = table();
    EXPECT_EQ(RecordPlayer(t[4]), "Quick");
    EXPECT_EQ(RecordPlayer(t[5]), "Same time");
    EXPECT_EQ(RecordPlayer(t[6]), "* Elena");
    EXPECT_EQ(RecordPlayer(t[7]), "Slow");
    EXPECT_EQ(RecordPlayer(t[19]), "* Rosa");  // three pushed out at the bottom
    for (const std::string& record : t) EXPECT_EQ(record.size(), 85u);
}

TEST_F(HiScores, ALostGameEntersAsLostAndALowScoreStaysOut) {
    EXPECT_EQ(enter(Entry(500, 999, "Ann", false)), 0);
    EXPECT_EQ(ParseHiScoreRecord(table()[0]).won, false);
    EXPECT_EQ(table()[0].substr(79), "Lost x");
    EXPECT_EQ(enter(Entry(1, 5, "Bob")), -1);
    EXPECT_EQ(enter(Entry(0, 1, "Cy")), -1);
}

TEST_F(HiScores, UnreadableRanksKeepTheirPlace) {
    HiScoreTable t(kHiScoreRanks, EmptyHiScoreRecord());
    t[0] = FormatHiScoreRecord(Entry(50, 10, "A"));
    t[1] = "0x0040 000010" + t[0].substr(13);
    t[2] = FormatHiScoreRecord(Entry(30, 10, "C"));
    EXPECT_EQ(HiScoreInsertionRank(t, 45, 10), 2);
    t[2] = "000030 00?010" + t[0].substr(13);
    EXPECT_EQ(HiScoreInsertionRank(t, 30, 5), 3);  // an empty rank counts as -999999
}

TEST(DefaultHiScores, ScoresFollowTheMaximumScoreAndTheCards) {
    struct Case {
        int maxScore;
        int cards;
        std::array<long long, 4> firstFour;
        long long rank13;
        long long rank14;
    };
    const Case cases[] = {
        {-1, 104, {104, 98, 92, 86}, 32, 27},  // steps of 6, then 5
        {60, 104, {30, 27, 24, 21}, 1, 1},     // C becomes 52, d = 30: steps of 3, never below 1
        {40, 52, {20, 18, 16, 14}, 1, 1},      // d = 20: steps of 2
        {-1, 52, {52, 49, 46, 43}, 16, 14},    // steps of 3, then 2
        {100, 52, {52, 49, 46, 43}, 16, 14},   // a maximum of 92 or more keeps d = 52
    };
    for (const Case& c : cases) {
        const auto scores = DefaultScores(VariantDefaultRule(c.maxScore, c.cards));
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(scores[i], c.firstFour[i]) << c.maxScore;
        EXPECT_EQ(scores[12], c.rank13) << c.maxScore;
        EXPECT_EQ(scores[13], c.rank14) << c.maxScore;
        EXPECT_GE(scores[19], 1);
    }
    const auto series = DefaultScores(SeriesDefaultRule(4));
    EXPECT_EQ(series[0], 208);
    EXPECT_EQ(series[1], 188);
    EXPECT_EQ(series[12], 1);
    const auto longSeries = DefaultScores(SeriesDefaultRule(20));
    EXPECT_EQ(longSeries[12], 800);
    EXPECT_EQ(longSeries[13], 795);
}

TEST_F(HiScores, InventedTablesAreWrittenOnlyWhileAllowed) {
    defaults_.allowed = false;
    EXPECT_FALSE(ReadHiScoreTable(file_, 1, "01", defaults_).defaultsCreated);
    EXPECT_EQ(ReadBytes(file_), VersionSectionText());
    defaults_.allowed = true;
    const HiScoreRead read = ReadHiScoreTable(file_, 1, "01", defaults_);
    EXPECT_TRUE(read.defaultsCreated);
    EXPECT_EQ(read.table[0],
              "000026 000130 20240301 09:30:00 * Alice                        000000000000000 "
              "Won  x");
    EXPECT_FALSE(ReadHiScoreTable(file_, 1, "01", defaults_).defaultsCreated);
}

TEST_F(HiScores, TablesOfTwoScoringCodesShareASectionWithoutHarm) {
    defaults_.allowed = false;
    enter(Entry(300, 10, "Ann"));
    const HiScoreTable standard = table();
    EXPECT_EQ(EnterHiScore(file_, 1, "02", Entry(7, 10, "Bob"), defaults_), 0);
    EXPECT_EQ(table(1, "01"), standard);
    EXPECT_EQ(RecordPlayer(table(1, "02")[0]), "Bob");
    EXPECT_EQ(EnterHiScore(file_, 1, "02", Entry(8, 10, "Cy"), defaults_), 0);
    EXPECT_EQ(table(1, "01"), standard);
    EXPECT_EQ(ReadSectionKeys(file_, "0001").size(), 40u);
}

TEST_F(HiScores, ClearingAllScoresStopsTheInventedTables) {
    enter(Entry(300, 10, "Ann"));
    std::mt19937 random(1);
    ClearHiScores(folder_.path(), ClearScope{}, "01", {1}, random);
    EXPECT_EQ(ReadBytes(file_), "[Version]\r\nVersion=0300\r\n\r\n[Clear scores]\r\nCleared=Y\r\n");
    const HiScoreRead read = ReadHiScoreTable(file_, 1, "01", defaults_);
    EXPECT_FALSE(read.defaultsCreated);
    EXPECT_EQ(read.table, HiScoreTable(kHiScoreRanks, EmptyHiScoreRecord()));
}

TEST_F(HiScores, RemovingTheOnlyNamedRecordLeavesTwentyEmptyRanks) {
    defaults_.allowed = false;
    enter(Entry(300, 10, "Ann"));
    EXPECT_EQ(RemoveHiScoreRecords(file_, 1, "01", "Ann"), std::vector<std::string>{"Ann"});
    EXPECT_EQ(ReadSectionValues(file_, "0001", HiScoreKeys("01"), {}).values,
              HiScoreTable(kHiScoreRanks, EmptyHiScoreRecord()));
    EXPECT_TRUE(RemoveHiScoreRecords(file_, 1, "01", "Ann").empty());
}

TEST_F(HiScores, RemovingAPlayersRecordsClosesTheGapsAndKeepsOthers) {
    enter(Entry(300, 10, "Ann"));
    enter(Entry(200, 10, "Bob"));
    enter(Entry(100, 10, "Ann"));
    EXPECT_EQ(RemoveHiScoreRecords(file_, 1, "01", "Ann"), std::vector<std::string>{"Ann"});
    const HiScoreTable t = table();
    EXPECT_EQ(RecordPlayer(t[0]), "Bob");
    EXPECT_EQ(RecordPlayer(t[1]), "* Alice");
    EXPECT_EQ(t[18], EmptyHiScoreRecord());
    EXPECT_EQ(t[19], EmptyHiScoreRecord());
}

TEST_F(HiScores, AnOldFileIsUpgradedToTheCurrentRecordWidth) {
    TempFolder folder;
    const auto path = folder / "Stat_scr.dat";
    WriteBytes(path, ExpectedBytes("upgrade/Stat_scr.dat"));
    EXPECT_EQ(UpgradeHiScoreFile(path), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(path), ExpectedBytes("upgrade/Stat_scr_expected.dat"));
    EXPECT_EQ(UpgradeHiScoreFile(path), FileStatus::Ok);  // current now: left alone
    EXPECT_EQ(ReadBytes(path), ExpectedBytes("upgrade/Stat_scr_expected.dat"));
    EXPECT_EQ(UpgradeHiScoreFile(folder / "none.dat"), FileStatus::FileMissing);
}

}  // namespace
}  // namespace cardvale
