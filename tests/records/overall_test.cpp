// The overall score: only the best game of each variant counts, hand edits are caught, and
// players are ranked by score, then time.

#include "records/overall.h"

#include <gtest/gtest.h>

#include "records/clearing.h"
#include "records/hiscores.h"
#include "records/record_files.h"
#include "tests/records/records_fixture.h"
#include "util/sectioned_file.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::RecordingSink;
using testing::TempFolder;
using testing::WriteBytes;

const std::vector<VariantInfo> kVariants = {
    {1, "FreeCell", 52, 52}, {13, "Spider", -1, 104}, {8123, "My own game", 52, 52}};

class Overall : public ::testing::Test {
  protected:
    ProtectedStatus update(int gameId, long long seconds, long long score,
                           std::string_view player = "Ann") {
        return UpdateOverallScore(file_, gameId, player, false, seconds, score, random_, &sink_);
    }
    OverallDetails details(std::string_view player = "Ann") {
        return ReadOverallDetails(file_, player, kVariants, &sink_);
    }
    const OverallDetail& row(const OverallDetails& d, std::string_view name) {
        for (const OverallDetail& r : d.rows)
            if (r.variant.name == name) return r;
        static const OverallDetail none;
        return none;
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "Stat_glo.dat";
    std::mt19937 random_{11};
    RecordingSink sink_;
};

TEST_F(Overall, OnlyTheBestGameOfAVariantCounts) {
    EXPECT_EQ(update(1, 300, 80), ProtectedStatus::Updated);
    EXPECT_EQ(update(1, 250, 95), ProtectedStatus::Updated);
    EXPECT_EQ(update(1, 100, 60), ProtectedStatus::Skipped);
    EXPECT_EQ(update(13, 500, 40), ProtectedStatus::Updated);
    const OverallDetails d = details();
    EXPECT_EQ(d.totalScore, 95 + 40);
    EXPECT_EQ(d.totalSeconds, 250 + 500);
    EXPECT_EQ(row(d, "FreeCell").score, 95);
    EXPECT_TRUE(row(d, "FreeCell").atMaximum);
    EXPECT_FALSE(row(d, "Spider").atMaximum);  // 40 of 4 x 104
    const OverallRanking ranking = ReadOverallScores(file_, {1, 13}, &sink_);
    ASSERT_EQ(ranking.players.size(), 1u);
    EXPECT_EQ(ranking.players[0].score, 135);
    EXPECT_EQ(ranking.players[0].storedScore, 135);
    EXPECT_EQ(ranking.players[0].storedSeconds, 750);
}

TEST_F(Overall, AnEqualBestInLessTimeLowersTheTime) {
    update(1, 300, 80);
    EXPECT_EQ(update(1, 300, 80), ProtectedStatus::Skipped);
    EXPECT_EQ(update(1, 200, 80), ProtectedStatus::Updated);
    EXPECT_EQ(details().totalSeconds, 200);
}

TEST_F(Overall, ZeroNegativeAndCustomizedScoresNeverCount) {
    EXPECT_EQ(update(1, 10, 0), ProtectedStatus::Skipped);
    EXPECT_EQ(update(1, 10, -5), ProtectedStatus::Skipped);
    EXPECT_EQ(update(8123, 10, 50), ProtectedStatus::Skipped);
    EXPECT_EQ(details().totalScore, 0);
    EXPECT_EQ(details().rows.size(), 2u);  // the customized variant is not listed
}

TEST_F(Overall, RemovingAPlayersHiScoresTakesTheVariantOut) {
    WriteBytes(folder_ / "Stat_scr.dat", VersionSectionText());
    HiScoreDefaults defaults;
    defaults.allowed = false;
    const HiScoreEntry entry{90, 100, "20240101", "10:00:00", "ann", "5", true};
    EnterHiScore(folder_ / "Stat_scr.dat", 1, "01", entry, defaults);
    update(1, 100, 90);  // the overall score knows her as "Ann"
    update(13, 100, 30);
    ClearHiScores(folder_.path(), ClearScope{1, "ann"}, "01", {1, 13}, random_);
    const OverallDetails d = details();
    EXPECT_EQ(d.totalScore, 30);
    EXPECT_EQ(row(d, "FreeCell").score, 0);
    EXPECT_EQ(ReadSectionNames(file_), (std::vector<std::string>{"Version", "Ann"}));
}

TEST_F(Overall, AHandEditedValueDeletesTheFileAtTheNextUpdate) {
    for (const char* key : {"GS-0001=", "T02=", "T03="}) {
        update(1, 300, 80);
        update(13, 300, 20);
        std::string bytes = ReadBytes(file_);
        const std::size_t at = bytes.find(key) + std::string_view(key).size() + 5;
        bytes[at] = bytes[at] == 'z' ? 'y' : 'z';
        WriteBytes(file_, bytes);
        sink_.messages.clear();
        EXPECT_EQ(update(1, 100, 99), ProtectedStatus::Damaged) << key;
        EXPECT_FALSE(std::filesystem::exists(file_)) << key;
        EXPECT_EQ(sink_.messages, std::vector<std::string>{std::string(kOverallDamagedMessage)});
    }
    update(1, 100, 99);  // and the next one starts from zero
    EXPECT_EQ(details().totalScore, 99);
}

TEST_F(Overall, PlayersRankByScoreThenTimeThenFileOrder) {
    update(1, 500, 50, "Ann");
    update(1, 400, 50, "Bob");
    update(1, 400, 50, "Cy");
    update(1, 900, 70, "Dee");
    update(1, 1, 0, "Eve");
    const OverallRanking ranking = ReadOverallScores(file_, {1, 13}, &sink_);
    std::vector<std::string> order;
    for (const OverallStanding& s : ranking.players) order.push_back(s.player);
    EXPECT_EQ(order, (std::vector<std::string>{"Dee", "Bob", "Cy", "Ann"}));
}

TEST_F(Overall, AnOldFileWhoseTotalsDifferIsOfferedACorrectionOnce) {
    update(1, 100, 40);
    update(13, 100, 10);
    // Total fields from an older program that counted a variant twice.
    const std::string score = BuildTotalField(90, DigitLayout::EvenDigits, random_);
    const std::string time = BuildTotalField(200, DigitLayout::OddDigits, random_);
    ReplaceSectionEntries(
        file_, "Ann", {"T01", "T02", "T03"},
        {ScrambleValue(score), ScrambleValue(time), ScrambleValue(BuildTagField(score, time))},
        nullptr);
    WriteSectionValue(file_, "Version", "VOvS", "0200");
    OverallRanking ranking = ReadOverallScores(file_, {1, 13}, &sink_);
    ASSERT_EQ(ranking.players.size(), 1u);
    EXPECT_TRUE(ranking.players[0].offerCorrection);
    EXPECT_EQ(ranking.players[0].storedScore, 90);
    EXPECT_EQ(ranking.players[0].score, 50);
    MarkOverallChecked(file_);
    EXPECT_FALSE(ReadOverallScores(file_, {1, 13}, &sink_).players[0].offerCorrection);
}

}  // namespace
}  // namespace cardvale
