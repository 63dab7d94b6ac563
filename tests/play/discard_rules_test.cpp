#include "play/discard_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/deal.h"
#include "play/play_fixture.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::Lay;
using testing::SetRules;

// The places (1-based) lying on each covered place, written out from the pictures of the two
// layouts rather than computed.
struct Cover {
    int place;
    int first;
    int second;
};

// clang-format off
const std::vector<Cover> kPyramidCovers = {
    {1, 2, 3},
    {2, 4, 5},    {3, 5, 6},
    {4, 7, 8},    {5, 8, 9},    {6, 9, 10},
    {7, 11, 12},  {8, 12, 13},  {9, 13, 14},  {10, 14, 15},
    {11, 16, 17}, {12, 17, 18}, {13, 18, 19}, {14, 19, 20}, {15, 20, 21},
    {16, 22, 23}, {17, 23, 24}, {18, 24, 25}, {19, 25, 26}, {20, 26, 27}, {21, 27, 28},
};
const std::vector<Cover> kTriPeaksCovers = {
    {1, 4, 5},    {2, 6, 7},    {3, 8, 9},
    {4, 10, 11},  {5, 11, 12},  {6, 13, 14},  {7, 14, 15},  {8, 16, 17},  {9, 17, 18},
    {10, 19, 20}, {11, 20, 21}, {12, 21, 22}, {13, 22, 23}, {14, 23, 24}, {15, 24, 25},
    {16, 25, 26}, {17, 26, 27}, {18, 27, 28},
};
// clang-format on

PileId Place(int place) {
    return FilaPile(place - 1);
}

class DiscardRulesTest : public ::testing::Test {
  protected:
    DiscardRulesTest() { SetRules(ctx, {{param::Tableaus, 28}, {param::PickUpRule, 1}}); }

    // One face-up card on each of places 1..28: the named ones where given, else cards of a second
    // deck, which no test names.
    void LayLayout(int layout, const std::map<int, std::string>& named = {}) {
        SetRules(ctx, {{param::PickUpRule, layout}});
        CardCode filler = MakeCard(2, Hearts, Ace);
        for (int place = 1; place <= kLayoutPlaces; ++place) {
            if (const auto it = named.find(place); it != named.end()) {
                Lay(ctx, Place(place), {it->second});
                continue;
            }
            ctx.table.push(Place(place), filler++, '1');
        }
    }
    // A removed pyramid card leaves its place behind; an emptied pile is the other way to clear.
    void LeavePlace(int place) { ctx.table.set(Place(place), 0, kPlaceholder); }
    void EmptyPile(int place) { ctx.table.clear(Place(place)); }
    bool Free(int place) { return IsCardFree(ctx, ctx.table.at(Place(place), 0)); }

    // leavePlaces: cleared places keep a placeholder, else their piles are emptied.
    void ExpectCoverage(int layout, const std::vector<Cover>& covers, bool leavePlaces) {
        auto clear = [&](int place) { leavePlaces ? LeavePlace(place) : EmptyPile(place); };
        // At the deal exactly the uncovered places are free.
        LayLayout(layout);
        for (int place = 1; place <= kLayoutPlaces; ++place) {
            const bool covered = std::any_of(covers.begin(), covers.end(),
                                             [&](const Cover& c) { return c.place == place; });
            EXPECT_EQ(Free(place), !covered) << "place " << place << " at the deal";
        }
        // Each covering card blocks on its own; with both gone the place is free.
        for (const Cover& c : covers) {
            for (const int left : {c.first, c.second}) {
                ctx.table.clearAll();
                LayLayout(layout);
                clear(left == c.first ? c.second : c.first);
                EXPECT_FALSE(Free(c.place)) << "place " << c.place << " under place " << left;
            }
            ctx.table.clearAll();
            LayLayout(layout);
            clear(c.first);
            clear(c.second);
            EXPECT_TRUE(Free(c.place)) << "place " << c.place << " uncovered";
        }
    }

    Context ctx;
};

TEST_F(DiscardRulesTest, PyramidPlacesFreeOnceBothCardsOnThemAreGone) {
    ExpectCoverage(kPyramidLayout, kPyramidCovers, true);
}

TEST_F(DiscardRulesTest, TriPeaksPlacesFreeOnceBothCardsOnThemAreGone) {
    ExpectCoverage(kTriPeaksLayout, kTriPeaksCovers, false);
}

