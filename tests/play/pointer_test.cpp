// The pointer on a laid-out table: presses, drags, releases, double clicks and click mode, in
// the table coordinates the window forwards.

#include <gtest/gtest.h>

#include "play/move_fixture.h"
#include "play/moves.h"
#include "play/pointer.h"
#include "play/undo.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::MoveTest;
using testing::SetRules;

class PointerTest : public MoveTest {
  protected:
    PointerTest() {
        LayText(kStock, "#4C #5C");
        LayText(kWaste, "2H");
        LayText(DestPile(0), "AH");
        LayText(FilaPile(0), "#KC 8D 7C");
        LayText(FilaPile(1), "9C");
        LayText(FilaPile(2), "#QD");
        LayOut();
    }

    // A point a few pixels inside the visible corner of a card.
    Point On(CardCode card) const {
        const PileId pile = *ctx.table.pileOf(card);
        const Point p = CardPositionInPile(ctx, pile, ctx.table.positionOf(card));
        return {p.x + 4, p.y + 4};
    }
    Point OnPile(PileId pile) const {
        const Rect r = TopCardRect(ctx, pile);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Press(Point p) { MouseDown(ctx, MouseButton::Left, false, p.x, p.y); }
    // Drags from a point until the dragged picture covers the pile's top card exactly.
    void Drag(Point from, PileId pile) {
        Press(from);
        const Rect target = TopCardRect(ctx, pile);
        const Point grab = ctx.play.pointer.grab;
        const Point to{target.x + grab.x, target.y + grab.y};
        MouseMove(ctx, (from.x + to.x) / 2, (from.y + to.y) / 2);
        MouseMove(ctx, to.x, to.y);
        MouseUp(ctx, to.x, to.y);
    }
    void Click(Point p) {
        Press(p);
        MouseUp(ctx, p.x, p.y);
    }
    void DoubleClickAt(Point p) {
        Click(p);
        DoubleClick(ctx);
        Click(p);
    }
};

TEST_F(PointerTest, HitTestFindsTheTopmostCardAndEmptyOutlines) {
    EXPECT_EQ(HitTest(ctx, On(Card("8D")).x, On(Card("8D")).y).card, Card("8D"));
    const Hit stock = HitTest(ctx, OnPile(kStock).x, OnPile(kStock).y);
    EXPECT_EQ(stock.pileName, "Mazzo");
    const Hit empty = HitTest(ctx, OnPile(FilaPile(5)).x, OnPile(FilaPile(5)).y);
    EXPECT_EQ(empty.pileName, "Fila06");
    EXPECT_EQ(empty.card, 0);
    EXPECT_TRUE(HitTest(ctx, -500, -500).pileName.empty());
}

TEST_F(PointerTest, DraggingAGroupOntoALegalPileMovesIt) {
    Drag(On(Card("8D")), FilaPile(1));
    EXPECT_EQ(Text(FilaPile(1)), "9C 8D 7C");
    EXPECT_EQ(Text(FilaPile(0)), "KC");
    EXPECT_EQ(DraggedCard(ctx), 0);
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(PointerTest, ARefusedDropReturnsTheCardAndRecordsNothing) {
    const auto before = TableToLines(ctx.table);
    Drag(On(Card("7C")), FilaPile(1));
    EXPECT_EQ(TableToLines(ctx.table), before);
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(DraggedCard(ctx), 0);
    // A group dropped back on its own pile is refused too.
    Drag(On(Card("8D")), FilaPile(0));
    EXPECT_EQ(TableToLines(ctx.table), before);
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(PointerTest, AReleaseWithoutMovingMakesNoMove) {
    // 2H would go home if it were dropped there; a plain click only lifts and returns it.
    Click(On(Card("2H")));
    EXPECT_EQ(Text(kWaste), "2H");
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(PointerTest, DoubleClickSendsACardHomeAndSwallowsTheSecondPress) {
    DoubleClickAt(On(Card("2H")));
    EXPECT_EQ(Text(DestPile(0)), "AH 2H");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(ctx.play.pointer.swallowNextPress);
    // With the double click to foundations off, nothing goes anywhere.
    ctx.slots.write(slot::DoubleClickToFoundations, 1, "N");
    DoubleClickAt(On(Card("8D")));
    EXPECT_EQ(Text(FilaPile(1)), "9C");
}

TEST_F(PointerTest, DoubleClickToTheTableauWhenThePreferenceAllows) {
    ctx.slots.write(slot::DoubleClickToTableaus, 1, "Y");
    DoubleClickAt(On(Card("8D")));
    EXPECT_EQ(Text(FilaPile(1)), "9C 8D 7C");
}

TEST_F(PointerTest, DoubleClickOnTheStockDealsTwice) {
    DoubleClickAt(OnPile(kStock));
    EXPECT_EQ(Text(kWaste), "2H 5C 4C");
    EXPECT_EQ(Steps(), 2u);
}

TEST_F(PointerTest, AFaceDownTopTurnsUpOnAClickAsAStepOfItsOwn) {
    Click(On(Card("QD")));
    EXPECT_EQ(Text(FilaPile(2)), "QD");
    EXPECT_EQ(Steps(), 1u);
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(Text(FilaPile(2)), "#QD");
}

TEST_F(PointerTest, ClickModeMovesByTwoClicks) {
    ctx.game.set(gs::DragDropState, 1);
    Click(On(Card("8D")));
    EXPECT_EQ(ctx.play.pointer.selected, Card("8D"));
    EXPECT_EQ(Steps(), 0u);
    Click(OnPile(FilaPile(1)));
    EXPECT_EQ(Text(FilaPile(1)), "9C 8D 7C");
    EXPECT_EQ(ctx.play.pointer.selected, 0);
    // A refused destination only ends the selection.
    Click(On(Card("2H")));
    Click(OnPile(FilaPile(4)));
    EXPECT_EQ(Text(kWaste), "2H");
    EXPECT_EQ(ctx.play.pointer.selected, 0);
}

TEST_F(PointerTest, TheReleaseRunsAutoplay) {
    SetRules(ctx, {{param::Autoplay, 1}});
    ctx.play.autoplayOn = true;
    LayText(FilaPile(3), "#3H KS");
    Drag(On(Card("KS")), FilaPile(5));
    // 2H from the waste, then the uncovered 3H, go home after the release.
    EXPECT_EQ(Text(DestPile(0)), "AH 2H 3H");
}

TEST_F(PointerTest, NothingHappensWithoutAGameOrWhileBusy) {
    ctx.slots.setFlag(flag::Animating, true);
    Drag(On(Card("8D")), FilaPile(1));
    EXPECT_EQ(host.callsOf("beep").size(), 1u);
    ctx.slots.setFlag(flag::Animating, false);
    ctx.slots.setFlag(flag::GameInProgress, false);
    Drag(On(Card("8D")), FilaPile(1));
    EXPECT_EQ(Steps(), 0u);
}

}  // namespace
}  // namespace cardvale
