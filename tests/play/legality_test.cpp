#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_fixture.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::Lay;
using testing::LayRun;
using testing::LegalityTest;
using testing::SetRules;

constexpr bool T = false;  // a tableau pile
constexpr bool F = true;   // a foundation

struct BuildCase {
    const char* top;  // nullptr: the pile is empty
    const char* card;
    int emptyCode;
    int baseRank;
    int direction;
    int method;
    bool foundation;
    int wrap;  // tableau: wrap parameter of the pile; foundations always wrap
    bool expected;
    const char* why;
};

// clang-format off
const BuildCase kBuildCases[] = {
    {"8H", "8H", -1, 1, 0, 2, T, 0, false, "a card never goes on itself"},
    {"8H", "7H", -1, 1, 0, 0, T, 0, true,  "in suit, down"},
    {"8H", "7D", -1, 1, 0, 0, T, 0, false, "in suit refuses another suit"},
    {"8H", "9H", -1, 1, 0, 0, T, 0, false, "down refuses up"},
    {"8H", "7D", -1, 1, 0, 1, T, 0, true,  "same colour"},
    {"8H", "7S", -1, 1, 0, 1, T, 0, false, "same colour refuses the other colour"},
    {"8H", "7S", -1, 1, 0, 2, T, 0, true,  "regardless of suit"},
    {"8H", "6S", -1, 1, 0, 2, T, 0, false, "regardless of suit still steps by one"},
    {"8H", "7S", -1, 1, 0, 3, T, 0, true,  "alternating colours"},
    {"8H", "7D", -1, 1, 0, 3, T, 0, false, "alternating refuses the same colour"},
    {"8H", "7S", -1, 1, 0, 4, T, 0, false, "no building"},
    {nullptr, "7S", -1, 1, 0, 4, T, 0, false, "no building, even on a space"},
    {"8H", "7H", -1, 1, 0, 6, T, 0, false, "nothing on a non-empty pile"},
    {nullptr, "7H", -1, 1, 0, 6, T, 0, true, "method 6 still fills a space"},
    {"8H", "9H", -1, 1, 1, 0, T, 0, true,  "up"},
    {"8H", "7H", -1, 1, 1, 0, T, 0, false, "up refuses down"},
    {"8H", "9S", -1, 1, 2, 2, T, 0, true,  "up or down, up"},
    {"8H", "7S", -1, 1, 2, 2, T, 0, true,  "up or down, down"},
    {"8H", "TS", -1, 1, 2, 2, T, 0, false, "up or down, two apart"},
    {nullptr, "KS", 0, 1, 0, 3, T, 0, false, "empty code 0 takes nothing"},
    {nullptr, "5D", -1, 1, 0, 3, T, 0, true, "empty code -1 takes anything"},
    {nullptr, "KS", 13, 1, 0, 3, T, 0, true, "empty code 13 takes a King"},
    {nullptr, "QS", 13, 1, 0, 3, T, 0, false, "empty code 13 takes only a King"},
    {nullptr, "QH", 12, 1, 0, 3, T, 0, true, "code 91 resolved by the deal to a Queen"},
    {nullptr, "KH", 12, 1, 0, 3, T, 0, false, "code 91 resolved to a Queen refuses a King"},
    {nullptr, "2C", 0, -1, 0, 3, T, 0, true, "a first foundation of any base opens spaces"},
    {"AH", "KS", -1, 1, 0, 2, T, 0, false, "down: no wrap past the base Ace"},
    {"AH", "KS", -1, 1, 0, 2, T, 1, true,  "down: wrap flag 1 puts a King on the Ace"},
    {"AH", "KS", -1, 5, 0, 2, T, 0, true,  "down: an Ace that is not the base takes a King"},
    {"AH", "KS", -1, 81, 0, 2, T, 0, false, "down: base codes 81-83 stop at the Ace"},
    {"5H", "4S", -1, 5, 2, 2, T, 0, false, "up or down: top at the base takes nothing"},
    {"5H", "6S", -1, 5, 2, 2, T, 0, false, "up or down: not even upwards"},
    {"5H", "4S", -1, 5, 2, 2, T, 1, true,  "up or down: wrap flag lifts the stop"},
    {"KH", "AS", -1, 1, 1, 2, T, 0, true,  "up: a King takes an Ace"},
    {"KH", "AS", -1, 13, 1, 2, T, 0, false, "up: not when the King is the base"},
    {"AH", "2S", -1, 1, 1, 2, T, 2, true,  "Ace and King rule: a 2 on an Ace"},
    {"KH", "AS", -1, 1, 1, 2, T, 2, false, "Ace and King rule: no King-Ace wrap"},
    {"AH", "KS", -1, 1, 0, 2, T, 2, false, "Ace and King rule: no Ace-King wrap"},
    {"KH", "QS", -1, 13, 0, 2, T, 2, true, "Ace and King rule: no stop at the base"},
    {"4H", "5H", 1, 1, 1, 0, F, 1, true,  "foundation up in suit"},
    {"4H", "6H", 1, 1, 1, 0, F, 1, false, "foundation up by one only"},
    {"KH", "AH", 1, 1, 1, 0, F, 1, false, "an Ace-based foundation ends at the King"},
    {"KH", "AH", 2, 2, 1, 0, F, 1, true,  "a 2-based foundation wraps King to Ace"},
    {"AH", "KH", 5, 5, 0, 0, F, 1, true,  "down foundation wraps Ace to King"},
    {"AH", "KH", 13, 13, 0, 0, F, 1, false, "not when the King is its base"},
    {"KH", "QH", 2, 2, 2, 0, F, 1, true,  "up or down foundation falls back to down"},
    {nullptr, "AH", 1, 1, 1, 0, F, 1, true,  "empty foundation takes its base"},
    {nullptr, "2H", 1, 1, 1, 0, F, 1, false, "empty foundation takes only its base"},
    {nullptr, "7C", -1, -1, 1, 0, F, 1, true, "base -1 takes any card"},
};
// clang-format on

