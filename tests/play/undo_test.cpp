#include "play/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/fake_host.h"
#include "play/play_fixture.h"

namespace cardvale::testing {
namespace {

class UndoTest : public ::testing::Test {
  protected:
    UndoTest() {
        ctx.host = &host;
        ctx.slots.setFlag(flag::GameInProgress, true);
        ctx.game.set(gs::PassCounter, 1);
        Lay(ctx, kStock, {"#9C", "#8C", "#7C"});
        Lay(ctx, kWaste, {"QD"});
        Lay(ctx, FilaPile(0), {"#KS", "#5H", "6S"});
        Lay(ctx, FilaPile(1), {"#2D", "7H"});
    }

    // A move as the move code records it: a step first, the redo stack emptied after.
    void Move(std::string_view card, PileId to) {
        PushStep(ctx);
        const CardCode code = Card(card);
        const PileId from = *ctx.table.pileOf(code);
        ctx.table.erase(from, ctx.table.positionOf(code));
        ctx.table.push(to, code);
        ctx.slots.setCounter(0, ctx.slots.counter(0) + 1);
        ClearRedo(ctx);
    }

    // A move whose uncovered tableau card turns up by itself, in the same step.
    void MoveAndTurnUp(std::string_view card, PileId to) {
        const PileId from = *ctx.table.pileOf(Card(card));
        Move(card, to);
        PushStep(ctx);
        ctx.table.setFace(ctx.table.top(from), '1');
        DropSteps(ctx, 1);
    }

    void SetUndoMode(char mode) { ctx.slots.write(slot::UndoMode, 1, std::string(1, mode)); }

