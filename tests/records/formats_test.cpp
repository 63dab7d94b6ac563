// The fixed-width records read back from hand-written files, damaged ones included, and the
// protected values of Stat_uni.dat and Stat_glo.dat.

#include <gtest/gtest.h>

#include <random>

#include "records/overall.h"
#include "records/progress_file.h"
#include "records/record_files.h"
#include "records/stat_file.h"
#include "records/stat_log.h"
#include "records/uni_glo.h"
#include "tests/records/records_fixture.h"
#include "util/text.h"

namespace cardvale {
namespace {

using testing::ExpectedBytes;
using testing::RecordsData;

TEST(StatFile, AFieldThatIsNotANumberZeroesItAndTheFieldsAfterIt) {
    SessionSlots slots;
    const auto path = RecordsData("damaged/STAT.DAT");
    EXPECT_EQ(ReadGameStatistics(path, 1, "Ann", slots).record, (StatRecord{4, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(ReadGameStatistics(path, 1, "Bob", slots).record, (StatRecord{4, 2, 3, 1, 1, 0, 0}));
    EXPECT_EQ(ReadGameStatistics(path, 1, "Cy", slots).record, (StatRecord{4}));
    EXPECT_EQ(ReadGameStatistics(path, 2, "Ann", slots).record, StatRecord{});
    EXPECT_EQ(FormatStatRecord(StatRecord{}), kZeroStatRecord);
    const StatRecord negative{1, 2, 3, 4, 5, 6, -78};
    EXPECT_EQ(FormatStatRecord(negative),
              "000001 000002 000003 000004 000005 000006 -00000000078 000000000000");
    EXPECT_EQ(ParseStatRecord(FormatStatRecord(negative)), negative);
}

TEST(StatFile, SessionCountersBelongToTheCurrentPlayerAndVariantOnly) {
    SessionSlots slots;
    slots.write(slot::PlayerName, 30, "Ann");
    slots.write(slot::CurrentGame, 4, "0001");
    slots.write(slot::SessionWon, 4, "0003");
    slots.write(slot::SessionLost, 4, "0002");
    const auto path = RecordsData("damaged/STAT.DAT");
    const GameStatistics current = ReadGameStatistics(path, 1, "  Ann", slots);
    EXPECT_TRUE(current.hasSession);
    EXPECT_EQ(current.sessionWon, 3);
    EXPECT_EQ(current.sessionLost, 2);
    EXPECT_FALSE(ReadGameStatistics(path, 1, "Bob", slots).hasSession);
    EXPECT_FALSE(ReadGameStatistics(path, 13, "Ann", slots).hasSession);
}

TEST(StatFile, WinPercentHasOneDecimal) {
    EXPECT_DOUBLE_EQ(WinPercent(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(WinPercent(1, 2), 33.3);
    EXPECT_DOUBLE_EQ(WinPercent(2, 1), 66.7);
    EXPECT_DOUBLE_EQ(WinPercent(5, 0), 100.0);
}

TEST(StatLog, HandWrittenLinesReadBackFieldByField) {
    std::vector<LogEntry> entries;
    ForEachLogLine(RecordsData("rebuild/Stat_log.dat"), [&](std::string_view line) {
        EXPECT_EQ(line.size(), static_cast<std::size_t>(kLogLineWidth));
        entries.push_back(*ParseLogLine(line));
        EXPECT_EQ(FormatLogLine(entries.back()), line);
    });
    ASSERT_EQ(entries.size(), 5u);
    const LogEntry& e = entries[2];
    EXPECT_EQ(e.date, "20240115");
    EXPECT_EQ(e.timeOfDay, "12:00:00");
    EXPECT_EQ(e.seconds, 999);
    EXPECT_EQ(e.gameId, 8123);
    EXPECT_EQ(e.variantName, "My own game");
    EXPECT_EQ(e.player, "Ann");
    EXPECT_FALSE(e.won);
    EXPECT_EQ(e.scoringCode, "02");
    EXPECT_EQ(e.score, -5);
    EXPECT_EQ(e.gameNumber, "9");
    EXPECT_EQ(e.version, "1400");
    EXPECT_EQ(entries[1].player, "Annette");
    EXPECT_FALSE(ParseLogLine("20240115 12:00:00 000999 8123"));
}

TEST(ProgressFile, RecordsDecodeAndRefuseFieldsOutOfRange) {
    const std::vector<ProgressRecord> records =
        ParseProgressFile(ExpectedBytes("rebuild/Stat_prg_Ann.dat"));
    EXPECT_EQ(records, (std::vector<ProgressRecord>{
                           {1, 23, 11, true}, {8123, 24, 1, false}, {9999, 24, 12, true}}));
    EXPECT_FALSE(EncodeProgressRecord({10000, 24, 1, true}));
    EXPECT_FALSE(EncodeProgressRecord({1, 24, 13, true}));
    EXPECT_FALSE(EncodeProgressRecord({1, 100, 1, true}));
    EXPECT_FALSE(DecodeProgressRecord(std::string("!!!\x20", 4)));
}

TEST(ProgressFile, AnUnopenableFileIsReportedByName) {
    testing::TempFolder folder;
    testing::RecordingSink sink;
    const auto path = folder / "missing-folder" / "Stat_prg_Ann.dat";
    EXPECT_EQ(AppendProgressRecord(path, {1, 24, 1, true}, &sink), FileStatus::CannotOpen);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Open error: " + path.string()});
}

TEST(ProtectedValues, HandWrittenFilesReadBack) {
    EXPECT_EQ(ReadSingleGameCounters(RecordsData("protected/Stat_uni.dat"), 1, "Ann")->won, 12);
    EXPECT_EQ(ReadSingleGameCounters(RecordsData("protected/Stat_uni.dat"), 1, "Ann")->lost, 3);
    EXPECT_EQ(ReadSingleGameCounters(RecordsData("protected/Stat_uni.dat"), 13, "Bob")->lost,
              999999);
    EXPECT_EQ(ReadSingleGameCounters(RecordsData("protected/Stat_uni.dat"), 13, "Ann")->won, 0);

    const std::vector<VariantInfo> variants = {{13, "Spider", -1, 104}, {1, "FreeCell", 52, 52}};
    testing::RecordingSink sink;
    const OverallDetails details =
        ReadOverallDetails(RecordsData("protected/Stat_glo.dat"), "Ann", variants, &sink);
    ASSERT_FALSE(details.damaged);
    ASSERT_EQ(details.rows.size(), 2u);
    EXPECT_EQ(details.rows[0].variant.name, "FreeCell");
    EXPECT_EQ(details.rows[0].score, 100);
    EXPECT_EQ(details.rows[0].seconds, 300);
    EXPECT_EQ(details.rows[1].score, 50);
    EXPECT_EQ(details.totalScore, 150);
    EXPECT_EQ(details.totalSeconds, 400);
    const OverallRanking ranking =
        ReadOverallScores(RecordsData("protected/Stat_glo.dat"), {1, 13}, &sink);
    ASSERT_EQ(ranking.players.size(), 1u);
    EXPECT_EQ(ranking.players[0].storedScore, 150);
    EXPECT_FALSE(ranking.players[0].offerCorrection);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ProtectedValues, ScrambledDigitsAreSafeInASectionedFile) {
    std::string allDigits;
    for (int i = 0; i < 30; ++i) allDigits += static_cast<char>('0' + i % 10);
    for (int shift = 0; shift < 10; ++shift) {
        const std::string stored = ScrambleValue(allDigits.substr(0, 20) + allDigits.substr(shift));
        for (char c : stored) {
            EXPECT_GE(c, '^');
            EXPECT_LE(c, '~');
        }
        EXPECT_EQ(UnscrambleValue(stored), allDigits.substr(0, 20) + allDigits.substr(shift));
    }
}

TEST(ProtectedValues, EveryEditOfOneStoredCharacterIsDetected) {
    std::mt19937 random(7);
    for (const DigitLayout layout : {DigitLayout::FirstPairs, DigitLayout::SecondPairs}) {
        const std::string stored =
            ScrambleValue(BuildCounterField("GW-0245", 4711, layout, random));
        ASSERT_EQ(stored.size(), 16u);
        const auto plain = ReadCounterField("GW-0245", UnscrambleValue(stored), layout);
        ASSERT_TRUE(plain && plain->valid);
        EXPECT_EQ(plain->number, 4711);
        // The same field under another key does not check either.
        EXPECT_FALSE(ReadCounterField("GW-0246", UnscrambleValue(stored), layout)->valid);
        for (std::size_t at = 0; at < stored.size(); ++at) {
            for (int delta : {-3, -1, 1, 2, 9}) {
                std::string edited = stored;
                edited[at] = static_cast<char>(edited[at] + delta);
                const auto read = ReadCounterField("GW-0245", UnscrambleValue(edited), layout);
                EXPECT_TRUE(!read || !read->valid) << at << " " << delta;
            }
        }
    }
    const auto missing = ReadCounterField("GL-0001", UnscrambleValue(MissingProtectedValue()),
                                          DigitLayout::SecondPairs);
    EXPECT_TRUE(missing && missing->valid && missing->number == 0);
}

TEST(ProtectedValues, TheTagChecksBothTotals) {
    std::mt19937 random(3);
    const std::string score = BuildTotalField(123456789012, DigitLayout::EvenDigits, random);
    const std::string time = BuildTotalField(98765, DigitLayout::OddDigits, random);
    EXPECT_EQ(ReadTotalField(score, DigitLayout::EvenDigits), 123456789012);
    EXPECT_EQ(ReadTotalField(time, DigitLayout::OddDigits), 98765);
    const std::string tag = BuildTagField(score, time);
    EXPECT_EQ(tag.substr(0, 4), "1400");
    EXPECT_TRUE(TagFieldMatches(tag, score, time));
    std::string otherTime = time;
    otherTime[4] = otherTime[4] == '9' ? '8' : '9';
    EXPECT_FALSE(TagFieldMatches(tag, score, otherTime));
    const std::string zeros(30, '0');
    EXPECT_TRUE(TagFieldMatches("1400" + zeros, zeros, zeros));
}

}  // namespace
}  // namespace cardvale