TEST_F(LegalityTest, BuildFitsStandardMethods) {
    for (const auto& c : kBuildCases) {
        ctx.rules.set(param::TableauWrap, c.wrap);
        const CardCode top = c.top ? Card(c.top) : -1;
        const bool wrapFlag = c.foundation || c.wrap > 0;
        EXPECT_EQ(BuildFits(ctx, top, Card(c.card), c.emptyCode, c.baseRank, c.direction, c.method,
                            c.foundation, wrapFlag, 0),
                  c.expected)
            << c.why;
    }
}

TEST_F(LegalityTest, StockFirstRestrictions) {
    Lay(ctx, kStock, {"2C"});
    Lay(ctx, FilaPile(0), {"5D"});
    Lay(ctx, kWaste, {"6D"});
    auto fits = [&](const char* card, bool foundation, int pile) {
        return BuildFits(ctx, -1, Card(card), -1, -1, 1, 2, foundation, true, pile);
    };
    SetRules(ctx, {{param::StockFirst, 1}});
    EXPECT_FALSE(fits("5D", F, 0)) << "tableau card held back while the stock lasts";
    EXPECT_TRUE(fits("6D", F, 0)) << "the waste card may go up";
    EXPECT_TRUE(fits("5D", T, 1)) << "rule 1 leaves tableau destinations alone";

    // Rule 2: the waste card has pile (offset - waste size) mod 12.
    SetRules(ctx, {{param::StockFirst, 2}, {param::Tableaus, 12}, {param::WasteCards, 5}});
    Lay(ctx, kWaste, {"7D", "8D"});  // three cards: pile 2
    EXPECT_TRUE(fits("8D", T, 2));
    EXPECT_FALSE(fits("8D", T, 3));
    EXPECT_FALSE(fits("5D", T, 2)) << "no tableau card while the waste holds cards";
    ctx.table.clear(kStock);
    Lay(ctx, AppoggPile(0), {"9C"});
    EXPECT_FALSE(fits("9C", T, 2)) << "only the waste card moves to the tableau";

    // Rule 3: the pile after the last of the fullest.
    SetRules(ctx, {{param::StockFirst, 3}, {param::Tableaus, 4}});
    Lay(ctx, FilaPile(1), {"2S", "3S"});
    Lay(ctx, FilaPile(2), {"4S", "5S"});
    EXPECT_TRUE(fits("8D", T, 3));
    EXPECT_FALSE(fits("8D", T, 0));
    Lay(ctx, FilaPile(3), {"6S", "7S", "8S"});
    EXPECT_TRUE(fits("8D", T, 0)) << "after the last pile the count wraps to pile 1";
    ctx.table.clear(kWaste);
    EXPECT_TRUE(fits("5D", T, 1)) << "stock and waste out: no restriction";
}

