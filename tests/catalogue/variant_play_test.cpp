// The catalogue's variants with play of their own, under their shipped rule records on tables
// laid by hand: the pairing games, the discard games, the Clock and Row Sums.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "../play/fake_host.h"
#include "core/context.h"
#include "play/autoplay.h"
#include "play/moves.h"
#include "play/pairing.h"
#include "play/pointer.h"
#include "play/scoring.h"
#include "play/stock.h"
#include "play/undo.h"
#include "rules/catalogue.h"
#include "rules/rule_params.h"
#include "tests/shipped_catalogue.h"

namespace cardvale {
namespace {

namespace fs = std::filesystem;

const Catalogue& Shipped() { return testing::ShippedCatalogue(); }

CardCode C(const std::string& name) {
    return ParseShortName(name);
}

class VariantPlay : public ::testing::Test {
  protected:
    // The rule record of a shipped variant with an empty table and a game in progress.
    void Use(int id) {
        ctx.host = &host;
        ASSERT_TRUE(LoadRuleRecord(Shipped(), CARDVALE_PROGRAM_DIR, id, ctx.rules));
        ctx.slots.setFlag(flag::GameInProgress, true);
        ctx.game.set(gs::DealDrawn, 1);
        ctx.game.set(gs::PassCounter, 1);
        ctx.slots.write(slot::ScoringMode, 2, "01");
    }

    // Blank-separated cards, bottom first; '#' marks a face-down card, "--" an empty place.
    void Lay(PileId pile, const std::string& cards) {
        std::istringstream names(cards);
        for (std::string name; names >> name;) {
            if (name == "--") {
                ctx.table.push(pile, kPlaceholder);
            } else {
                const bool down = name.front() == '#';
                ctx.table.push(pile, C(down ? name.substr(1) : name), down ? '0' : '1');
            }
        }
    }

    std::string Text(PileId pile) const {
        std::string text;
        for (CardCode c : ctx.table.pile(pile)) {
            if (!text.empty()) text += ' ';
            text += c == kPlaceholder ? "--" : (ctx.table.isFaceDown(c) ? "#" : "") + ShortName(c);
        }
        return text;
    }

    void Click(CardCode card) {
        PressOn(ctx, MouseButton::Left, false, HitOfCard(ctx, card));
        MouseUp(ctx, 0, 0);
    }
    void ClickStock() {
        PressOn(ctx, MouseButton::Left, false, HitOfPile(ctx, kStock));
        MouseUp(ctx, 0, 0);
    }
    std::size_t Steps() const { return ctx.play.undo.undo.size(); }

