// The life of a game: switching variants, dealing, ending with the result recorded, the
// question before a game is abandoned, and the card size the screen allows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../play/fake_host.h"
#include "tests/util/test_files.h"
#include "core/context.h"
#include "core/game_flow.h"
#include "play/moves.h"
#include "play/scoring.h"
#include "rules/catalogue.h"
#include "rules/rule_params.h"
#include "tests/shipped_catalogue.h"

namespace cardvale {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

const Catalogue& Shipped() { return testing::ShippedCatalogue(); }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameFlowTest : public ::testing::Test {
  protected:
    GameFlowTest() : data(scratch.path()) {
        ctx.host = &host;
        ctx.catalogue = &Shipped();
        ctx.paths.programDir = CARDVALE_PROGRAM_DIR;
        ctx.paths.dataDir = data;
        ctx.metrics.top = 30;
        ctx.metrics.width = 1024;
        ctx.metrics.windowHeight = 768;
        ctx.metrics.clientHeight = 718;
        ctx.metrics.bottom = 698;
        ctx.slots.write(slot::PlayerName, 30, "Ann");
        ctx.slots.write(slot::ScoringMode, 2, "01");
        ctx.slots.write(slot::GameNumber, 15, "1");
    }

    int CardsOnTable() const {
        int n = 0;
        for (PileId p = 0; p < kPileCount; ++p) n += ctx.table.cardCount(p);
        return n;
    }

    // Every test has a folder of its own: ctest runs them side by side.
    cardvale::testing::TempFolder scratch;
    fs::path data;
    FakeHost host;
    Context ctx;
};

TEST_F(GameFlowTest, SwitchingDealsTheVariantAndStartsTheGame) {
    ASSERT_TRUE(SwitchGame(ctx, 0, "Klondike", "Ann", kDealKeepNumber, false));
    EXPECT_EQ(ctx.slots.read(slot::CurrentGame, 4), "0");
    EXPECT_EQ(ctx.param(param::Tableaus), 7);
    EXPECT_EQ(CardsOnTable(), 52);
    EXPECT_TRUE(ctx.slots.flag(flag::GameInProgress));
    EXPECT_TRUE(ctx.slots.flag(flag::ClockRunning));
    EXPECT_EQ(ctx.state(gs::PassCounter), 1);
    EXPECT_GE(ctx.geometry.tableauX[0], 0);
    // Game 1 shows an Ace at once: autoplay has sent it home.
    EXPECT_EQ(ctx.table.cardCount(DestPile(0)), 1);
    // The same variant for the same player while the game runs: nothing happens.
    const auto table = TableToLines(ctx.table);
    EXPECT_FALSE(SwitchGame(ctx, 0, "Klondike", "Ann", kDealNewNumber, false));
    EXPECT_EQ(TableToLines(ctx.table), table);
}

TEST_F(GameFlowTest, AnAbandonedGameIsRecordedAsLost) {
    ASSERT_TRUE(SwitchGame(ctx, 0, "Klondike", "Ann", kDealKeepNumber, false));
    ASSERT_TRUE(SwitchGame(ctx, 1, "FreeCell", "Ann", kDealKeepNumber, true));
    EXPECT_TRUE(host.callsOf("ask").empty());
    const std::string log = ReadText(data / "Stat_log.dat");
    EXPECT_NE(log.find("Klondike"), std::string::npos);
    EXPECT_NE(log.find("Lost"), std::string::npos);
    EXPECT_EQ(ctx.param(param::Reserves), 4);
    // remember writes the choice to the settings.
    EXPECT_NE(ReadText(data / "Cfg.dat").find("Game_Name=FreeCell"), std::string::npos);
}

TEST_F(GameFlowTest, QuittingAsksOnlyWhenTheSettingsSaySo) {
    EXPECT_TRUE(AskAbandonGame(ctx));  // no game yet
    ASSERT_TRUE(SwitchGame(ctx, 0, "Klondike", "Ann", kDealKeepNumber, false));
    EXPECT_TRUE(AskAbandonGame(ctx));
    EXPECT_TRUE(host.callsOf("ask").empty());
    ctx.slots.write(slot::ConfirmQuitGame, 1, "Y");
    host.answers = {Answer::Cancel, Answer::Yes};
    EXPECT_FALSE(AskAbandonGame(ctx));
    EXPECT_TRUE(AskAbandonGame(ctx));
    EXPECT_EQ(host.callsOf("ask").front(), "ask(Quit this game?)");
    // A refused question keeps the game: the new-game command deals nothing.
    host.answers = {Answer::Cancel};
    const auto table = TableToLines(ctx.table);
    NewGameCommand(ctx);
    EXPECT_EQ(TableToLines(ctx.table), table);
    EXPECT_TRUE(ctx.slots.flag(flag::GameInProgress));
}

TEST_F(GameFlowTest, AGameWonByScoreCountsOnlyWhenTheScoreReachesIt) {
    // The Clock is won at 208 points; at the deal its score is far below.
    ASSERT_TRUE(SwitchGame(ctx, 165, "Clock", "Ann", kDealKeepNumber, false));
    ctx.slots.setFlag(flag::GameFinished, true);
    EXPECT_LT(CurrentScore(ctx), ctx.param(param::WinScore));
    EXPECT_FALSE(EndGame(ctx));
    EXPECT_FALSE(ctx.slots.flag(flag::GameInProgress));
    EXPECT_TRUE(ctx.slots.flag(flag::StopLoops));
    EXPECT_NE(ReadText(data / "Stat_log.dat").find("Lost"), std::string::npos);
    // An ended game ends only once.
    EXPECT_FALSE(EndGame(ctx));
}

TEST_F(GameFlowTest, TheScreenForcesASmallerCardSizeAndGivesItBack) {
    ctx.slots.write(slot::CardSize, 1, "B");
    ctx.slots.write(slot::CardSet, 3, "002");
    ctx.slots.write(slot::GameName, 50, "Klondike");
    ctx.rules.set(param::ScreenClass, 1);
    const CardSizeChoice forced = AdaptCardSize(ctx, 640);
    EXPECT_TRUE(forced.forced);
    EXPECT_EQ(forced.letter, 'M');
    EXPECT_EQ(ctx.slots.read(slot::CardSize, 1), "M");
    EXPECT_EQ(ctx.slots.read(slot::CardSet, 3), "003");
    ASSERT_EQ(host.callsOf("showInfo").size(), 1u);
    EXPECT_NE(host.callsOf("showInfo")[0].find("640x480"), std::string::npos);
    EXPECT_NE(host.callsOf("showInfo")[0].find("play Klondike using"), std::string::npos);
    // A variant that needs no forcing gets the cards back that were in use.
    ctx.rules.set(param::ScreenClass, 0);
    const CardSizeChoice back = AdaptCardSize(ctx, 640);
    EXPECT_FALSE(back.forced);
    EXPECT_EQ(back.letter, 'B');
    EXPECT_EQ(ctx.slots.read(slot::CardSet, 3), "002");
    // The advice is given once per run.
    ctx.rules.set(param::ScreenClass, 1);
    AdaptCardSize(ctx, 640);
    EXPECT_EQ(host.callsOf("showInfo").size(), 1u);
}

}  // namespace
}  // namespace cardvale