TEST_F(LegalityTest, FoundationSuitSpreadOfStartingCards) {
    UseMethod({DestPile(0), DestPile(1), DestPile(2), DestPile(4)}, 0);
    for (int i = 0; i < 8; ++i) ctx.rules.set(param::FoundationBase + i, 1);
    Lay(ctx, DestPile(0), {"AH"});
    SetRules(ctx, {{param::FoundationSuitSpread, 1}});
    Expect({{DestPile(1), "AH/2", false}, {DestPile(1), "AS", true}, {DestPile(4), "AH/2", false}});

    SetRules(ctx, {{param::FoundationSuitSpread, 2}});
    Expect({{DestPile(1), "AS", true},
            {DestPile(1), "AD", false},
            {DestPile(2), "AD", true},
            {DestPile(2), "AC", false}});
    ctx.table.clear(DestPile(0));
    Expect({{DestPile(1), "AD", true}, {DestPile(1), "AC", true}});
}

TEST_F(LegalityTest, BalancedStartKeepsColoursAndSuitsEven) {
    SetRules(ctx, {{param::Foundations, 4}});
    for (int i = 0; i < 4; ++i) ctx.rules.set(param::FoundationBase + i, 81);
    Lay(ctx, DestPile(0), {"AH"});
    Lay(ctx, DestPile(1), {"AD"});
    EXPECT_TRUE(BalancedStart(ctx, 81, Card("AC")));
    EXPECT_FALSE(BalancedStart(ctx, 81, Card("AH/2"))) << "a third red start of four";
    EXPECT_FALSE(BalancedStart(ctx, 81, Card("2C"))) << "code 81 starts with an Ace";

    for (int i = 0; i < 4; ++i) ctx.rules.set(param::FoundationBase + i, 85);
    ctx.table.clear(DestPile(1));
    EXPECT_FALSE(BalancedStart(ctx, 85, Card("AH/2"))) << "code 85 also spreads the suits";
    EXPECT_TRUE(BalancedStart(ctx, 85, Card("AD")));

    for (int i = 0; i < 4; ++i) ctx.rules.set(param::FoundationBase + i, 84);
    ctx.table.clear(DestPile(0));
    EXPECT_TRUE(BalancedStart(ctx, 84, Card("KS")));
    EXPECT_FALSE(BalancedStart(ctx, 84, Card("AS")));
    EXPECT_FALSE(BalancedStart(ctx, 90, Card("2S"))) << "no foundation carries code 90: half is 0";
    ctx.rules.set(param::FoundationBase + 3, 90);
    ctx.rules.set(param::FoundationBase + 2, 90);
    EXPECT_TRUE(BalancedStart(ctx, 90, Card("2S")));
}