TEST_F(DiscardRulesTest, PickUpFollowsTheLayout) {
    LayLayout(kTriPeaksLayout);
    Lay(ctx, kWaste, {"KS"});
    EXPECT_FALSE(CanPickUp(ctx, ctx.table.at(Place(10), 0), false));
    EXPECT_TRUE(CanPickUp(ctx, ctx.table.at(Place(19), 0), false));
    EXPECT_TRUE(CanPickUp(ctx, Card("KS"), false)) << "the waste is not part of the layout";
    EmptyPile(19);
    EmptyPile(20);
    EXPECT_TRUE(CanPickUp(ctx, ctx.table.at(Place(10), 0), false));
}

struct DiscardCase {
    int method;
    const char* top;  // nullptr: the discard pile is empty
    const char* card;
    bool expected;
};

// clang-format off
const DiscardCase kDiscardCases[] = {
    {28, "8S", "7H", true},  {28, "8S", "9H", true},  {28, "8S", "8H", false},
    {28, "8S", "TH", false}, {28, "AS", "2H", true},  {28, "KS", "QH", true},
    {28, "AS", "KH", false}, {28, "KS", "AH", false}, {28, nullptr, "5D", true},
    {35, "8S", "7H", true},  {35, "8S", "9H", true},  {35, "8S", "6H", false},
    {35, "AS", "KH", true},  {35, "KS", "AH", true},  {35, "KS", "QH", true},
    {35, "AS", "3H", false}, {35, "7S", "7H", false}, {35, nullptr, "KD", true},
    {0,  "8S", "7S", false},  // no method: in suit would take it
};
// clang-format on

TEST_F(DiscardRulesTest, DiscardFitsByTheMethodWithAndWithoutWrap) {
    for (const DiscardCase& c : kDiscardCases) {
        ctx.table.clearAll();
        SetRules(ctx, {{param::DiscardMethod, c.method}});
        if (c.top) Lay(ctx, kSecondWaste, {c.top});
        Lay(ctx, FilaPile(0), {"QC", c.card});
        EXPECT_EQ(DiscardAccepts(ctx, Card(c.card)), c.expected)
            << c.card << " on " << (c.top ? c.top : "nothing") << ", method " << c.method;
    }
}

TEST_F(DiscardRulesTest, OnlyFreeFaceUpCardsAreDiscarded) {
    SetRules(ctx, {{param::DiscardMethod, 28}});
    Lay(ctx, kSecondWaste, {"8S"});
    Lay(ctx, FilaPile(0), {"7H", "2C"});
    Lay(ctx, FilaPile(1), {"3C", "#9H"});
    Lay(ctx, kWaste, {"7D", "9D"});
    Lay(ctx, kStock, {"7C"});
    Lay(ctx, DestPile(0), {"9C"});
    EXPECT_FALSE(DiscardAccepts(ctx, Card("7H"))) << "under another card";
    EXPECT_FALSE(DiscardAccepts(ctx, Card("9H"))) << "face down";
    EXPECT_TRUE(DiscardAccepts(ctx, Card("9D"))) << "the waste's top";
    EXPECT_FALSE(DiscardAccepts(ctx, Card("7D"))) << "under the waste's top";
    EXPECT_FALSE(DiscardAccepts(ctx, Card("7C"))) << "the stock goes to the discard by a click";
    EXPECT_FALSE(DiscardAccepts(ctx, Card("9C"))) << "a foundation card";
}

TEST_F(DiscardRulesTest, TriPeaksCardIsDiscardedWhenUncoveredAndTurnedUp) {
    LayLayout(kTriPeaksLayout, {{1, "#9H"}, {4, "9D"}, {5, "9C"}, {19, "9S"}});
    SetRules(ctx, {{param::DiscardMethod, 35}});
    Lay(ctx, kSecondWaste, {"TS"});
    EXPECT_TRUE(DiscardAccepts(ctx, Card("9S")));
    EXPECT_FALSE(DiscardAccepts(ctx, Card("9D"))) << "covered by places 10 and 11";
    for (const int place : {4, 5}) EmptyPile(place);
    EXPECT_TRUE(IsCardFree(ctx, Card("9H")));
    EXPECT_FALSE(DiscardAccepts(ctx, Card("9H"))) << "free but not yet turned up";
    ctx.table.setFace(Card("9H"), '1');
    EXPECT_TRUE(DiscardAccepts(ctx, Card("9H")));
}

