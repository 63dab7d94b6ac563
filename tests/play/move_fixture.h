#pragma once
// A Klondike-like game in progress, laid out in a window, with a recording host: the table is
// laid by hand per test, and moves run through the executor, the stock and the pointer.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/context.h"
#include "play/fake_host.h"
#include "play/play_fixture.h"
#include "rules/rule_params.h"
#include "table/layout.h"

namespace cardvale::testing {

inline TableMetrics TestWindow() {
    TableMetrics m;
    m.top = 30;
    m.clientHeight = 718;
    m.statusHeight = 20;
    m.bottom = m.clientHeight - m.statusHeight;
    m.width = 1024;
    m.windowHeight = 768;
    m.screenWidth = 1024;
    m.screenHeight = 768;
    return m;
}

// The rules and state of the game; a test builds as many as its cases need.
struct PlayTable {
    PlayTable() {
        ctx.host = &host;
        SetRules(ctx, {{param::Foundations, 4},       {param::FoundationArrangement, 9},
                       {param::FoundationRow, 1},     {param::FoundationCapacity, 13},
                       {param::Tableaus, 7},          {param::TableauArrangement, 1},
                       {param::TableauRow, 2},        {param::TableauStyle, 1},
                       {param::TableauMaxLength, -1}, {param::PickUpRule, -1},
                       {param::GroupOrder, 1},        {param::AutoFaceUp, 1},
                       {param::StockGroupPiles, 2},   {param::StockArrangement, 5},
                       {param::StockRow, 1},          {param::StockFaceDown, 1},
                       {param::StockToWaste, 1},      {param::CardsDealt, 1},
                       {param::StockPasses, -1},      {param::FoundationTakeBack, 1}});
        for (int i = 0; i < 4; ++i) {
            SetRules(ctx, {{param::FoundationBase + i, Ace},
                           {param::FoundationDirection + i, 1},
                           {param::FoundationMethod + i, 0}});
        }
        for (int i = 0; i < 7; ++i) {
            SetRules(ctx, {{param::TableauDirection + i, 0},
                           {param::TableauMethod + i, 3},
                           {param::TableauEmpty + i, King}});
        }
        ctx.play.autoplayOn = false;
        ctx.slots.setFlag(flag::GameInProgress, true);
        ctx.game.set(gs::DealDrawn, 1);
        ctx.game.set(gs::PassCounter, 1);
        ctx.slots.write(slot::ScoringMode, 2, "01");
    }

    // Lays out the piles in a 1024 x 768 window; call once the rules are final.
    void LayOut() {
        ctx.metrics = TestWindow();
        LayOutTable(ctx, ctx.metrics);
    }

    // Lays blank-separated cards on a pile, bottom first; '#' marks a face-down card.
    void LayText(PileId pile, const std::string& cards) {
        std::istringstream names(cards);
        for (std::string name; names >> name;)
            ctx.table.push(pile, Card(name), name.front() == '#' ? '0' : '1');
    }

    // A pile as text, bottom first, face-down cards marked '#'.
    std::string Text(PileId pile) const {
        std::string text;
        for (CardCode c : ctx.table.pile(pile)) {
            if (!text.empty()) text += ' ';
            text += c == kPlaceholder ? "--" : (ctx.table.isFaceDown(c) ? "#" : "") + ShortName(c);
        }
        return text;
    }

    std::size_t Steps() const { return ctx.play.undo.undo.size(); }

    FakeHost host;
    Context ctx;
};

class MoveTest : public ::testing::Test, public PlayTable {};

}  // namespace cardvale::testing
