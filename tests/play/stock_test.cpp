// The stock: turning to the waste, row deals, redeals with their pass counter, and the stock
// click with its press and release.

#include <gtest/gtest.h>

#include "play/move_fixture.h"
#include "play/moves.h"
#include "play/stock.h"
#include "play/undo.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::MoveTest;
using testing::SetRules;

// A click on the stock as the pointer makes it: the press, then the release.
void ClickStock(Context& ctx) {
    StockClick(ctx);
    StockRelease(ctx);
}

class StockTest : public MoveTest {};

TEST_F(StockTest, TurnsAsManyCardsAsTheStockHoldsInOneStep) {
    SetRules(ctx, {{param::CardsDealt, 3}});
    LayText(kStock, "#2C #3C");
    ClickStock(ctx);
    EXPECT_EQ(Text(kWaste), "3C 2C");
    EXPECT_TRUE(ctx.table.empty(kStock));
    EXPECT_EQ(Steps(), 1u);
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(Text(kStock), "#2C #3C");
    EXPECT_TRUE(ctx.table.empty(kWaste));
}

TEST_F(StockTest, TurnConditionWaitsForAnEmptyWaste) {
    SetRules(ctx, {{param::StockTurnCondition, 1}});
    LayText(kStock, "#2C #3C");
    ClickStock(ctx);
    ClickStock(ctx);
    EXPECT_EQ(Text(kWaste), "3C");
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(StockTest, RedealsRaiseThePassCounterUntilThePassesAreUsedAndUndoLowersIt) {
    SetRules(ctx, {{param::StockPasses, 3}});
    LayText(kWaste, "2C 3C 4C");
    EXPECT_EQ(RedealCountText(ctx, true), "0/2 redeals");
    ClickStock(ctx);
    EXPECT_EQ(Text(kStock), "#4C #3C #2C");
    EXPECT_EQ(ctx.state(gs::PassCounter), 2);
    EXPECT_EQ(RedealCountText(ctx, false), "1/2");
    // Undo puts the waste back and lowers the counter; redo raises it again.
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(Text(kWaste), "2C 3C 4C");
    EXPECT_EQ(ctx.state(gs::PassCounter), 1);
    ASSERT_TRUE(Redo(ctx));
    EXPECT_EQ(ctx.state(gs::PassCounter), 2);
    // The second redeal is the last.
    for (int i = 0; i < 3; ++i) ClickStock(ctx);
    ClickStock(ctx);
    EXPECT_EQ(ctx.state(gs::PassCounter), 3);
    for (int i = 0; i < 3; ++i) ClickStock(ctx);
    const std::size_t steps = Steps();
    ClickStock(ctx);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Text(kWaste), "2C 3C 4C");
    EXPECT_FALSE(RedealAllowed(ctx));
}

TEST_F(StockTest, AWasteOfOneCardIsNeverRedealt) {
    LayText(kWaste, "2C");
    ClickStock(ctx);
    EXPECT_EQ(Text(kWaste), "2C");
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(StockTest, LeavingThePressedStockCancelsTheRedeal) {
    LayText(kWaste, "2C 3C");
    StockClick(ctx);
    EXPECT_TRUE(ctx.play.pointer.stockPressed);
    StockCancel(ctx);
    StockRelease(ctx);
    EXPECT_EQ(Text(kWaste), "2C 3C");
    EXPECT_EQ(ctx.state(gs::PassCounter), 1);
}

TEST_F(StockTest, RowDealStopsWhenTheStockRunsOut) {
    SetRules(ctx, {{param::StockToWaste, 0}, {param::TableauRowDeal, 1}});
    for (int i = 1; i < 7; ++i) SetRules(ctx, {{param::TableauRowDeal + i, 1}});
    LayText(kStock, "#2C #3C #4C");
    ClickStock(ctx);
    EXPECT_EQ(Text(FilaPile(0)), "4C");
    EXPECT_EQ(Text(FilaPile(2)), "2C");
    EXPECT_TRUE(ctx.table.empty(FilaPile(3)));
    EXPECT_EQ(Steps(), 1u);
    // Nothing left: the next click deals nothing and records nothing.
    ClickStock(ctx);
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(StockTest, RowDealOnlyToThePilesWhoseCodeDeals) {
    // Scorpion: the stock deals to the first three piles only.
    SetRules(ctx, {{param::StockToWaste, 0}});
    for (int i = 0; i < 3; ++i) SetRules(ctx, {{param::TableauRowDeal + i, 1}});
    LayText(kStock, "#2C #3C #4C #5C");
    ClickStock(ctx);
    EXPECT_EQ(Text(FilaPile(2)), "3C");
    EXPECT_TRUE(ctx.table.empty(FilaPile(3)));
    EXPECT_EQ(Text(kStock), "#2C");
}

TEST_F(StockTest, SpiderDealsOnlyWithoutGaps) {
    SetRules(ctx, {{param::StockToWaste, 0}, {param::Tableaus, 2}});
    SetRules(ctx, {{param::TableauRowDeal, 2}, {param::TableauRowDeal + 1, 2}});
    LayText(kStock, "#2C #3C #4C");
    LayText(FilaPile(0), "KS");
    ClickStock(ctx);
    EXPECT_EQ(host.callsOf("showInfo").back(),
              "showInfo(Fill in any gaps in the tableau before dealing.)");
    EXPECT_EQ(Steps(), 0u);
    LayText(FilaPile(1), "KH");
    ClickStock(ctx);
    EXPECT_EQ(Text(FilaPile(0)), "KS 4C");
    EXPECT_EQ(Text(FilaPile(1)), "KH 3C");
}

TEST_F(StockTest, GatheringRedealDealsEachPileItsOwnCountAgain) {
    // St. Helena: no stock; a click on it gathers the piles and deals them again.
    SetRules(ctx, {{param::StockToWaste, 0},
                   {param::RedealType, 1},
                   {param::StockPasses, 3},
                   {param::Tableaus, 3}});
    LayText(FilaPile(0), "2C 3C");
    LayText(FilaPile(1), "4C");
    LayText(FilaPile(2), "5C 6C 7C");
    const auto before = TableToLines(ctx.table);
    ClickStock(ctx);
    // Gathered pile by pile from the top: 3C 2C 4C 7C 6C 5C, dealt again row by row.
    EXPECT_EQ(Text(FilaPile(0)), "3C 7C");
    EXPECT_EQ(Text(FilaPile(1)), "2C");
    EXPECT_EQ(Text(FilaPile(2)), "4C 6C 5C");
    EXPECT_EQ(ctx.state(gs::PassCounter), 2);
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(TableToLines(ctx.table), before);
    EXPECT_EQ(ctx.state(gs::PassCounter), 1);
}

TEST(Remix, ReordersAGatheredStock) {
    EXPECT_EQ(Remix({1, 2, 3, 4, 5}), (std::vector<CardCode>{3, 1, 2, 4, 5}));
    EXPECT_EQ(Remix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              (std::vector<CardCode>{6, 10, 1, 5, 2, 8, 3, 4, 7, 9}));
    EXPECT_TRUE(Remix({}).empty());
}

}  // namespace
}  // namespace cardvale
