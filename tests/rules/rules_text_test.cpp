// solr.dat: the additive scrambling, the block of one variant and the writer's checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_fixtures.h"
#include "rules/rules_text.h"
#include "rules/scramble.h"

namespace cardvale {
namespace {

using rules_testing::ReadBytes;
using rules_testing::TempFolder;
using rules_testing::WriteBytes;

std::string Line(std::string_view key, std::string_view value) {
    return ScrambleRulesText(key) + "=" + ScrambleRulesText(value) + "\r\n";
}

TEST(RulesText, WriterAndReaderAgreeAndTheFileIsNotPlainText) {
    TempFolder program;
    SolrWriter writer;
    ASSERT_EQ(writer.add(12, "T001", "Build down by alternate colours."), "");
    ASSERT_EQ(writer.add(5, "FD01", "Foundation,4 piles"), "");
    ASSERT_EQ(writer.add(12, "T000", "a=b, keys end at the first '='"), "");
    ASSERT_EQ(writer.add(5, "W000", ""), "");
    ASSERT_EQ(writer.save(program / "solr.dat"), "");

    const std::string stored = ReadBytes(program / "solr.dat");
    EXPECT_EQ(stored, writer.contents());
    EXPECT_EQ(stored.find("Build"), std::string::npos);
    EXPECT_EQ(stored.find("0012"), std::string::npos);
    EXPECT_EQ(stored, Line("0005FD01", "Foundation,4 piles") + Line("0005W000", "") +
                          Line("0012T001", "Build down by alternate colours.") +
                          Line("0012T000", "a=b, keys end at the first '='"));

    MainGame game;
    LoadRulesText(program.path(), 12, game);
    EXPECT_EQ(game.rulesText.size(), 2u);
    EXPECT_EQ(RulesText(game, "0012T001"), "Build down by alternate colours.");
    EXPECT_EQ(RulesText(game, "0012T000"), "a=b, keys end at the first '='");
    EXPECT_EQ(RulesText(game, "0012T002"), "");
    EXPECT_EQ(RulesText(game, "0005FD01"), "");  // another variant's line is never kept
}

TEST(RulesText, OnlyTheFirstBlockOfTheVariantIsKept) {
    TempFolder program;
    WriteBytes(program / "solr.dat", Line("0007T001", "first") + Line("0008T001", "next") +
                                         Line("0008R000", "next reserve") +
                                         Line("0009T001", "after") + Line("0008T002", "stray"));
    MainGame game;
    game.rulesText = {"left over"};
    LoadRulesText(program.path(), 8, game);
    EXPECT_EQ(game.rulesText.size(), 2u);
    EXPECT_EQ(RulesText(game, "0008R000"), "next reserve");
    EXPECT_EQ(RulesText(game, "0008T002"), "");

    LoadRulesText(program.path(), 3, game);
    EXPECT_TRUE(game.rulesText.empty());
    LoadRulesText(program / "no such folder", 8, game);
    EXPECT_TRUE(game.rulesText.empty());
}

// Every entry of the key table is at least 14, so no key character can turn into '=' or a line
// break; a change of the table that breaks this shows here.
TEST(RulesText, ScrambledKeysNeverHoldTheSeparator) {
    for (std::size_t position = 0; position < kRulesTextKey.size(); ++position) {
        for (char c : std::string_view("0123456789FTRSWD")) {
            std::string text(position + 1, '0');
            text[position] = c;
            const char scrambled = ScrambleRulesText(text)[position];
            EXPECT_NE(scrambled, '=') << c << " at " << position;
        }
    }
    std::string printable;
    for (int c = 32; c <= 126; ++c) printable += static_cast<char>(c);
    for (int shift = 0; shift < 15; ++shift) {
        const std::string text = printable.substr(static_cast<std::size_t>(shift));
        const std::string scrambled = ScrambleRulesText(text);
        EXPECT_EQ(scrambled.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(UnscrambleRulesText(scrambled), text);
    }
}

TEST(RulesText, WriterRefusesBadEntries) {
    SolrWriter writer;
    ASSERT_EQ(writer.add(1, "T001", "ok"), "");
    struct Case {
        int id;
        const char* suffix;
        std::string value;
    };
    const std::vector<Case> cases = {
        {-1, "T001", "x"}, {10000, "T001", "x"}, {1, "X001", "x"},         {1, "T01", "x"},
        {1, "TD1x", "x"},  {1, "T001", "again"}, {1, "T002", "tab\there"}, {1, "T003", "caf\xe9"},
    };
    for (const Case& c : cases)
        EXPECT_NE(writer.add(c.id, c.suffix, c.value), "") << c.id << c.suffix << c.value;
    EXPECT_EQ(writer.contents(), Line("0001T001", "ok"));
}

}  // namespace
}  // namespace cardvale
