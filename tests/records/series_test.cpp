// Series: the player's series file, the series in progress and its total in the series
// hi-scores.

#include "records/series.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "records/record_files.h"
#include "records/recording.h"
#include "tests/records/records_fixture.h"
#include "util/sectioned_file.h"

namespace cardvale {
namespace {

using testing::ExpectedBytes;
using testing::ReadBytes;
using testing::RecordsData;
using testing::TempFolder;
using testing::WriteBytes;

TEST(UserSeries, TheHandWrittenFileReadsAndWritesBack) {
    const std::vector<SeriesDefinition> series =
        ParseUserSeries(ExpectedBytes("series/Series.dat"));
    EXPECT_EQ(series, (std::vector<SeriesDefinition>{{5000, "Morning", {1, 13, 245}},
                                                     {5002, "Long evening", {8123, 0}}}));
    EXPECT_EQ(FormatUserSeries(series), ExpectedBytes("series/Series.dat"));
    EXPECT_EQ(SeriesName(RecordsData("series/Series.dat"), 5002), "Long evening");
    EXPECT_EQ(SeriesName(RecordsData("series/Series.dat"), 4), "Napoleon's games");
    EXPECT_EQ(SeriesName(RecordsData("series/Series.dat"), 5001), "");
}

TEST(UserSeries, ADeletedNumberIsTheNextOneGiven) {
    TempFolder folder;
    const auto file = folder / "Series.dat";
    WriteBytes(file, ExpectedBytes("series/Series.dat"));
    EXPECT_EQ(DeleteUserSeries(file, 5000), FileStatus::Ok);
    EXPECT_EQ(ReadBytes(file), ExpectedBytes("series/Series_after_delete.dat"));
    EXPECT_EQ(SaveUserSeries(file, {0, "Quick", {5}}), 5000);
    EXPECT_EQ(ReadBytes(file), ExpectedBytes("series/Series_after_add.dat"));
    EXPECT_EQ(SaveUserSeries(file, {0, "Third", {7}}), 5001);
    // An edited series keeps its number and place.
    EXPECT_EQ(SaveUserSeries(file, {5002, "Late evening", {1}}), 5002);
    EXPECT_EQ(ReadUserSeries(file)[0], (SeriesDefinition{5002, "Late evening", {1}}));

    TempFolder empty;
    EXPECT_EQ(SaveUserSeries(empty / "Series.dat", {0, "First", {1, 2}}), 5000);
    EXPECT_EQ(ReadBytes(empty / "Series.dat").substr(0, 10), "[R-0530]\r\n");
}

TEST(UserSeries, ADefinitionIsCheckedBeforeSaving) {
    const std::vector<SeriesDefinition> series = {{5000, "Morning", {1}}, {5001, "Noon", {2}}};
    EXPECT_EQ(CheckSeriesDefinition(series, 0, "  ", {1}), "Please enter at least 1 character.");
    EXPECT_EQ(CheckSeriesDefinition(series, 0, "Evening", {}), "You haven't selected any game.");
    EXPECT_EQ(CheckSeriesDefinition(series, 0, "MORNING", {1}), "This Series name already exists.");
    EXPECT_EQ(CheckSeriesDefinition(series, 5000, "MORNING", {1}), "");
    EXPECT_EQ(CheckSeriesDefinition(series, 5001, "Morning", {1}),
              "This Series name already exists.");
}

class SeriesRunTest : public testing::RecordsTest {
  protected:
    SeriesRunTest() { EnsureRecordFiles(folder_.path(), "Ann"); }