TEST_F(LegalityTest, FoundationCapacity) {
    UseMethod(DestPile(0), 0);
    SetRules(ctx, {{param::FoundationBase, 1}, {param::FoundationCapacity, 13}});
    LayRun(ctx, DestPile(0), Hearts, Ace, King);
    EXPECT_FALSE(Place("AH/2", DestPile(0))) << "13 cards fill an in-suit foundation";

    UseMethod(DestPile(0), 20);
    EXPECT_TRUE(Place("AD", DestPile(0))) << "method 20 goes on past the King";
    LayRun(ctx, DestPile(0), Diamonds, Ace, King);
    LayRun(ctx, DestPile(0), Clubs, Ace, King);
    LayRun(ctx, DestPile(0), Spades, Ace, Queen);
    EXPECT_TRUE(Place("KS", DestPile(0))) << "the 52nd card";
    ctx.table.push(DestPile(0), Card("KS"));
    EXPECT_FALSE(Place("AH/2", DestPile(0))) << "52 cards is the whole deck";
}

TEST_F(LegalityTest, FoundationsTakeSingleCardsAndFamily23Waits) {
    UseMethod(DestPile(0), 2);
    SetRules(ctx, {{param::FoundationBase, 1}});
    Lay(ctx, FilaPile(0), {"AS"});
    ctx.play.singleCard = false;
    EXPECT_FALSE(Place("AS", DestPile(0)));
    ctx.play.singleCard = true;
    EXPECT_TRUE(Place("AS", DestPile(0)));

    SetRules(ctx, {{param::Family, 23}});
    Lay(ctx, kWaste, {"9D"});
    ctx.play.stepEvents = {1, 2, 1};
    EXPECT_FALSE(Place("AS", DestPile(0))) << "2 tableau moves: not a multiple of 20";
    ctx.play.stepEvents.assign(20, 1);
    EXPECT_TRUE(Place("AS", DestPile(0)));
    ctx.play.stepEvents = {1};
    ctx.table.clear(kWaste);
    EXPECT_TRUE(Place("AS", DestPile(0))) << "an empty waste lifts the wait";
}

TEST_F(LegalityTest, TableauRefusals) {
    UseMethod({FilaPile(0), FilaPile(1)}, 2, 2);
    SetRules(ctx, {{param::TableauEmpty + 1, -1}});
    Lay(ctx, FilaPile(0), {"#8H"});
    EXPECT_FALSE(Place("7S", FilaPile(0))) << "face-down top";
    SetRules(ctx, {{param::Family, 40}});
    EXPECT_TRUE(Place("7S", FilaPile(0))) << "family 40 builds on face-down cards";
    SetRules(ctx, {{param::Family, 0}, {param::TableauMaxLength, 2}});
    Lay(ctx, FilaPile(1), {"9C", "8D"});
    EXPECT_FALSE(Place("7S", FilaPile(1))) << "pile at its maximum length";
    SetRules(ctx, {{param::TableauMaxLength, 3}});
    EXPECT_TRUE(Place("7S", FilaPile(1)));

    UseMethod(FilaPile(1), 34, 0);
    EXPECT_TRUE(Place("7S", FilaPile(1)));
    ctx.play.singleCard = false;
    EXPECT_FALSE(Place("7S", FilaPile(1))) << "method 34 builds single cards only";
}

TEST_F(LegalityTest, GroupNeverDropsBackOnItsOwnPile) {
    UseMethod({FilaPile(0), FilaPile(1)}, 2, 2);
    SetRules(ctx, {{param::PickUpRule, -1}});
    Lay(ctx, FilaPile(0), {"9S", "8H", "7S"});
    Lay(ctx, FilaPile(1), {"9D"});
    ASSERT_TRUE(CanPickUp(ctx, Card("8H"), false));
    EXPECT_EQ(ctx.state(gs::GroupTopCard), Card("7S"));
    ctx.play.singleCard = false;
    EXPECT_FALSE(Place("8H", FilaPile(0))) << "8H would fit on 7S by rank";
    EXPECT_TRUE(Place("8H", FilaPile(1)));
}

