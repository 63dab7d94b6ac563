// Clearing statistics for one or all variants and one or all players.

#include "records/clearing.h"

#include <gtest/gtest.h>

#include "records/record_files.h"
#include "records/stat_file.h"
#include "records/stat_log.h"
#include "records/uni_glo.h"
#include "tests/records/records_fixture.h"
#include "util/sectioned_file.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Ann and Bob have played FreeCell (1) and Spider (13), a game of each per variant.
class ClearStatisticsTest : public ::testing::Test {
  protected:
    ClearStatisticsTest() {
        EnsureRecordFiles(folder_.path(), "Ann");
        for (const char* player : {"Ann", "Bob"}) {
            for (int id : {1, 13}) {
                UpdateGameStatistics(folder_ / "STAT.DAT", id, player, true, 10, slots_);
                UpdateSingleGameCounters(folder_ / "Stat_uni.dat", id, player, CounterChange::Won,
                                         random_);
                LogEntry e{"20240101", "10:00:00", 5, id, "V", player, true, "01", 10, "1"};
                AppendLogRecord(folder_ / "Stat_log.dat", e);
            }
        }
    }

    long long won(int id, const char* player) {
        return ReadGameStatistics(folder_ / "STAT.DAT", id, player, slots_).record.won;
    }
    long long singleWon(int id, const char* player) {
        return ReadSingleGameCounters(folder_ / "Stat_uni.dat", id, player)->won;
    }
    std::vector<std::string> logged() {
        std::vector<std::string> lines;
        ForEachLogLine(folder_ / "Stat_log.dat", [&](std::string_view line) {
            lines.push_back(LogLinePlayer(line) + std::to_string(LogLineGameId(line)));
        });
        return lines;
    }
    void clear(int gameId, const char* player) {
        ClearStatistics(folder_.path(), ClearScope{gameId, player}, "Ann", random_);
    }

    TempFolder folder_;
    SessionSlots slots_;
    std::mt19937 random_{2};
};

TEST_F(ClearStatisticsTest, OneVariantOfOnePlayer) {
    clear(1, "Ann");
    EXPECT_EQ(won(1, "Ann"), 0);
    EXPECT_EQ(won(13, "Ann"), 1);
    EXPECT_EQ(won(1, "Bob"), 1);
    EXPECT_EQ(singleWon(1, "Ann"), 0);
    EXPECT_EQ(singleWon(13, "Ann"), 1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Ann13", "Bob1", "Bob13"}));
}

TEST_F(ClearStatisticsTest, AllVariantsOfOnePlayerKeepTheVersionAndTheOthers) {
    clear(-1, "Ann");
    EXPECT_EQ(won(1, "Ann") + won(13, "Ann"), 0);
    EXPECT_EQ(won(1, "Bob") + won(13, "Bob"), 2);
    EXPECT_EQ(ReadSectionValue(folder_ / "STAT.DAT", "Version", "Version", "").value, "0300");
    EXPECT_EQ(singleWon(1, "Ann") + singleWon(13, "Ann"), 0);
    EXPECT_EQ(singleWon(13, "Bob"), 1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Bob1", "Bob13"}));
}

TEST_F(ClearStatisticsTest, OneVariantOfAllPlayers) {
    clear(13, "");
    EXPECT_EQ(won(13, "Ann") + won(13, "Bob"), 0);
    EXPECT_EQ(won(1, "Ann") + won(1, "Bob"), 2);
    EXPECT_EQ(singleWon(13, "Ann") + singleWon(13, "Bob"), 0);
    EXPECT_EQ(singleWon(1, "Bob"), 1);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Ann1", "Bob1"}));
}

TEST_F(ClearStatisticsTest, EverythingDeletesTheFilesAndCreatesThemAgain) {
    clear(-1, "");
    EXPECT_EQ(ReadBytes(folder_ / "STAT.DAT"), VersionSectionText());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Stat_uni.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Stat_log.dat"));
}

}  // namespace
}  // namespace cardvale