    testing::FakeHost host;
    Context ctx;
};

TEST_F(VariantPlay, TensTakesAwayPairsOfTenAndRefillsFromTheStock) {
    Use(5);
    Lay(kStock, "#KD #QD");
    Lay(FilaPile(0), "3C");
    Lay(FilaPile(1), "5H");
    Lay(FilaPile(2), "7S");
    for (int i = 3; i < 13; ++i) ctx.table.push(FilaPile(i), MakeCard(1, 0, 10), '1');
    Click(C("3C"));
    Click(C("5H"));  // 3 and 5 make no ten: refused, 3 stays chosen
    EXPECT_EQ(host.callsOf("beep").size(), 1u);
    EXPECT_EQ(ctx.play.selection, std::vector<CardCode>{C("3C")});
    Click(C("7S"));
    EXPECT_EQ(Text(kSecondWaste), "3C 7S");
    // The two places are filled at once from the stock, in the same step.
    EXPECT_EQ(Text(FilaPile(0)), "QD");
    EXPECT_EQ(Text(FilaPile(2)), "KD");
    EXPECT_EQ(Steps(), 1u);
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(Text(FilaPile(0)), "3C");
    EXPECT_EQ(Text(kStock), "#KD #QD");
}

TEST_F(VariantPlay, FifteensTakesAwayAnySumOfFifteen) {
    Use(8);
    Lay(FilaPile(0), "4C");
    Lay(FilaPile(1), "5H");
    Lay(FilaPile(2), "6S");
    Click(C("4C"));
    Click(C("5H"));
    EXPECT_TRUE(ctx.table.empty(kSecondWaste));
    Click(C("6S"));
    EXPECT_EQ(Text(kSecondWaste), "4C 5H 6S");
}

TEST_F(VariantPlay, MonteCarloPairsNeighboursAndClosesUpFromTheStock) {
    Use(148);
    Lay(kStock, "#2D #3D");
    const char* grid[] = {"5C", "9H", "5D", "JS", "KS", "5S", "AH", "2C"};
    for (int i = 0; i < 8; ++i) Lay(FilaPile(i), grid[i]);
    Click(C("5C"));
    Click(C("5D"));  // two places apart in the row: not neighbours
    EXPECT_EQ(host.callsOf("beep").size(), 1u);
    Click(C("5S"));  // diagonal below-right of 5C's neighbour... directly below: piles 1 and 6
    EXPECT_EQ(Text(kSecondWaste), "5C 5S");
    EXPECT_TRUE(ctx.table.empty(FilaPile(0)));
    // The stock closes the square up and fills the places at its end.
    ClickStock();
    EXPECT_EQ(Text(FilaPile(0)), "9H");
    EXPECT_EQ(Text(FilaPile(4)), "AH");
    EXPECT_EQ(Text(FilaPile(5)), "2C");
    EXPECT_EQ(Text(FilaPile(6)), "3D");
    EXPECT_EQ(Text(FilaPile(7)), "2D");
}

TEST_F(VariantPlay, PyramidRemovesFreeCardsLeavingTheirPlaces) {
    Use(264);
    // Rows 1 and 2 of the pyramid; the other places already cleared. The stock lies face up.
    Lay(FilaPile(0), "8D");
    Lay(FilaPile(1), "KH");
    Lay(FilaPile(2), "5C");
    for (int i = 3; i < 28; ++i) Lay(FilaPile(i), "--");
    Lay(kStock, "4D 8H");
    Click(C("8D"));  // covered by the row below
    EXPECT_TRUE(ctx.play.selection.empty());
    EXPECT_EQ(host.callsOf("beep").size(), 1u);
    Click(C("KH"));  // a King goes alone
    EXPECT_EQ(Text(FilaPile(1)), "--");
    EXPECT_EQ(Text(kSecondWaste), "KH");
    // 5C and the free stock card 8H make thirteen.
    Click(C("5C"));
    ClickStock();
    EXPECT_EQ(Text(kSecondWaste), "KH 5C 8H");
    EXPECT_EQ(Text(FilaPile(2)), "--");
    EXPECT_EQ(Text(kStock), "4D");
    EXPECT_EQ(Steps(), 2u);
    // The apex is free now; alone it makes nothing, and the game is not won while it stays.
    Click(C("8D"));
    EXPECT_EQ(ctx.play.selection, std::vector<CardCode>{C("8D")});
    EXPECT_FALSE(FinishTest(ctx));
    // A stock card that does not pair is turned instead.
    ClickStock();
    EXPECT_EQ(Text(kWaste), "4D");
}

TEST_F(VariantPlay, GolfSendsAFittingTopCardToTheDiscardAndTheStockTurnsThere) {
    Use(171);
    Lay(kSecondWaste, "7H");
    Lay(FilaPile(0), "2C 8S");
    Lay(FilaPile(1), "TD");
    Lay(kStock, "#4D #KC");
    Click(C("TD"));  // not one rank from the 7
    EXPECT_EQ(host.callsOf("beep").size(), 1u);
    Click(C("8S"));
    EXPECT_EQ(Text(kSecondWaste), "7H 8S");
    ClickStock();
    EXPECT_EQ(Text(kSecondWaste), "7H 8S KC");
    EXPECT_TRUE(ctx.table.empty(kWaste));
    EXPECT_EQ(Steps(), 2u);
}

TEST_F(VariantPlay, TriPeaksTurnsUpACardOnceItIsFreed) {
    Use(278);
    // Peak card 1 lies under places 4 and 5; everything else is gone.
    Lay(FilaPile(0), "#9C");
    Lay(FilaPile(3), "5D");
    Lay(FilaPile(4), "6S");
    Lay(kSecondWaste, "6H");
    Click(C("5D"));
    EXPECT_EQ(Text(kSecondWaste), "6H 5D");
    EXPECT_TRUE(ctx.table.isFaceDown(C("9C")));
    Click(C("6S"));
    EXPECT_EQ(Text(kSecondWaste), "6H 5D 6S");
    EXPECT_FALSE(ctx.table.isFaceDown(C("9C")));
    // The turn-up belongs to the move that freed the card.
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(Text(FilaPile(0)), "#9C");
    EXPECT_EQ(Text(FilaPile(4)), "6S");
}

TEST_F(VariantPlay, TheClockSendsEachCardUnderItsHourAndScoresIt) {
    Use(165);
    Lay(FilaPile(12), "#5H #3C");
    Lay(FilaPile(2), "#KD #9S");
    Rescore(ctx);
    const int start = CurrentScore(ctx);
    Click(C("3C"));  // turned up on the Kings' pile
    EXPECT_EQ(Text(FilaPile(12)), "#5H 3C");
    ASSERT_TRUE(DragCardTo(ctx, C("3C"), FilaPile(2)));
    // Under the hour's face-down cards, so the next one comes to the top.
    EXPECT_EQ(Text(FilaPile(2)), "3C #KD #9S");
    EXPECT_EQ(CurrentScore(ctx), start + 5);
    EXPECT_FALSE(DragCardTo(ctx, C("5H"), FilaPile(3)));  // still face down
}

TEST_F(VariantPlay, RowSumsExchangesTwoCardsUntilEveryRowReachesItsSum) {
    Use(127);
    const char* square[] = {"AH", "2H", "3H", "9C", "AD", "2D", "3D", "4D",
                            "AC", "2C", "3C", "4C", "AS", "2S", "3S", "4H"};
    for (int i = 0; i < 16; ++i) Lay(FilaPile(i), square[i]);
    // Row 1 sums 15 and row 4 sums 10; their targets are 10 and 15.
    for (int row = 0; row < 3; ++row) ctx.game.set(gs::VariantCounter + row, 10);
    ctx.game.set(gs::VariantCounter + 3, 15);
    EXPECT_FALSE(FinishTest(ctx));
    Click(C("9C"));
    Click(C("4H"));
    EXPECT_EQ(Text(FilaPile(3)), "4H");
    EXPECT_EQ(Text(FilaPile(15)), "9C");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(ctx.slots.flag(flag::GameInProgress));  // won, and ended
}

TEST_F(VariantPlay, AcesUpDiscardsAnOutrankedCardAndDealsARow) {
    Use(85);
    Lay(kStock, "#2D #3D #4D #5D #6D");
    Lay(FilaPile(0), "5H");
    Lay(FilaPile(1), "9H");
    Lay(FilaPile(2), "AS");
    Lay(FilaPile(3), "KC");
    EXPECT_FALSE(DragCardTo(ctx, C("9H"), DestPile(0)));
    ASSERT_TRUE(DragCardTo(ctx, C("5H"), DestPile(0)));
    ctx.play.autoplayOn = false;
    ClickStock();
    EXPECT_EQ(Text(FilaPile(0)), "6D");
    EXPECT_EQ(Text(FilaPile(3)), "KC 3D");
    EXPECT_EQ(Text(kStock), "#2D");
    // Autoplay throws out every card the 6D outranks, pile by pile.
    ctx.play.autoplayOn = true;
    AfterAction(ctx);
    EXPECT_EQ(Text(DestPile(0)), "5H 5D 4D 3D");
    EXPECT_EQ(Text(FilaPile(3)), "KC");
}

TEST_F(VariantPlay, GateOpensAPostOnlyAtItsLastCard) {
    Use(44);
    Lay(DestPile(0), "AH");
    Lay(AppoggPile(0), "2H");
    Lay(AppoggPile(3), "9C");
    Lay(AppoggPile(5), "QS");  // the other post does not count
    ctx.play.autoplayOn = true;
    EXPECT_FALSE(DragCardTo(ctx, C("2H"), DestPile(0)));
    EXPECT_FALSE(SendCard(ctx, C("2H"), true, true, false, false));
    AfterAction(ctx);
    EXPECT_EQ(Text(AppoggPile(0)), "2H");
    ASSERT_TRUE(MoveCard(ctx, C("9C"), "Fila01"));
    AfterAction(ctx);
    EXPECT_EQ(Text(DestPile(0)), "AH 2H");
}

}  // namespace
}  // namespace cardvale