    FakeHost host;
    Context ctx;
};

TEST_F(UndoTest, UndoAndRedoWalkBackAndForthThroughExactTables) {
    const Table dealt = ctx.table;
    MoveAndTurnUp("6S", FilaPile(1));  // 6S on 7H uncovers and turns up 5H
    const Table afterFirst = ctx.table;
    Move("QD", FilaPile(2));
    const Table afterSecond = ctx.table;
    ASSERT_EQ(ctx.play.undo.undo.size(), 2u);

    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(ctx.table, afterFirst);
    ASSERT_TRUE(Undo(ctx));
    // One undo took back both the move and the automatic turn-up.
    EXPECT_EQ(ctx.table, dealt);
    EXPECT_TRUE(ctx.table.isFaceDown(Card("5H")));
    EXPECT_EQ(ctx.slots.counter(0), 0) << "a game undone to its deal has made no moves";
    EXPECT_FALSE(Undo(ctx));

    ASSERT_TRUE(Redo(ctx));
    EXPECT_EQ(ctx.table, afterFirst);
    EXPECT_FALSE(ctx.table.isFaceDown(Card("5H")));
    ASSERT_TRUE(Redo(ctx));
    EXPECT_EQ(ctx.table, afterSecond);
    EXPECT_FALSE(Redo(ctx));
    EXPECT_EQ(ctx.table.selfCheck(), "");

    EXPECT_EQ(host.callsOf("playSound"),
              (std::vector<std::string>{"playSound(Undo)", "playSound(Undo)", "playSound(Redo)",
                                        "playSound(Redo)"}));
    EXPECT_EQ(host.callsOf("beep").size(), 2u);
}

TEST_F(UndoTest, NewMoveEmptiesRedoButKeepsUndo) {
    Move("6S", FilaPile(1));
    ASSERT_TRUE(Undo(ctx));
    Move("QD", FilaPile(2));
    EXPECT_FALSE(Redo(ctx));
    EXPECT_EQ(ctx.play.undo.undo.size(), 1u);
}

TEST_F(UndoTest, UndoOfRedealEmptiesStockAndLowersPassCounterOnce) {
    ctx.table.clear(kStock);
    Lay(ctx, kWaste, {"2C", "3C"});
    const Table beforeRedeal = ctx.table;
    // The redeal gathers the waste face down into the stock.
    PushStep(ctx);
    SetStepEvent(ctx, step_event::Redeal);
    for (const CardCode c : ctx.table.takeTop(kWaste, ctx.table.size(kWaste))) {
        ctx.table.push(kStock, c, '0');
    }
    ctx.game.set(gs::PassCounter, 2);
    ClearRedo(ctx);

    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(ctx.table, beforeRedeal);
    EXPECT_TRUE(ctx.table.empty(kStock));
    EXPECT_EQ(ctx.state(gs::PassCounter), 1) << "the stock test and event 3 must not both count";
    ASSERT_TRUE(Redo(ctx));
    EXPECT_EQ(ctx.state(gs::PassCounter), 2);
}

TEST_F(UndoTest, EventsRepairTheCountersThePilesDoNotHold) {
    struct Case {
        int event;
        const char* what;
    };
    for (const Case c :
         {Case{step_event::DealCounted, "deal counter"}, Case{step_event::Redeal, "pass counter"},
          Case{step_event::Draw, "Draw flag"}}) {
        SCOPED_TRACE(c.what);
        ClearUndoHistory(ctx);
        ctx.play.dealCounter = 3;
        ctx.game.set(gs::PassCounter, 2);
        ctx.play.drawUsed = true;
        // The stock keeps its cards, so only the event can move the pass counter.
        PushStep(ctx);
        SetStepEvent(ctx, c.event);
        Move("6S", FilaPile(1));
        const auto counters = [this] {
            return std::vector<int>{ctx.play.dealCounter, ctx.state(gs::PassCounter),
                                    ctx.play.drawUsed ? 1 : 0};
        };
        std::vector<int> undone{3, 2, 1};
        undone[c.event == step_event::DealCounted ? 0 : c.event == step_event::Redeal ? 1 : 2] -= 1;

        ASSERT_TRUE(Undo(ctx));  // the plain move
        EXPECT_EQ(counters(), (std::vector<int>{3, 2, 1}));
        ASSERT_TRUE(Undo(ctx));  // the step that carries the event
        EXPECT_EQ(counters(), undone);
        EXPECT_TRUE(ctx.play.stepEvents.empty());
        ASSERT_TRUE(Redo(ctx));
        EXPECT_EQ(counters(), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(ctx.play.stepEvents, std::vector<int>{c.event});
    }
}

TEST_F(UndoTest, OneLevelModeRefusesASecondUndoOrRedoInARow) {
    Move("6S", FilaPile(1));
    Move("QD", FilaPile(2));
    Move("7C", FilaPile(3));
    ASSERT_TRUE(Undo(ctx));
    ASSERT_TRUE(Undo(ctx));
    SetUndoMode(kUndoOneLevel);
    EXPECT_TRUE(Redo(ctx));
    const Table afterRedo = ctx.table;
    EXPECT_FALSE(Redo(ctx));
    EXPECT_EQ(ctx.table, afterRedo);
    // An undo after a redo is not a second undo in a row.
    EXPECT_TRUE(Undo(ctx));
    EXPECT_FALSE(Undo(ctx));
    EXPECT_EQ(host.callsOf("beep").size(), 2u);
    // A new move frees undo again.
    Move("QD", FilaPile(4));
    EXPECT_TRUE(Undo(ctx));
}

TEST_F(UndoTest, RefusedUndoBeepsAndChangesNothing) {
    struct Case {
        const char* why;
        char mode;
        bool inProgress;
        bool withStep;
    };
    for (const Case c : {Case{"undo disabled", kUndoDisabled, true, true},
                         Case{"no game in progress", kUndoUnlimited, false, true},
                         Case{"nothing to undo", kUndoUnlimited, true, false}}) {
        SCOPED_TRACE(c.why);
        ClearUndoHistory(ctx);
        SetUndoMode(c.mode);
        ctx.slots.setFlag(flag::GameInProgress, true);
        if (c.withStep) Move("6S", FilaPile(1));
        ctx.slots.setFlag(flag::GameInProgress, c.inProgress);
        const Table before = ctx.table;
        const std::size_t beeps = host.callsOf("beep").size();
        const std::size_t sounds = host.callsOf("playSound").size();
        EXPECT_FALSE(Undo(ctx));
        EXPECT_EQ(ctx.table, before);
        EXPECT_EQ(host.callsOf("beep").size(), beeps + 1);
        EXPECT_EQ(host.callsOf("playSound").size(), sounds);
        EXPECT_EQ(ctx.play.undo.redo.size(), 0u);
        if (c.withStep) {
            ctx.slots.setFlag(flag::GameInProgress, true);
            SetUndoMode(kUndoUnlimited);
            Undo(ctx);  // put the card back for the next case
        }
    }
}

TEST_F(UndoTest, FoldedStepsKeepTheOldestSnapshotAndEveryEvent) {
    const Table dealt = ctx.table;
    PushStep(ctx);
    SetStepEvent(ctx, step_event::DealCounted);
    Move("6S", FilaPile(1));
    SetStepEvent(ctx, step_event::Draw);
    Move("QD", FilaPile(2));
    // A deal to several piles is one step.
    MergeSteps(ctx, 2);
    ASSERT_EQ(ctx.play.undo.undo.size(), 1u);
    EXPECT_EQ(ctx.play.undo.undo[0].events, "002004");
    EXPECT_EQ(ctx.play.stepEvents, (std::vector<int>{2, 4}));
    ctx.play.dealCounter = 1;
    ctx.play.drawUsed = true;
    ASSERT_TRUE(Undo(ctx));
    EXPECT_EQ(ctx.table, dealt);
    EXPECT_EQ(ctx.play.dealCounter, 0);
    EXPECT_FALSE(ctx.play.drawUsed);
}

TEST_F(UndoTest, EventPushedStraightIntoThePlayStateJoinsTheNewestStep) {
    // The Draw of the legality code marks its event in the flat list during its move.
    Move("6S", FilaPile(1));
    ctx.play.drawUsed = true;
    ctx.play.stepEvents.push_back(step_event::Draw);
    Move("QD", FilaPile(2));
    ASSERT_EQ(ctx.play.undo.undo[0].events, "004");
    ASSERT_TRUE(Undo(ctx));
    EXPECT_TRUE(ctx.play.drawUsed);
    ASSERT_TRUE(Undo(ctx));
    EXPECT_FALSE(ctx.play.drawUsed);
    EXPECT_TRUE(ctx.play.stepEvents.empty());
}

TEST_F(UndoTest, UndoLogIsTheTextOfTheStepsAndReadsBack) {
    ctx.table.clearAll();
    Lay(ctx, FilaPile(0), {"#AH", "2S"});
    ctx.table.push(AppoggPile(15), kPlaceholder);
    Lay(ctx, DestPile(0), {"AS"});
    PushStep(ctx);
    SetStepEvent(ctx, step_event::Redeal);
    PushStep(ctx);

    std::vector<std::string> lines{"before"};
    WriteUndoLog(ctx, lines);
    ASSERT_EQ(lines.size(), 1u + 5 + 2 * (3 + 16 + 40 + 16) + 1);
    const auto at = [&lines](std::string_view marker, std::size_t offset) {
        std::size_t k = 0;
        while (k < lines.size() && lines[k] != marker) ++k;
        return k + offset < lines.size() ? lines[k + offset] : std::string("<missing>");
    };
    EXPECT_EQ(at("[UNDO - Stock]", 1), "");
    EXPECT_EQ(at("[UNDO - Foundations]", 1), "0401");
    EXPECT_EQ(at("[UNDO - Foundations]", 17), "0401");
    EXPECT_EQ(at("[UNDO - Piles]", 1), "00100411");
    EXPECT_EQ(at("[UNDO - Piles]", 41), "00100411");
    EXPECT_EQ(at("[UNDO - Reserves]", 16), "0000");
    EXPECT_EQ(at("[UNDO - Log]", 1), "003,,");
    EXPECT_EQ(lines.back(), "003,,");

    const auto steps = ctx.play.undo.undo;
    ClearUndoHistory(ctx);
    ctx.play.undo.redo.push_back(steps[0]);
    ASSERT_EQ(ReadUndoLog(ctx, lines), std::nullopt);
    EXPECT_EQ(ctx.play.undo.undo, steps);
    EXPECT_EQ(ctx.play.undo.redo.size(), 1u) << "reading the log leaves the redo stack alone";
    EXPECT_EQ(ctx.play.stepEvents, std::vector<int>{step_event::Redeal});
}

TEST_F(UndoTest, SelectionFoundationIsNotPartOfAStep) {
    SetRules(ctx, {{param::SelectionMode, 1}});
    Lay(ctx, DestPile(0), {"KD"});
    PushStep(ctx);
    EXPECT_EQ(StepToLines(ctx.play.undo.undo[0])[DestPile(0)], "");
    EXPECT_EQ(StepToLines(ctx.play.undo.undo[0])[FilaPile(1)], "01500071");
}

TEST_F(UndoTest, DamagedUndoListsAreRefusedWithoutChange) {
    Move("6S", FilaPile(1));
    const auto before = ctx.play.undo.undo;
    const UndoLists good = UndoStackToLists(ctx);
    struct Case {
        const char* what;
        void (*spoil)(UndoLists&);
    };
    const Case cases[] = {
        {"a missing tableau line", [](UndoLists& l) { l.piles.pop_back(); }},
        {"an entry of three characters", [](UndoLists& l) { l.piles[0] = "001"; }},
        {"a code beyond the last card", [](UndoLists& l) { l.piles[0] = "2131"; }},
        {"a card twice in one step", [](UndoLists& l) { l.reserves[0] = l.piles[1]; }},
        {"a face flag that is not 0 or 1", [](UndoLists& l) { l.stock[1] = "038x"; }},
        {"an event that is not three digits", [](UndoLists& l) { l.log = "3,"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndoLists bad = good;
        c.spoil(bad);
        EXPECT_NE(ListsToUndoStack(ctx, bad), std::nullopt);
        EXPECT_EQ(ctx.play.undo.undo, before);
    }
}

}  // namespace
}  // namespace cardvale::testing