    void play(const VariantInfo& variant, bool won, long long seconds, long long score) {
        setScore(score);
        RecordSeriesResult(ctx_, GameResult{won, seconds, {2024, 5, 1}, ':', variant});
    }
    HiScoreEntry seriesScore(int number, int rank) {
        const std::string record = ReadSectionValue(file("Series_scr.dat"), HiScoreSection(number),
                                                    HiScoreKey("01", rank + 1), "")
                                       .value;
        return ParseHiScoreRecord(record);
    }
};

TEST_F(SeriesRunTest, TheRunFileRecordsEachGame) {
    EXPECT_EQ(BeginSeries(ctx_, 6, false), 1);
    EXPECT_EQ(ctx_.state(gs::SeriesInProgress), 1);
    EXPECT_EQ(CurrentSeriesNumber(file("Series_e01.dat")), 6);
    play(FreeCell(), true, 125, 52);
    EXPECT_EQ(ReadBytes(file("Series_e01.dat")), ExpectedBytes("series/Series_e01.dat"));
    EXPECT_EQ(ctx_.state(gs::SeriesInProgress), 2);

    const SeriesRun run = *ReadSeriesRun(file("Series_e01.dat"));
    EXPECT_EQ(NextSeriesGame(run, false), 28);
    EXPECT_EQ(NextSeriesGame(run, true), 30);
    EXPECT_EQ(FormatSeriesRun(ParseSeriesRun(ExpectedBytes("series/Series_e01.dat"))),
              ExpectedBytes("series/Series_e01.dat"));
}

TEST_F(SeriesRunTest, AFinishedSeriesEntersTheSumOfItsGames) {
    // "Adding games": 159, 8, 5 and 127, every game won at its maximum.
    BeginSeries(ctx_, 1, false);
    for (int id : {159, 8, 5, 127}) play({id, "", 52, 52}, true, 100 + id, 52);
    const SeriesRun run = *ReadSeriesRun(file("Series_e01.dat"));
    EXPECT_EQ(NextSeriesGame(run, false), -1);
    EXPECT_EQ(FinishSeries(ctx_, {2024, 5, 2, 20, 0, 0}), 0);

    const HiScoreEntry entry = seriesScore(1, 0);
    EXPECT_EQ(entry.score, 208);
    EXPECT_EQ(entry.seconds, 400 + 159 + 8 + 5 + 127);
    EXPECT_EQ(entry.player, "Ann");
    EXPECT_EQ(entry.gameNumber, "Y");
    EXPECT_TRUE(entry.won);
    EXPECT_EQ(seriesScore(1, 1).player, "* Tessa");  // the invented table of 4 games: 208, 188, ...
    EXPECT_EQ(seriesScore(1, 1).score, 208);
    EXPECT_EQ(seriesScore(1, 2).score, 188);
    EXPECT_FALSE(std::filesystem::exists(file("Series_e01.dat")));
    EXPECT_EQ(ctx_.state(gs::SeriesInProgress), 0);
    EXPECT_EQ(CurrentSeriesNumber(file("Series_e01.dat")), -1);
}

TEST_F(SeriesRunTest, QuittingEarlyEntersTheGamesRecordedSoFar) {
    // "Memory games" has 5 games; two are played, one of them lost and below its maximum.
    BeginSeries(ctx_, 2, false);
    play({201, "", 52, 52}, true, 60, 52);
    play({204, "", 52, 52}, false, 90, 11);
    EXPECT_EQ(ReadSeriesRun(file("Series_e01.dat"))->played, 3);
    FinishSeries(ctx_, {2024, 5, 2});
    bool found = false;
    for (int rank = 0; rank < kHiScoreRanks; ++rank) {
        const HiScoreEntry e = seriesScore(2, rank);
        if (e.player != "Ann") continue;
        found = true;
        EXPECT_EQ(e.score, 63);
        EXPECT_EQ(e.seconds, 150);
        EXPECT_FALSE(e.won);
        EXPECT_EQ(e.gameNumber, "N");
    }
    EXPECT_TRUE(found);
}

TEST_F(SeriesRunTest, UnreadableNumbersCountAsZero) {
    WriteBytes(
        file("Series_e01.dat"),
        "[Series]\r\nNumber=5000\r\nPlayer=Ann\r\nNumGames=002\r\nPlayed=x1\r\n\r\n[Games]\r\n"
        "001=0013\r\n002=abcd\r\n\r\n[Scores]\r\n001=0000x1 Won  01 5x     N\r\n002=\r\n");
    const SeriesRun run = *ReadSeriesRun(file("Series_e01.dat"));
    EXPECT_EQ(run.played, 0);
    EXPECT_EQ(run.gameIds, (std::vector<int>{13, -1}));
    EXPECT_EQ(SumSeriesRun(run).score, 0);
    EXPECT_EQ(SumSeriesRun(run).seconds, 0);
    EXPECT_EQ(NextSeriesGame(run, true), 13);
    EXPECT_EQ(NextSeriesGame(run, false), -1);
}

TEST_F(SeriesRunTest, NoSeriesFileRecordsNothing) {
    ctx_.game.set(gs::SeriesInProgress, 3);
    play(FreeCell(), true, 10, 10);
    EXPECT_FALSE(std::filesystem::exists(file("Series_e01.dat")));
    EXPECT_EQ(FinishSeries(ctx_, {2024, 1, 1}), -1);
}

TEST(SeriesOrder, ARandomOrderPlaysEveryGameOnce) {
    std::mt19937 random(5);
    const SeriesDefinition& series = BuiltInSeries()[7];
    std::vector<int> order = SeriesPlayingOrder(series, true, random);
    EXPECT_NE(order, series.gameIds);
    std::sort(order.begin(), order.end());
    std::vector<int> expected = series.gameIds;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(SeriesPlayingOrder(series, false, random), series.gameIds);
}

}  // namespace
}  // namespace cardvale