// Black Hole: the Ace of spades starts the discard, so at the deal exactly the 2s and Kings on
// top of the piles may go.
TEST_F(DiscardRulesTest, BlackHoleDealTakesTwosAndKingsOnTheAceOfSpades) {
    constexpr int kPiles = 17;
    SetRules(ctx, {{param::Tableaus, kPiles},
                   {param::DeckCards, 52},
                   {param::SecondWasteCard, 140},
                   {param::DiscardMethod, 35},
                   {param::Family, 12}});
    for (int i = 0; i < kPiles; ++i)
        SetRules(ctx, {{param::TableauCards + i, 3}, {param::TableauFace + i, 3}});
    for (const char* number : {"1", "2", "4711"}) {
        ctx.table.clearAll();
        ctx.table.cards().reset();
        ctx.slots.write(slot::GameNumber, kGameNumberWidth, number);
        ASSERT_TRUE(Deal(ctx).ok);
        ASSERT_EQ(ctx.table.pile(kSecondWaste), Pile{40});
        for (int i = 0; i < kPiles; ++i) {
            const CardCode top = ctx.table.top(FilaPile(i));
            const bool fits = RankOf(top) == 2 || RankOf(top) == King;
            EXPECT_EQ(DiscardAccepts(ctx, top), fits) << ShortName(top) << ", game " << number;
            EXPECT_FALSE(DiscardAccepts(ctx, ctx.table.at(FilaPile(i), 1)));
        }
    }
}

class PyramidTest : public DiscardRulesTest {
  protected:
    PyramidTest() {
        LayLayout(kPyramidLayout, {{16, "7D"},
                                   {17, "KC"},
                                   {22, "6H"},
                                   {23, "7S"},
                                   {24, "KD"},
                                   {25, "6S"},
                                   {26, "AH"},
                                   {27, "2C"},
                                   {28, "JD"}});
        Lay(ctx, kWaste, {"2D", "JS"});
        Lay(ctx, kStock, {"3C", "2H"});
        SetRules(ctx, {{param::StockFaceDown, 0}});
    }
    bool Pair(const char* a, const char* b) { return PairRemovable(ctx, Card(a), Card(b)); }
    bool Single(const char* card) { return SingleRemovable(ctx, Card(card)); }
};

struct PairCase {
    const char* a;
    const char* b;
    bool expected;
    const char* why;
};

TEST_F(PyramidTest, PairsOfFreeCardsSumToThirteen) {
    const PairCase cases[] = {
        {"6H", "7S", true, "two free layout cards"},
        {"7S", "6H", true, "in either order"},
        {"6S", "7D", false, "7D is covered"},
        {"6H", "6S", false, "12, not 13"},
        {"6H", "6H", false, "one card is not a pair"},
        {"2C", "JS", true, "the waste's top"},
        {"2D", "JS", false, "2D lies under the waste's top"},
        {"JD", "2H", true, "the face-up stock's top"},
        {"2H", "JS", true, "the stock's top with the waste's top"},
        {"3C", "JD", false, "3C lies under the stock's top"},
    };
    for (const PairCase& c : cases) EXPECT_EQ(Pair(c.a, c.b), c.expected) << c.why;
}

TEST_F(PyramidTest, RemovalsUncoverTheRowAbove) {
    EXPECT_TRUE(Single("KD"));
    EXPECT_FALSE(Single("KC")) << "covered";
    EXPECT_FALSE(Single("AH")) << "not a King";
    LeavePlace(22);
    LeavePlace(23);
    EXPECT_TRUE(Pair("6S", "7D"));
    EXPECT_FALSE(Single("KC")) << "KD still lies on it";
    LeavePlace(24);
    EXPECT_TRUE(Single("KC"));
}

TEST_F(PyramidTest, AFaceDownStockOffersNothing) {
    SetRules(ctx, {{param::StockFaceDown, 1}});
    ctx.table.setFace(Card("2H"), '0');
    EXPECT_FALSE(Pair("JD", "2H"));
    EXPECT_FALSE(IsCardFree(ctx, Card("2H")));
}

}  // namespace
}  // namespace cardvale