TEST_F(LegalityTest, GroupOrderOnTheTableau) {
    UseMethod({FilaPile(0), FilaPile(1)}, 3, 0);
    Lay(ctx, FilaPile(1), {"9C"});
    ctx.play.singleCard = false;
    struct Case {
        int order;
        std::vector<const char*> group;
        bool expected;
    };
    const Case cases[] = {
        {1, {"8H", "7C", "6D"}, true}, {1, {"8H", "6C"}, false},  {1, {"8H", "7D"}, false},
        {10, {"8H", "7H"}, true},      {10, {"8H", "7C"}, false}, {11, {"8H", "7D"}, true},
        {11, {"8H", "7C"}, false},     {12, {"8H", "2S"}, true},  {0, {"8H", "2S"}, true},
    };
    for (const auto& c : cases) {
        ctx.table.clear(FilaPile(0));
        for (const char* name : c.group) ctx.table.push(FilaPile(0), Card(name), '1');
        SetRules(ctx, {{param::GroupOrder, c.order}});
        EXPECT_EQ(Place("8H", FilaPile(1)), c.expected)
            << "order " << c.order << ", second card " << c.group[1];
    }
}

class PickUpTest : public LegalityTest {
  protected:
    PickUpTest() {
        SetRules(ctx, {{param::Tableaus, 4}, {param::Reserves, 2}});
        Lay(ctx, FilaPile(0), {"9S", "8H", "7S", "6H"});
        Lay(ctx, FilaPile(1), {"KS", "QH", "JC"});
        Lay(ctx, FilaPile(3), {"2C"});
        // Fila3 (third pile) is the one empty tableau pile; both reserves are empty.
    }
    bool Lift(int rule, const char* card, bool toEmpty = false) {
        ctx.rules.set(param::PickUpRule, rule);
        return CanPickUp(ctx, Card(card), toEmpty);
    }
};

TEST_F(PickUpTest, GroupSizeRules) {
    struct Case {
        int rule;
        const char* card;
        bool toEmpty;
        bool expected;
        const char* why;
    };
    const Case cases[] = {
        {-1, "9S", false, true, "any group"},
        {-19, "9S", false, true, "any group"},
        {-12, "8H", false, false, "a group not led by a King"},
        {-12, "KS", false, true, "a King-led group"},
        {-12, "6H", false, true, "a single card"},
        {-13, "8H", false, false, "part of a pile"},
        {-13, "KS", false, true, "the whole pile"},
        {2, "8H", false, false, "3 cards over a fixed limit of 2"},
        {2, "7S", false, true, "2 cards within the limit"},
        {0, "6H", false, false, "limit 0 lifts nothing"},
        {-5, "9S", false, true, "2 reserves + 1 space: a group of 4"},
        {-5, "9S", true, false, "onto the space itself: at most 3"},
        {-5, "8H", true, true, "3 cards onto the space"},
        {-6, "9S", false, false, "r + q = 3"},
        {-6, "8H", false, true, "r + q = 3"},
        {-2, "7S", false, false, "other negatives: the number of spaces"},
        {-2, "6H", false, true, "other negatives: at least one card"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lift(c.rule, c.card, c.toEmpty), c.expected)
            << "rule " << c.rule << " " << c.card << ": " << c.why;
    }
    EXPECT_EQ(ctx.state(gs::GroupTopCard), Card("6H")) << "the group's top card is recorded";
}

TEST_F(PickUpTest, FreeCellLimitWithoutSpaces) {
    Lay(ctx, FilaPile(2), {"3C"});
    EXPECT_TRUE(Lift(-5, "8H")) << "no space: r + 1 = 3 cards";
    EXPECT_FALSE(Lift(-5, "9S"));
    EXPECT_TRUE(Lift(-6, "8H"));
    EXPECT_FALSE(Lift(-2, "7S")) << "no space: one card";
}

TEST_F(PickUpTest, FreeCellLimitThroughTableauAccepts) {
    UseMethod(FilaPile(2), 3, 0);
    SetRules(ctx, {{param::PickUpRule, -5}, {param::TableauEmpty + 2, -1}});
    ctx.play.singleCard = false;
    EXPECT_FALSE(Place("9S", FilaPile(2))) << "4 cards onto the only space";
    EXPECT_TRUE(Place("8H", FilaPile(2)));
}

