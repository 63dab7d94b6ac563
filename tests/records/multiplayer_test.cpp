// Multi-player mode: whose turn it is, which games replay the round's deal number, and the
// totals kept per player.

#include "records/multiplayer.h"

#include <gtest/gtest.h>

#include "records/recording.h"
#include "tests/records/records_fixture.h"
#include "util/sectioned_file.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

struct TurnOf {
    std::string player;
    bool drawNewNumber;
    bool operator==(const TurnOf&) const = default;
};

std::vector<TurnOf> Turns(const MultiPlayerSettings& settings, MainGame& game, int count) {
    std::vector<TurnOf> turns;
    for (int i = 0; i < count; ++i) {
        const std::optional<Turn> turn = NextTurnPlayer(settings, game);
        turns.push_back(turn ? TurnOf{turn->player, turn->drawNewNumber} : TurnOf{"-", false});
    }
    return turns;
}

TEST(MultiPlayer, ThreePlayersOfOneRoundShareTheDealNumber) {
    TempFolder folder;
    MainGame game;
    StartMultiPlayer(folder / "Cfg.dat", 3, {"Ann", "Bob", "Cy"}, true, game);
    const MultiPlayerSettings settings = ReadMultiPlayerSettings(folder / "Cfg.dat");
    EXPECT_EQ(Turns(settings, game, 6), (std::vector<TurnOf>{{"Ann", true},
                                                             {"Bob", false},
                                                             {"Cy", false},
                                                             {"Ann", true},
                                                             {"Bob", false},
                                                             {"Cy", false}}));
}

TEST(MultiPlayer, TwoPlayersAlternateAndTheThirdStaysEmpty) {
    TempFolder folder;
    MainGame game;
    StartMultiPlayer(folder / "Cfg.dat", 2, {"Ann", "Bob", "Cy"}, false, game);
    const MultiPlayerSettings settings = ReadMultiPlayerSettings(folder / "Cfg.dat");
    EXPECT_EQ(settings.players[2], "");
    EXPECT_EQ(settings.numPlayers, 2);
    EXPECT_EQ(Turns(settings, game, 4),
              (std::vector<TurnOf>{{"Ann", true}, {"Bob", true}, {"Ann", true}, {"Bob", true}}));
    QuitMultiPlayer(game);
    EXPECT_EQ(Turns(settings, game, 1), (std::vector<TurnOf>{{"-", false}}));
}

TEST(MultiPlayer, TheChoiceIsCheckedBeforeStarting) {
    EXPECT_EQ(CheckMultiPlayerChoice(2, {"Ann", "", ""}), "Select two Players.");
    EXPECT_EQ(CheckMultiPlayerChoice(3, {"Ann", "Bob", ""}), "Select three Players.");
    EXPECT_EQ(CheckMultiPlayerChoice(3, {"Ann", "Bob", "Ann"}),
              "All the selected Players must be different.");
    EXPECT_EQ(CheckMultiPlayerChoice(2, {"Ann", "Bob", "Ann"}), "");
}

TEST(MultiPlayer, TotalsAreKeptPerPlayerAndStoredInTheSettings) {
    TempFolder folder;
    const auto cfg = folder / "Cfg.dat";
    testing::WriteBytes(cfg, "[Preference]\r\nUserDefault=Ann\r\n");
    MainGame game;
    StartMultiPlayer(cfg, 2, {"Ann", "Bob", ""}, true, game);
    MultiPlayerSettings settings = ReadMultiPlayerSettings(cfg);
    EXPECT_TRUE(RecordMultiPlayerGame(settings, "Bob", true, 40, 100));
    EXPECT_TRUE(RecordMultiPlayerGame(settings, "Bob  ", false, -3, 20));
    EXPECT_FALSE(RecordMultiPlayerGame(settings, "Zed", true, 1, 1));
    WriteMultiPlayerSettings(cfg, settings);
    EXPECT_EQ(ReadBytes(cfg),
              "[Preference]\r\nUserDefault=Ann\r\n\r\n[Multi_Player_Mode]\r\nPlayer_1=Ann\r\n"
              "Player_2=Bob\r\nPlayer_3=\r\nSame_Game_Num=Y\r\nNum_Players=2\r\n"
              "Stat_Score_1=0\r\nStat_Played_1=0\r\nStat_Won_1=0\r\nStat_Time_1=0\r\n"
              "Stat_Score_2=37\r\nStat_Played_2=2\r\nStat_Won_2=1\r\nStat_Time_2=120\r\n"
              "Stat_Score_3=0\r\nStat_Played_3=0\r\nStat_Won_3=0\r\nStat_Time_3=0\r\n\r\n");
    EXPECT_EQ(ReadMultiPlayerTotals(ReadMultiPlayerSettings(cfg), "Bob"),
              (MultiPlayerTotals{37, 2, 1, 120}));
    EXPECT_FALSE(ReadMultiPlayerTotals(settings, "Zed"));
    ResetMultiPlayerTotals(settings);
    EXPECT_EQ(settings.totals[1], MultiPlayerTotals{});
}

class MultiPlayerTurns : public testing::RecordsTest {};

TEST_F(MultiPlayerTurns, TheNextPlayerBecomesCurrentAndIsAnnounced) {
    StartMultiPlayer(file("Cfg.dat"), 2, {"Bob", "Ann", ""}, false, ctx_.game);
    ctx_.slots.write(slot::SessionWon, 4, "0004");
    const std::optional<Turn> turn = TakeNextTurn(ctx_);
    ASSERT_TRUE(turn);
    EXPECT_EQ(ctx_.slots.read(slot::PlayerName, 30), "Bob");
    EXPECT_EQ(ctx_.slots.read(slot::SessionWon, 4), "0000");
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Now play: Bob"});
    EXPECT_EQ(ctx_.state(gs::MultiPlayerTurn), 2);
}

TEST_F(MultiPlayerTurns, ChoosingAnotherPlayerStartsNewSessionCounters) {
    testing::WriteBytes(file("Cfg.dat"), "[Preference]\r\nUserDefault=Ann\r\nSounds=Y\r\n");
    ctx_.slots.write(slot::SessionLost, 4, "0002");
    MakePlayerCurrent(ctx_, "Bob");
    EXPECT_EQ(ctx_.slots.read(slot::PlayerName, 30), "Bob");
    EXPECT_EQ(ctx_.slots.read(slot::SessionLost, 4), "0000");
    EXPECT_EQ(ReadBytes(file("Cfg.dat")), "[Preference]\r\nUserDefault=Bob\r\nSounds=Y\r\n");
}

}  // namespace
}  // namespace cardvale