TEST_F(PickUpTest, PlaceholderEndsAndGridRows) {
    ctx.table.clear(FilaPile(0));
    for (const CardCode c : {0, 0, Card("5C"), Card("4D"), Card("3S")})
        ctx.table.push(FilaPile(0), c);
    EXPECT_TRUE(Lift(-16, "5C")) << "only placeholders below";
    EXPECT_FALSE(Lift(-16, "4D")) << "cards on both sides";
    EXPECT_TRUE(Lift(-16, "3S")) << "the top end";

    SetRules(ctx, {{param::Tableaus, 36}});
    Lay(ctx, FilaPile(12), {"9D"});
    EXPECT_FALSE(Lift(-18, "5C")) << "pile 13 covers pile 1";
    ctx.table.clear(FilaPile(12));
    EXPECT_TRUE(Lift(-18, "5C"));
    Lay(ctx, FilaPile(25), {"TD"});
    EXPECT_FALSE(Lift(-18, "KS")) << "pile 26 covers pile 2";
    EXPECT_TRUE(Lift(-18, "TD")) << "the bottom row is free";
}

TEST_F(PickUpTest, RowClear) {
    SetRules(ctx, {{param::Tableaus, 20}, {param::Reserves, 10}});
    ctx.table.clear(FilaPile(0));
    ctx.table.clear(FilaPile(1));
    Lay(ctx, FilaPile(2), {"5C"});   // pile 3: piles 1 and 2 must be empty
    Lay(ctx, FilaPile(6), {"6C"});   // pile 7: piles 8 to 10 must be empty
    Lay(ctx, FilaPile(13), {"7C"});  // pile 14: piles 11 to 13
    EXPECT_TRUE(RowClear(ctx, Card("5C")));
    EXPECT_TRUE(RowClear(ctx, Card("6C")));
    Lay(ctx, FilaPile(9), {"8C"});
    EXPECT_FALSE(RowClear(ctx, Card("6C")));
    Lay(ctx, FilaPile(10), {"9C"});
    EXPECT_FALSE(RowClear(ctx, Card("7C")));
    Lay(ctx, FilaPile(0), {"TC"});
    EXPECT_FALSE(RowClear(ctx, Card("5C")));
    EXPECT_TRUE(Lift(-15, "TC")) << "the first pile of a row is always clear";

    Lay(ctx, AppoggPile(2), {"2D"});
    Lay(ctx, AppoggPile(6), {"3D"});
    EXPECT_TRUE(RowClear(ctx, Card("2D")));
    Lay(ctx, AppoggPile(0), {"4D"});
    EXPECT_FALSE(RowClear(ctx, Card("2D")));
    EXPECT_TRUE(RowClear(ctx, Card("3D")));
    Lay(ctx, AppoggPile(9), {"5D"});
    EXPECT_FALSE(RowClear(ctx, Card("3D")));
}

class RecordingHost : public Host {
  public:
    void showInfo(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

TEST_F(PickUpTest, TheDraw) {
    RecordingHost host;
    ctx.host = &host;
    EXPECT_TRUE(Lift(-17, "6H")) << "a single card";
    ctx.game.set(gs::PassCounter, 2);
    EXPECT_FALSE(Lift(-17, "8H"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "The Draw is allowed after the last Redeal.");
    EXPECT_EQ(ctx.table.top(FilaPile(0)), Card("6H")) << "nothing moved";

    ctx.game.set(gs::PassCounter, 3);
    ctx.game.set(gs::HintMode, 1);
    EXPECT_FALSE(Lift(-17, "8H"));
    EXPECT_EQ(host.messages.size(), 1u) << "silent while hints are searched";
    EXPECT_EQ(ctx.table.top(FilaPile(0)), Card("6H")) << "and the hint search draws nothing";
    EXPECT_FALSE(ctx.play.drawUsed);

    ctx.game.set(gs::HintMode, 0);
    ctx.table.setFace(Card("8H"), '0');
    EXPECT_FALSE(Lift(-17, "8H")) << "the Draw itself lifts nothing";
    const std::vector<CardCode> drawn = {Card("9S"), Card("7S"), Card("6H"), Card("8H")};
    EXPECT_EQ(std::vector<CardCode>(ctx.table.pile(FilaPile(0)).begin(),
                                    ctx.table.pile(FilaPile(0)).end()),
              drawn);
    EXPECT_TRUE(ctx.table.isFaceDown(Card("8H"))) << "the face flag is left alone";
    EXPECT_TRUE(ctx.play.drawUsed);
    EXPECT_EQ(ctx.play.stepEvents, std::vector<int>{4});
    EXPECT_TRUE(ctx.table.selfCheck().empty());

    EXPECT_FALSE(Lift(-17, "7S"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Only one Draw is permitted.");
    EXPECT_EQ(ctx.table.top(FilaPile(0)), Card("8H"));
}

class ReserveTest : public LegalityTest {
  protected:
    ReserveTest() {
        Lay(ctx, kStock, {"2C"});
        Lay(ctx, kWaste, {"9S"});
        Lay(ctx, FilaPile(0), {"5H"});
        Lay(ctx, FilaPile(2), {"JS"});
    }
    void Code(int n, int code) { ctx.rules.set(param::ReserveAccepts + n - 1, code); }
};

TEST_F(ReserveTest, FreeCellsAndFixedCodes) {
    const PileId cell = AppoggPile(0);
    Code(1, 0);
    Expect({{cell, "9S", true}, {cell, "5H", true}});
    ctx.play.singleCard = false;
    Expect({{cell, "5H", false}});
    ctx.play.singleCard = true;
    Lay(ctx, cell, {"3D"});
    Expect({{cell, "9S", false}});
    Code(1, 12);
    Expect({{cell, "9S", true}});
    Code(1, 4);
    ctx.table.clear(cell);
    Expect({{cell, "9S", false}});

    Code(1, 8);
    Lay(ctx, cell, {"KH", "KD"});
    Expect({{cell, "KS", true}, {cell, "QS", false}});
    Lay(ctx, cell, {"KC"});
    Expect({{cell, "KS", false}});
    Code(1, 13);
    Expect({{cell, "2D", true}});
    Lay(ctx, cell, {"3H", "4H"});
    Expect({{cell, "2D", false}});
    ctx.table.clear(cell);

    Code(2, 9);
    Expect({{AppoggPile(1), "JS", true}, {AppoggPile(1), "TS", false}});
    struct Court {
        int code;
        const char* good;
        const char* bad;
    };
    for (const Court& c : {Court{88, "JD", "QD"}, Court{89, "QD", "KD"}, Court{90, "KD", "JD"}}) {
        Code(2, c.code);
        Expect({{AppoggPile(1), c.good, true}, {AppoggPile(1), c.bad, false}});
    }
}

TEST_F(ReserveTest, SourceAndSequenceCodes) {
    const PileId cell = AppoggPile(0);
    Code(1, 81);
    Expect({{cell, "9S", true}, {cell, "5H", false}});
    Code(1, 85);
    Lay(ctx, cell, {"4C"});
    Expect({{cell, "9S", true}, {cell, "5H", false}});
    ctx.table.clear(cell);

    Code(1, 107);
    Expect({{cell, "AS", true}, {cell, "2S", false}});
    Lay(ctx, cell, {"5S"});
    Expect({{cell, "AH", true}, {cell, "AC", false}});
    ctx.table.clear(cell);

    Code(2, 119);
    Expect({{AppoggPile(1), "QH", false}});
    Lay(ctx, DestPile(1), {"4H"});
    Expect({{AppoggPile(1), "QH", true}, {AppoggPile(1), "QS", false}});

    Code(1, 145);
    Expect({{cell, "8C", true}});
    Lay(ctx, cell, {"5C"});
    Expect({{cell, "6C", true}, {cell, "6S", false}, {cell, "7C", false}});
    ctx.table.clear(cell);

    Code(1, 154);
    ctx.game.set(gs::PassCounter, 2);
    Expect({{cell, "9S", true}, {cell, "5H", false}});
    ctx.game.set(gs::PassCounter, 3);
    Expect({{cell, "9S", false}});

    Code(1, 161);
    Expect({{cell, "5H", true}});
    Code(1, 146);
    Expect({{cell, "9S", false}});
    ctx.table.clear(kStock);
    Expect({{cell, "9S", false}});
    ctx.play.stepEvents = {1, 4};
    Expect({{cell, "9S", true}, {cell, "5H", false}});
    Code(1, 161);
    Expect({{cell, "5H", false}});
}

TEST_F(ReserveTest, RowClearCode) {
    SetRules(ctx, {{param::Reserves, 1}});
    Code(1, 103);
    Expect({{AppoggPile(0), "JS", false}});  // pile 3 needs piles 1 and 2 empty
    ctx.table.clear(FilaPile(0));
    Expect({{AppoggPile(0), "JS", true}});
}

TEST_F(LegalityTest, EmptyPileCodesOfTheTableau) {
    UseMethod(FilaPile(0), 3, 0);
    Lay(ctx, kWaste, {"9S"});
    Lay(ctx, FilaPile(1), {"5H"});
    Lay(ctx, AppoggPile(0), {"3C"});
    Lay(ctx, DestPile(0), {"8D"});
    struct Case {
        int code;
        const char* card;
        bool expected;
    };
    const Case cases[] = {
        {82, "9S", false}, {83, "9S", false}, {86, "5H", true},  {87, "9S", true},
        {87, "5H", false}, {87, "3C", false}, {87, "8D", false}, {88, "3C", true},
        {88, "5H", false}, {92, "8S", true},  {92, "9S", false}, {96, "3C", true},
        {96, "9S", false}, {96, "5H", false},
    };
    for (const auto& c : cases) {
        ctx.rules.set(param::TableauEmpty, c.code);
        EXPECT_EQ(Place(c.card, FilaPile(0)), c.expected) << "code " << c.code << " " << c.card;
    }
    ctx.play.singleCard = false;
    ctx.rules.set(param::TableauEmpty, 86);
    EXPECT_FALSE(Place("5H", FilaPile(0))) << "code 86 takes single cards";
    ctx.play.singleCard = true;
    ctx.table.clear(AppoggPile(0));
    ctx.rules.set(param::TableauEmpty, 96);
    EXPECT_TRUE(Place("9S", FilaPile(0))) << "code 96: with the reserves empty, the waste";

    ctx.table.clear(DestPile(0));
    ctx.rules.set(param::TableauEmpty, 93);
    EXPECT_FALSE(Place("9S", FilaPile(0))) << "code 93 starts from a reserve";
    Lay(ctx, AppoggPile(0), {"3C"});
    EXPECT_TRUE(Place("3C", FilaPile(0)));
}

TEST_F(LegalityTest, PlaceByName) {
    UseMethod(FilaPile(6), 2, 0);
    UseMethod(DestPile(1), 2, 1);
    SetRules(ctx, {{param::TableauEmpty + 6, -1}, {param::FoundationBase + 1, 1}});
    Lay(ctx, kWaste, {"AS"});
    EXPECT_TRUE(CanPlaceCard(ctx, Card("AS"), "Fila07"));
    EXPECT_TRUE(CanPlaceCard(ctx, Card("AS"), "Fila7"));
    EXPECT_TRUE(CanPlaceCard(ctx, Card("AS"), "Dest02"));
    EXPECT_TRUE(CanPlaceCard(ctx, Card("AS"), "Appogg03"));
    for (const char* name : {"Mazzo", "Mazzo_Vis", "Waste", "Fila41", "Filo07", "Dest", ""})
        EXPECT_FALSE(CanPlaceCard(ctx, Card("AS"), name)) << name;
}

}  // namespace
}  // namespace cardvale
