#include <gtest/gtest.h>

#include "play/build_methods.h"
#include "play/play_fixture.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::Lay;
using testing::LayRun;
using testing::SetRules;

constexpr PileId D(int i) {
    return DestPile(i);
}
constexpr PileId Fl(int i) {
    return FilaPile(i);
}
constexpr PileId R(int i) {
    return AppoggPile(i);
}

class MethodTest : public testing::LegalityTest {
  protected:
    void Bases(int base, int count = 16) {
        for (int i = 0; i < count; ++i) ctx.rules.set(param::FoundationBase + i, base);
    }
    void EmptyCode(PileId tableau, int code) {
        ctx.rules.set(param::TableauEmpty + IndexInKind(tableau), code);
    }
};

TEST_F(MethodTest, KnownMethods) {
    const int listed[] = {
        0,   1,   2,   3,   4,   5,   6,   10,  11,  12,  14,  15,  16,  17,  18,  19,  20,  21,
        22,  23,  24,  25,  26,  27,  28,  29,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
        41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  60,
        61,  63,  67,  68,  69,  70,  73,  76,  77,  78,  79,  80,  82,  83,  86,  87,  91,  92,
        94,  95,  96,  97,  98,  104, 105, 106, 108, 111, 112, 118, 120, 121, 122, 126, 127, 129,
        132, 133, 134, 136, 137, 141, 142, 143, 144, 147, 149, 157, 163, 164, 165, 166, 168, 171};
    bool known[200] = {};
    for (const int m : listed) known[m] = true;
    for (int m = -2; m < 200; ++m) {
        EXPECT_EQ(IsKnownBuildMethod(m), m >= 0 && known[m]) << "method " << m;
    }
}

TEST_F(MethodTest, UndefinedMethodsRefuseEverything) {
    Bases(-1);
    for (const int m : {7, 58, 62, 64, 71, 72, 75, 81, 93, 99, 110, 117, 135, 148, 173, 8, 13}) {
        UseMethod({D(0), Fl(0)}, m);
        EmptyCode(Fl(0), -1);
        EXPECT_FALSE(Place("AS", D(0))) << "method " << m;
        EXPECT_FALSE(Place("AS", Fl(0))) << "method " << m;
    }
}

TEST_F(MethodTest, FoundationMethods10And22) {
    UseMethod({D(0), D(1)}, 10);
    Lay(ctx, D(1), {"QD"});
    Expect({{D(0), "QH", true}, {D(0), "KH", false}, {D(1), "QS", false}});

    UseMethod(D(2), 22);
    Lay(ctx, Fl(0), {"9H"});
    Lay(ctx, Fl(1), {"5H"});
    Expect({{D(2), "5H", true}, {D(2), "5S", false}, {D(2), "AH", false}});
    Lay(ctx, Fl(2), {"AS"});
    Expect({{D(2), "5S", true}});
    ctx.table.clear(Fl(0));
    Expect({{D(2), "5H", false}});
}

TEST_F(MethodTest, Method5FollowsThePreviousFoundation) {
    Bases(5);
    UseMethod({D(0), D(1)}, 5);
    Lay(ctx, D(0), {"5H", "9H"});
    Expect({{D(0), "2H", true}, {D(0), "2S", false}, {D(1), "5S", true}, {D(1), "6S", false}});
    Lay(ctx, D(1), {"5S"});
    Expect({{D(1), "9S", true}, {D(1), "3S", false}, {D(1), "9D", false}});
}

TEST_F(MethodTest, Method122AlternatesStartingColours) {
    UseMethod({D(0), D(1), D(2), D(3)}, 122);
    Expect({{D(0), "7C", true}});
    Lay(ctx, D(0), {"5H", "9H"});
    Expect({{D(1), "9S", true},
            {D(1), "9D", false},
            {D(1), "2S", false},
            {D(0), "3H", true},
            {D(0), "3C", false}});
    Lay(ctx, D(1), {"9S"});
    Expect({{D(1), "5S", true}, {D(1), "5C", false}, {D(2), "9D", true}, {D(2), "9H/2", false}});
}

TEST_F(MethodTest, Method11NoQueenOnKingOrJack) {
    UseMethod({Fl(0), Fl(1)}, 11, 2);
    Lay(ctx, Fl(0), {"KH"});
    Lay(ctx, Fl(1), {"JH"});
    Expect({{Fl(0), "QH", false}, {Fl(1), "QH", false}, {Fl(1), "TH", true}, {Fl(1), "TS", false}});
}

TEST_F(MethodTest, Method12TakesAnything) {
    UseMethod({Fl(0), Fl(1)}, 12);
    Lay(ctx, Fl(0), {"KH"});
    Expect({{Fl(0), "3S", true}, {Fl(1), "3S", true}});
}

TEST_F(MethodTest, Methods14To16StepModulo13) {
    UseMethod({D(0), D(4)}, 14);
    UseMethod(D(1), 15);
    UseMethod({D(2), D(3)}, 16);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(1), {"QH"});
    Lay(ctx, D(2), {"9D"});
    Lay(ctx, D(3), {"TD"});
    Lay(ctx, D(4), {"JH"});
    Expect({{D(0), "7S", true},
            {D(0), "6S", false},
            {D(1), "2C", true},
            {D(1), "AC", false},
            {D(2), "KD", true},
            {D(3), "AD", true},
            {D(3), "2D", false},
            {D(4), "KS", true}});
}

TEST_F(MethodTest, WasteHeaps17To19And33) {
    Lay(ctx, Fl(2), {"4C"});
    Lay(ctx, R(0), {"6D"});
    Lay(ctx, kWaste, {"9S"});
    Lay(ctx, Fl(6), {"2H", "3H"});
    Lay(ctx, Fl(7), {"2D"});
    const PileId heaps[] = {Fl(5), Fl(6), Fl(7)};
    struct Case {
        int method;
        PileId pile;
        const char* card;
        bool expected;
    };
    const Case cases[] = {
        {17, Fl(6), "4C", false}, {17, Fl(6), "9S", true},  {17, Fl(6), "6D", true},
        {18, Fl(5), "4C", true},  {18, Fl(6), "4C", false}, {18, Fl(6), "9S", true},
        {19, Fl(6), "6D", false}, {19, Fl(6), "9S", true},  {19, Fl(6), "4C", false},
        {33, Fl(6), "9S", false}, {33, Fl(7), "9S", true},  {33, Fl(7), "4C", false},
    };
    for (const auto& c : cases) {
        for (const PileId p : heaps) UseMethod(p, c.method);
        EXPECT_EQ(Place(c.card, c.pile), c.expected)
            << "method " << c.method << " " << c.card << " on " << PileName(c.pile);
    }
}

TEST_F(MethodTest, Method20WholeDeckWraps) {
    UseMethod({D(0), D(1), D(2)}, 20);
    Lay(ctx, D(1), {"KS"});
    Lay(ctx, D(2), {"5H"});
    Expect({{D(0), "AH", true},
            {D(0), "2H", false},
            {D(1), "AD", true},
            {D(2), "6C", true},
            {D(2), "7C", false}});
}

TEST_F(MethodTest, Method21AnySuitButItsOwn) {
    UseMethod(Fl(0), 21, 0);
    Lay(ctx, Fl(0), {"5H"});
    Expect({{Fl(0), "4H", false}, {Fl(0), "4S", true}, {Fl(0), "4D", true}, {Fl(0), "6S", false}});
}

TEST_F(MethodTest, Method23WaitsForAnEmptyWaste) {
    UseMethod({Fl(0), Fl(1)}, 23);
    EmptyCode(Fl(1), -1);
    Lay(ctx, Fl(0), {"5H"});
    Expect({{Fl(0), "6H", true}, {Fl(0), "6D", false}, {Fl(1), "6D", false}});
    Lay(ctx, kWaste, {"2C"});
    Expect({{Fl(0), "6H", false}});
}

TEST_F(MethodTest, Method24KingAndQueenNeverTouch) {
    UseMethod({Fl(0), Fl(1), Fl(2)}, 24, 2);
    Lay(ctx, Fl(0), {"KH"});
    Lay(ctx, Fl(1), {"QH"});
    Lay(ctx, Fl(2), {"JH"});
    Expect({{Fl(0), "QH/2", false},
            {Fl(1), "KH/2", false},
            {Fl(1), "JH/2", true},
            {Fl(1), "JS", false},
            {Fl(2), "QH/2", true}});
}

TEST_F(MethodTest, Methods25And61ByTwos) {
    UseMethod(D(0), 25, 1);
    UseMethod(D(1), 25, 0);
    UseMethod({D(2), D(3), D(4)}, 61, 1);
    Lay(ctx, D(0), {"3H"});
    Lay(ctx, D(1), {"9C"});
    Lay(ctx, D(2), {"KH"});
    Lay(ctx, D(3), {"QH"});
    LayRun(ctx, D(4), Hearts, Ace, King, 2);
    Expect({{D(0), "5H", true},
            {D(0), "4H", false},
            {D(0), "5S", false},
            {D(1), "7C", true},
            {D(1), "JC", false},
            {D(2), "2H", true},
            {D(3), "AH", true},
            {D(3), "AS", false},
            {D(4), "2H", false}});
}

TEST_F(MethodTest, Method26ShortPilesUpOrDown) {
    UseMethod({Fl(0), Fl(1), Fl(2), Fl(3)}, 26);
    EmptyCode(Fl(0), 13);
    EmptyCode(Fl(1), -1);
    Lay(ctx, Fl(2), {"9C", "8H"});
    Lay(ctx, Fl(3), {"9D", "2S", "8D"});
    Expect({{Fl(0), "KS", true},
            {Fl(0), "QS", false},
            {Fl(1), "5S", true},
            {Fl(2), "7C", true},
            {Fl(2), "9S", true},
            {Fl(2), "6C", false},
            {Fl(3), "7C", false}});
}

TEST_F(MethodTest, Method27NotFromFoundationOrReserve) {
    UseMethod(Fl(0), 27, 0);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, D(0), {"7S"});
    Lay(ctx, R(0), {"7C"});
    Lay(ctx, kWaste, {"7D", "7S/2"});
    Expect(
        {{Fl(0), "7S/2", true}, {Fl(0), "7S", false}, {Fl(0), "7C", false}, {Fl(0), "7D", false}});
}

TEST_F(MethodTest, Methods28And60UpOrDownWithoutWrap) {
    UseMethod({Fl(0), Fl(1), Fl(2)}, 28);
    UseMethod(Fl(3), 60);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, Fl(1), {"AH"});
    Lay(ctx, Fl(3), {"8D"});
    Expect({{Fl(0), "9S", true},
            {Fl(0), "7S", true},
            {Fl(0), "TS", false},
            {Fl(1), "KS", false},
            {Fl(2), "5C", true},
            {Fl(3), "9D", true},
            {Fl(3), "9S", false}});
}

TEST_F(MethodTest, Method29UpThenSecondKingThenDown) {
    Bases(1, 4);
    for (int i = 4; i < 8; ++i) ctx.rules.set(param::FoundationBase + i, 81);
    UseMethod({D(0), D(1), D(2), D(3), D(4)}, 29);
    LayRun(ctx, D(1), Hearts, Ace, Queen, 2);
    LayRun(ctx, D(2), Clubs, Ace, King);
    LayRun(ctx, D(3), Spades, Ace, King);
    Lay(ctx, D(3), {"KS/2"});
    Expect({{D(0), "AH", true},
            {D(0), "2H", false},
            {D(1), "KH/2", true},
            {D(1), "KS/2", false},
            {D(2), "KC/2", true},
            {D(2), "QC/2", false},
            {D(3), "QS/2", true},
            {D(3), "AS/2", false},
            {D(4), "AD", true},
            {D(4), "2D", false}});
}

TEST_F(MethodTest, Methods31And32InSuitWithoutWrap) {
    UseMethod({Fl(0), Fl(1)}, 31);
    UseMethod({Fl(2), Fl(3)}, 32);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, Fl(1), {"AH"});
    Lay(ctx, Fl(2), {"8C"});
    Lay(ctx, Fl(3), {"KC"});
    Expect({{Fl(0), "7H", true},
            {Fl(0), "7S", false},
            {Fl(0), "9H", false},
            {Fl(1), "KH", false},
            {Fl(2), "9C", true},
            {Fl(2), "7C", false},
            {Fl(3), "AC", false}});
}

TEST_F(MethodTest, Methods34To36RegardlessOfSuit) {
    UseMethod({Fl(0), Fl(1)}, 34);
    UseMethod({Fl(2), Fl(3)}, 35);
    UseMethod({D(0), D(1), D(2), D(4)}, 36);
    EmptyCode(Fl(1), 13);
    Bases(5);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, Fl(2), {"AH"});
    Lay(ctx, Fl(3), {"KD"});
    Lay(ctx, D(0), {"AD"});
    Lay(ctx, D(1), {"8C"});
    Expect({{Fl(0), "7S", true},
            {Fl(0), "9S", false},
            {Fl(1), "KS", true},
            {Fl(1), "QS", false},
            {Fl(2), "KS", true},
            {Fl(2), "2S", true},
            {Fl(3), "AS", true},
            {Fl(3), "JS", false},
            {D(0), "KS", true},
            {D(1), "7S", true},
            {D(1), "9S", false},
            {D(2), "5S", true},
            {D(2), "6S", false},
            {D(4), "5S", false}});
}

TEST_F(MethodTest, Method37DoublesTheRank) {
    UseMethod({D(0), D(1), D(2)}, 37);
    Lay(ctx, D(0), {"4H"});
    Lay(ctx, D(1), {"8H"});
    Lay(ctx, D(2), {"7H"});
    Expect({{D(0), "8S", true},
            {D(0), "9S", false},
            {D(0), "KS", false},
            {D(1), "3S", true},
            {D(2), "AS", true}});
    ctx.table.clear(D(0));
    for (int suit = 0; suit < 4; ++suit) LayRun(ctx, D(0), suit, Ace, Queen, 2);
    Expect({{D(0), "KS", true}});
}

class RowRuleTest : public MethodTest {
  protected:
    void UseRow(int method) {
        SetRules(ctx, {{param::Tableaus, 8}});
        for (int i = 0; i < 8; ++i) UseMethod(Fl(i), method);
    }
};

TEST_F(RowRuleTest, Method38WhileTheWasteHoldsCards) {
    UseRow(38);
    Lay(ctx, kWaste, {"9C", "7C"});
    Lay(ctx, Fl(0), {"KH", "5S"});
    Lay(ctx, Fl(1), {"KD"});
    Expect({{Fl(2), "KS", true},
            {Fl(3), "KS", false},
            {Fl(1), "7C", true},
            {Fl(0), "7C", false},
            {Fl(2), "7C", false},
            {Fl(1), "5S", false}});
    ctx.table.clear(Fl(1));
    Expect({{Fl(0), "7C", true}});
    for (int i = 1; i < 8; ++i) ctx.table.push(Fl(i), MakeCard(2, Clubs, i), '1');
    Expect({{Fl(7), "7C", true}, {Fl(6), "7C", false}});
}

TEST_F(RowRuleTest, Method48WhileTheWasteHoldsCards) {
    UseRow(48);
    Lay(ctx, kWaste, {"9C"});
    Lay(ctx, Fl(0), {"QH"});
    Expect({{Fl(1), "QS", true}, {Fl(1), "KS", false}, {Fl(0), "KS", true}});
}

TEST_F(RowRuleTest, Methods38And48WithAnEmptyWaste) {
    UseRow(38);
    Lay(ctx, Fl(1), {"KH"});
    Lay(ctx, Fl(2), {"KD", "5C"});
    Lay(ctx, Fl(3), {"9H"});
    Expect({{Fl(0), "KS", true},
            {Fl(0), "QS", false},
            {Fl(1), "5S", true},
            {Fl(1), "QS", false},
            {Fl(1), "KS", false},
            {Fl(2), "4S", false},
            {Fl(3), "5S", false}});
    UseRow(48);
    ctx.table.clear(Fl(1));
    Lay(ctx, Fl(1), {"QH"});
    Expect({{Fl(0), "QS", true},
            {Fl(0), "KS", false},
            {Fl(1), "KS", true},
            {Fl(1), "QS", false},
            {Fl(1), "5S", true}});
}

TEST_F(RowRuleTest, Method45WithAnEmptyWaste) {
    UseRow(45);
    Lay(ctx, Fl(1), {"9H"});
    Lay(ctx, Fl(2), {"KH", "QS"});
    Expect({{Fl(0), "KS", true},
            {Fl(0), "QD", false},
            {Fl(1), "5S", true},
            {Fl(1), "KS", false},
            {Fl(2), "JD", true},
            {Fl(2), "TD", false}});
}

TEST_F(MethodTest, Methods39And44UpFromTheAce) {
    UseMethod({Fl(0), Fl(1), Fl(2)}, 39);
    UseMethod({Fl(3), Fl(4)}, 44);
    Lay(ctx, Fl(1), {"TH"});
    Lay(ctx, Fl(2), {"JH"});
    Lay(ctx, Fl(3), {"JD"});
    Lay(ctx, Fl(4), {"QD"});
    Expect({{Fl(0), "AH", true},
            {Fl(0), "2H", false},
            {Fl(1), "JS", true},
            {Fl(2), "QS", false},
            {Fl(3), "QS", true},
            {Fl(4), "KS", false}});
}

TEST_F(MethodTest, Method40FollowsTheMoveCount) {
    UseMethod(Fl(0), 40);
    Lay(ctx, Fl(0), {"8D"});
    ctx.slots.setCounter(0, 5);
    Expect({{Fl(0), "5S", true}, {Fl(0), "6S", false}});
    ctx.slots.setCounter(0, 13);
    Expect({{Fl(0), "KS", true}});
    ctx.slots.setCounter(0, 14);
    Expect({{Fl(0), "AS", true}, {Fl(0), "9S", false}});
    Lay(ctx, kStock, {"2C"});
    Expect({{Fl(0), "9S", true}});
    Lay(ctx, kWaste, {"3C"});
    Expect({{Fl(0), "9S", false}});
}

TEST_F(MethodTest, Method41ByTwosWithSuitSpread) {
    Bases(2);
    UseMethod({D(0), D(1), D(2), D(3), D(4)}, 41);
    Lay(ctx, D(0), {"5D"});
    Lay(ctx, D(1), {"QH"});
    Lay(ctx, D(2), {"JC"});
    Expect({{D(0), "7D", true},
            {D(0), "7S", false},
            {D(1), "AH", true},
            {D(2), "KC", true},
            {D(3), "2S", true},
            {D(3), "2H", false},
            {D(4), "2H", true},
            {D(4), "3H", false}});
}

TEST_F(MethodTest, Method42KingWaitsForPartner) {
    UseMethod({D(0), D(1)}, 42);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(1), {"QS"});
    Expect({{D(0), "6H", true}, {D(1), "KS", false}});
    Lay(ctx, D(7), {"KD"});
    Expect({{D(1), "KS", true}});
}

TEST_F(MethodTest, Method43InSuitByTwo) {
    UseMethod({D(0), D(1)}, 43);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(1), {"QH"});
    Expect({{D(0), "7H", true}, {D(0), "7S", false}, {D(1), "AH", false}});
}

TEST_F(MethodTest, Methods46To52LinkedFoundations) {
    Bases(6, 8);
    for (int i = 8; i < 16; ++i) ctx.rules.set(param::FoundationBase + i, 5);
    UseMethod({D(0), D(1), D(2)}, 46);
    UseMethod(D(3), 49);
    UseMethod(D(4), 51);
    UseMethod({D(8), D(9), D(10)}, 47);
    UseMethod({D(11), D(13)}, 50);
    UseMethod(D(12), 52);
    Lay(ctx, D(0), {"6H"});
    Lay(ctx, D(1), {"JH"});
    Lay(ctx, D(8), {"5H"});
    Lay(ctx, D(9), {"AH"});
    Lay(ctx, D(10), {"KH"});
    Lay(ctx, Fl(4), {"3D", "9C"});
    Expect({{D(0), "7S", true},
            {D(1), "QS", false},
            {D(2), "6S", true},
            {D(2), "7S", false},
            {D(3), "6S", false},
            {D(4), "6D", true},
            {D(4), "6S", false},
            {D(8), "4S", true},
            {D(9), "KS", true},
            {D(10), "QS", false},
            {D(11), "5S", false},
            {D(12), "5D", true},
            {D(12), "5S", false},
            {D(13), "5C", false}});
    Lay(ctx, Fl(3), {"2C"});
    Expect({{D(3), "6S", true}, {D(11), "5S", true}});
}

TEST_F(MethodTest, Method53OneFoundationAtATime) {
    Bases(1);
    UseMethod({D(0), D(1), D(2)}, 53);
    Lay(ctx, D(1), {"5H"});
    Lay(ctx, D(2), {"KH"});
    Expect({{D(0), "AH", true}, {D(1), "6S", false}, {D(2), "AS", false}});
    LayRun(ctx, D(0), Clubs, Ace, King);
    Expect({{D(1), "6S", true}, {D(2), "AS", true}});
}

TEST_F(MethodTest, Method54DownWithWrapFlagOne) {
    UseMethod({Fl(0), Fl(1), Fl(2), Fl(4)}, 54);
    EmptyCode(Fl(2), 13);
    EmptyCode(Fl(4), -1);
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(1), {"AH"});
    Lay(ctx, kWaste, {"KS"});
    Lay(ctx, Fl(3), {"KD"});
    Lay(ctx, R(0), {"KC"});
    Expect({{Fl(0), "4S", true},
            {Fl(1), "KH/2", false},
            {Fl(2), "KS", true},
            {Fl(2), "KD", false},
            {Fl(2), "KC", false},
            {Fl(2), "QS", false},
            {Fl(4), "5S", true}});
    ctx.rules.set(param::TableauWrap + 1, 2);
    Expect({{Fl(1), "KH/2", false}});
    ctx.rules.set(param::TableauWrap + 1, 1);
    Expect({{Fl(1), "KH/2", true}});
}

TEST_F(MethodTest, Method55WasteCardFirst) {
    UseMethod({Fl(0), Fl(1)}, 55);
    EmptyCode(Fl(1), -1);
    Lay(ctx, Fl(0), {"5H"});
    Expect({{Fl(0), "6D", true}, {Fl(0), "6S", false}, {Fl(1), "9C", true}});
    Lay(ctx, kWaste, {"6D"});
    Expect({{Fl(0), "6D", true}, {Fl(0), "6H", false}});
    Lay(ctx, kWaste, {"8C"});
    Expect({{Fl(0), "6D", false}});
}

TEST_F(MethodTest, Method56EqualRankFromLaterPiles) {
    UseMethod(Fl(2), 56);
    Lay(ctx, Fl(2), {"7H"});
    Lay(ctx, Fl(4), {"7S"});
    Lay(ctx, Fl(0), {"7C"});
    Lay(ctx, kWaste, {"7D"});
    Lay(ctx, Fl(5), {"8S"});
    Expect({{Fl(2), "7S", true}, {Fl(2), "7C", false}, {Fl(2), "7D", false}, {Fl(2), "8S", false}});
}

TEST_F(MethodTest, Method57AfterTheStock) {
    UseMethod(Fl(0), 57);
    Lay(ctx, Fl(0), {"AH"});
    Lay(ctx, kStock, {"2C"});
    Expect({{Fl(0), "KS", false}});
    ctx.table.clear(kStock);
    Expect({{Fl(0), "KS", true}, {Fl(0), "2S", true}, {Fl(0), "3S", false}});
}

TEST_F(MethodTest, Method63FirstDealRows) {
    for (int i = 0; i < 10; ++i) UseMethod(Fl(i), 63, 0);
    ctx.game.set(gs::PassCounter, 1);
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(7), {"5C"});
    Lay(ctx, Fl(1), {"6H"});
    Lay(ctx, Fl(5), {"6H/2"});
    Lay(ctx, Fl(2), {"6C"});
    Lay(ctx, Fl(6), {"6C/2"});
    Expect({{Fl(5), "5H", false}, {Fl(1), "5H", true}, {Fl(2), "5C", false}, {Fl(6), "5C", true}});
    ctx.game.set(gs::PassCounter, 2);
    Expect({{Fl(5), "5H", true}, {Fl(2), "5C", true}});
}

// St. Helena's foundations: in the first deal the top row feeds only foundations 1 to 4 and the
// bottom row only the others.
TEST_F(MethodTest, Method63FirstDealRowsOnFoundations) {
    UseMethod({D(0), D(5)}, 63, 1);
    ctx.game.set(gs::PassCounter, 1);
    Lay(ctx, D(0), {"4C"});
    Lay(ctx, D(5), {"4H"});
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(7), {"5C"});
    Lay(ctx, Fl(4), {"5D"});
    Expect({{D(5), "5H", false}, {D(0), "5C", false}});
    ctx.table.clear(D(5));
    ctx.table.clear(D(0));
    Lay(ctx, D(0), {"4H"});
    Lay(ctx, D(5), {"4C"});
    Expect({{D(0), "5H", true}, {D(5), "5C", true}});
    ctx.game.set(gs::PassCounter, 2);
    ctx.table.clear(D(0));
    ctx.table.clear(D(5));
    Lay(ctx, D(0), {"4C"});
    Lay(ctx, D(5), {"4H"});
    Expect({{D(5), "5H", true}, {D(0), "5C", true}});
}

TEST_F(MethodTest, Methods67To69Spaces) {
    UseMethod({Fl(0), Fl(1), D(0)}, 67);
    Lay(ctx, kWaste, {"9S"});
    Lay(ctx, Fl(3), {"4C"});
    Lay(ctx, Fl(1), {"KH"});
    Expect({{Fl(0), "9S", true}, {Fl(0), "4C", false}, {Fl(1), "9S", false}, {D(0), "9S", false}});
    UseMethod({Fl(0), Fl(1)}, 69);
    Expect({{Fl(0), "9S", true}, {Fl(1), "9S", false}});
    UseMethod({Fl(0), Fl(1), Fl(2), Fl(4)}, 68);
    Lay(ctx, Fl(2), {"KD"});
    Lay(ctx, Fl(4), {"8H"});
    Lay(ctx, Fl(5), {"AH"});
    UseMethod(Fl(5), 68);
    Expect({{Fl(0), "9S", false},
            {Fl(5), "KS", true},
            {Fl(2), "AS", true},
            {Fl(4), "9S", true},
            {Fl(4), "TS", false}});
}

TEST_F(MethodTest, Method70SlidesWithinTheGrid) {
    SetRules(ctx, {{param::Tableaus, 12}, {param::GridRowLength, 4}});
    UseMethod({Fl(5), Fl(7)}, 70);
    Lay(ctx, Fl(4), {"2C"});
    Lay(ctx, Fl(6), {"3C"});
    Lay(ctx, Fl(1), {"4C"});
    Lay(ctx, Fl(9), {"5C"});
    Lay(ctx, Fl(3), {"6C"});
    Lay(ctx, Fl(8), {"7C"});
    Lay(ctx, kWaste, {"8C"});
    Expect({{Fl(5), "2C", true},
            {Fl(5), "3C", true},
            {Fl(5), "4C", true},
            {Fl(5), "5C", true},
            {Fl(5), "6C", false},
            {Fl(5), "7C", false},
            {Fl(5), "8C", false},
            {Fl(7), "7C", false},
            {Fl(7), "3C", true}});
}

TEST_F(MethodTest, Methods73To78) {
    UseMethod({D(0), D(4)}, 73);
    UseMethod({Fl(0), Fl(1)}, 76);
    UseMethod({D(1), D(2), D(3)}, 77);
    UseMethod({Fl(2), Fl(3)}, 78);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, D(2), {"5H", "6H", "7H", "8D"});
    Lay(ctx, D(3), {"5C", "6C", "7C"});
    Lay(ctx, Fl(3), {"KH"});
    Expect({{D(4), "5S", true},
            {D(4), "6S", false},
            {D(0), "AS", true},
            {Fl(0), "3S", true},
            {Fl(0), "9S", false},
            {Fl(1), "QS", true},
            {D(1), "AH", true},
            {D(1), "2H", false},
            {D(2), "2S", true},
            {D(2), "3S", false},
            {D(3), "AS", true},
            {D(3), "2S", false},
            {Fl(2), "AH", true},
            {Fl(2), "2H", false},
            {Fl(3), "AH", true},
            {Fl(3), "AS", false}});
}

TEST_F(MethodTest, Method79ThirteenthCardFromOwnReserve) {
    Bases(1);
    UseMethod({D(1), D(2)}, 79);
    LayRun(ctx, D(1), Hearts, Ace, Queen);
    Lay(ctx, R(1), {"KS"});
    Lay(ctx, R(0), {"KC"});
    Lay(ctx, kWaste, {"KD"});
    Lay(ctx, D(2), {"5D"});
    Lay(ctx, Fl(0), {"6S"});
    Lay(ctx, R(2), {"6C"});
    Expect({{D(1), "KS", true},
            {D(1), "KC", false},
            {D(1), "KD", false},
            {D(2), "6S", true},
            {D(2), "6C", false}});
}

TEST_F(MethodTest, Methods80And108InSuitWithWrap) {
    UseMethod({Fl(0), Fl(2), Fl(3)}, 80);
    Lay(ctx, kWaste, {"6H"});
    Lay(ctx, Fl(1), {"4H"});
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(2), {"AH"});
    Expect({{Fl(0), "6H", true},
            {Fl(0), "4H", false},
            {Fl(0), "6S", false},
            {Fl(2), "KH", true},
            {Fl(3), "6H", true}});
    UseMethod({Fl(2), Fl(3)}, 108);
    Lay(ctx, kStock, {"2C"});
    Expect({{Fl(2), "KH", false}, {Fl(3), "9S", false}});
    ctx.table.clear(kStock);
    Expect({{Fl(2), "KH", true}, {Fl(3), "9S", true}});
}

TEST_F(MethodTest, Methods82And96SuitSpreadByGroup) {
    Bases(1);
    UseMethod({D(0), D(1), D(4)}, 82);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, kStock, {"2C"});
    Expect({{D(0), "6H", false}});
    ctx.table.clear(kStock);
    Lay(ctx, kWaste, {"9S"});
    Expect({{D(0), "6H", false}});
    ctx.table.clear(kWaste);
    Expect({{D(0), "6H", true}, {D(1), "AH", false}, {D(1), "AS", true}, {D(4), "AH", true}});
    UseMethod({D(0), D(1), D(4)}, 96);
    Lay(ctx, kStock, {"2C"});
    Expect({{D(0), "6H", true},
            {D(0), "6S", false},
            {D(1), "AH", false},
            {D(1), "AS", true},
            {D(4), "AH", true},
            {D(4), "2H", false}});
}

TEST_F(MethodTest, Method83ClosesAtItsOwnNumber) {
    UseMethod({D(2), D(3), D(4), D(6)}, 83);
    Lay(ctx, D(2), {"3H"});
    Lay(ctx, D(3), {"5H"});
    Lay(ctx, D(4), {"AH"});
    Lay(ctx, D(6), {"KD", "QD", "JD", "TD", "9D", "8D", "7H"});
    Expect({{D(2), "2S", false}, {D(3), "4S", true}, {D(4), "KS", true}, {D(6), "6S", true}});
    Lay(ctx, D(6), {"6C", "5C", "4C", "3C", "2C", "AC"});
    Expect({{D(6), "KS", false}});
}

TEST_F(MethodTest, Methods86And87SuitCycle) {
    UseMethod({Fl(0), Fl(1), Fl(2), Fl(3)}, 86);
    UseMethod({Fl(4), Fl(5)}, 87);
    Lay(ctx, Fl(1), {"5H"});
    Lay(ctx, Fl(2), {"5C"});
    Lay(ctx, Fl(3), {"5S"});
    Lay(ctx, Fl(5), {"5D"});
    Expect({{Fl(0), "AH", true},
            {Fl(0), "2H", false},
            {Fl(1), "6C", true},
            {Fl(1), "6D", false},
            {Fl(1), "7C", false},
            {Fl(2), "6D", true},
            {Fl(3), "6H", true},
            {Fl(4), "9S", true},
            {Fl(5), "4S", true},
            {Fl(5), "4H", false},
            {Fl(5), "6S", false}});
}

TEST_F(MethodTest, Method91CommonStep) {
    SetRules(ctx, {{param::Foundations, 4}});
    UseMethod({D(0), D(1), D(2)}, 91);
    Lay(ctx, D(0), {"AH", "3H"});
    Lay(ctx, D(1), {"3S"});
    Lay(ctx, D(2), {"QS"});
    Expect({{D(1), "5D", true}, {D(1), "4D", false}, {D(2), "AD", true}, {D(2), "KD", false}});
    ctx.table.clear(D(0));
    ctx.table.clear(D(1));
    Lay(ctx, D(0), {"AH"});
    Lay(ctx, D(1), {"2S"});
    Expect({{D(1), "3D", true}, {D(1), "4D", true}, {D(1), "5D", false}});
    ctx.table.clear(D(0));
    ctx.table.clear(D(1));
    Lay(ctx, D(0), {"KH", "AH"});
    Lay(ctx, D(1), {"5S"});
    Expect({{D(1), "6D", true}, {D(1), "7D", false}});
}

TEST_F(MethodTest, Methods92And147AcesOnly) {
    UseMethod(D(0), 92);
    UseMethod(D(1), 147);
    Lay(ctx, D(1), {"AH"});
    Expect({{D(0), "AS", true}, {D(0), "2S", false}, {D(1), "AS", true}});
}

TEST_F(MethodTest, Methods94And95GatePosts) {
    SetRules(ctx, {{param::Reserves, 10}});
    UseMethod({Fl(0), Fl(1), Fl(3)}, 94);
    UseMethod({D(0), D(1), D(2)}, 95);
    Lay(ctx, Fl(0), {"8H"});
    Lay(ctx, Fl(3), {"AH"});
    Lay(ctx, R(1), {"7S"});
    Lay(ctx, R(6), {"7C"});
    Lay(ctx, Fl(2), {"4C"});
    Lay(ctx, kWaste, {"9S"});
    Expect({{Fl(0), "7S", true},
            {Fl(0), "7C", true},
            {Fl(0), "7D", false},
            {Fl(3), "KS", false},
            {Fl(1), "4C", false},
            {Fl(1), "9S", false},
            {Fl(1), "7C", true}});
    Lay(ctx, R(3), {"2D"});
    Expect({{Fl(0), "7S", false}});
    for (int k = 0; k < 10; ++k) ctx.table.clear(R(k));
    Expect({{Fl(1), "9S", true}});

    Lay(ctx, D(1), {"5H"});
    Lay(ctx, D(2), {"KH"});
    Lay(ctx, R(0), {"6H"});
    Expect({{D(0), "AH", true}, {D(0), "2H", false}, {D(1), "6H", true}, {D(2), "AH", false}});
    Lay(ctx, R(2), {"3C"});
    Expect({{D(1), "6H", false}});
}

TEST_F(MethodTest, Method97PartnerSteps) {
    Bases(7);
    UseMethod({D(4), D(5), D(6), D(7)}, 97);
    Lay(ctx, D(0), {"3H"});
    Lay(ctx, D(1), {"2C"});
    Lay(ctx, D(2), {"3D"});
    Lay(ctx, D(4), {"5S"});
    Lay(ctx, D(5), {"JS"});
    Lay(ctx, D(6), {"JC"});
    Expect({{D(4), "8D", true},
            {D(4), "6D", false},
            {D(5), "KD", true},
            {D(6), "AD", true},
            {D(7), "7S", true},
            {D(7), "8S", false}});
    Lay(ctx, D(7), {"7S"});
    Expect({{D(7), "8S", false}});
    ctx.table.clear(D(4));
    LayRun(ctx, D(4), Hearts, 2, King, 2);
    Expect({{D(4), "3D/2", false}});
}

TEST_F(MethodTest, Method98SevenOnAce) {
    Bases(1);
    UseMethod({D(0), D(1), D(2)}, 98);
    Lay(ctx, D(0), {"AH"});
    Lay(ctx, D(1), {"6H"});
    Expect({{D(0), "7H", true},
            {D(0), "2H", true},
            {D(0), "7S", false},
            {D(1), "7H/2", true},
            {D(2), "AC", true},
            {D(2), "7C", false}});
}

TEST_F(MethodTest, Method104ClockHours) {
    for (int i = 0; i < 13; ++i) UseMethod(D(i), 104);
    Lay(ctx, D(0), {"QH"});
    Lay(ctx, D(1), {"AD"});
    Lay(ctx, D(2), {"2C"});
    Lay(ctx, D(3), {"5S"});
    Lay(ctx, D(12), {"KH"});
    Expect({{D(0), "KH/2", false},
            {D(1), "2D", false},
            {D(2), "3C", false},
            {D(3), "6S", true},
            {D(3), "6H", false},
            {D(12), "AH", true}});
}

TEST_F(MethodTest, Methods105To106And121) {
    UseMethod({Fl(0), Fl(1), Fl(2)}, 105);
    UseMethod({D(0), D(1), D(2)}, 106);
    UseMethod({Fl(3), Fl(4)}, 121);
    Bases(3);
    Lay(ctx, Fl(1), {"5H"});
    Lay(ctx, Fl(2), {"AD"});
    Lay(ctx, D(1), {"5C"});
    Lay(ctx, D(2), {"QC"});
    Lay(ctx, Fl(4), {"5S"});
    Expect({{Fl(0), "5D", false},
            {Fl(1), "4H", true},
            {Fl(1), "4S", false},
            {Fl(2), "KD", true},
            {D(0), "3H", true},
            {D(0), "4H", false},
            {D(1), "7C", true},
            {D(2), "AC", false},
            {Fl(3), "JS", true},
            {Fl(3), "QS", false},
            {Fl(4), "4S", true},
            {Fl(4), "4H", false}});
}

TEST_F(MethodTest, Methods111And112ThreeRows) {
    SetRules(ctx, {{param::Tableaus, 16}});
    Bases(1);
    UseMethod(D(0), 111, 1);
    UseMethod(D(1), 111, 0);
    UseMethod(D(2), 111, 1);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(1), {"5D"});
    Lay(ctx, Fl(8), {"6H"});
    Lay(ctx, Fl(0), {"6H/2"});
    Expect({{D(0), "6H", false},
            {D(0), "6H/2", true},
            {D(1), "4D", true},
            {D(2), "AH", false},
            {D(2), "AC", true}});

    UseMethod({Fl(0), Fl(1), Fl(8)}, 112);
    ctx.table.clear(Fl(0));
    Lay(ctx, Fl(0), {"5C"});
    Lay(ctx, Fl(9), {"6C"});
    Lay(ctx, kWaste, {"4C"});
    Expect({{Fl(8), "9S", false},
            {Fl(0), "6C", false},
            {Fl(0), "4C", true},
            {Fl(0), "6S", false},
            {Fl(0), "6C/2", true},
            {Fl(1), "9S", true}});
}

TEST_F(MethodTest, Methods118And132And164WaitForThePreviousFoundation) {
    Bases(1);
    UseMethod({D(0), D(1), D(2)}, 118);
    Lay(ctx, D(1), {"5H"});
    Expect({{D(0), "AH", true}, {D(1), "6S", false}});
    LayRun(ctx, D(0), Clubs, Ace, King);
    Expect({{D(1), "6S", true}, {D(2), "AS", false}});

    UseMethod({D(3), D(4), D(5)}, 132);
    Lay(ctx, D(5), {"5D"});
    Expect({{D(4), "AS", false}, {D(5), "6S", true}});
    LayRun(ctx, D(3), Diamonds, Ace, King, 2);
    Expect({{D(4), "AS", true}, {D(4), "2S", false}});

    UseMethod({D(5), D(6)}, 164);
    Expect({{D(5), "6S", false}, {D(6), "AS", false}});
}

TEST_F(MethodTest, Method118EmptyCodeAndWrap) {
    UseMethod({D(0), D(1)}, 118);
    ctx.rules.set(param::FoundationBase + 0, 1);
    LayRun(ctx, D(0), Clubs, Ace, King);
    Lay(ctx, D(1), {"KH"});
    Expect({{D(1), "AS", true}, {D(1), "2S", false}});
}

TEST_F(MethodTest, Method120KingsBelowTheirSuit) {
    UseMethod({D(8), D(9), D(10)}, 120);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(10), {"KC"});
    Expect({{D(8), "KH", true},
            {D(8), "KS", false},
            {D(8), "QH", false},
            {D(9), "KD", false},
            {D(10), "KC/2", false}});
}

TEST_F(MethodTest, Method126EqualRanks) {
    UseMethod({Fl(0), Fl(1)}, 126);
    Lay(ctx, Fl(0), {"5H"});
    Expect({{Fl(0), "5S", true}, {Fl(0), "6S", false}, {Fl(1), "9C", true}});
}

TEST_F(MethodTest, Method127UpTo27Cards) {
    UseMethod({D(0), D(1), D(2), D(4)}, 127);
    Lay(ctx, D(1), {"5H"});
    Expect({{D(0), "AC", true},
            {D(1), "6H", true},
            {D(1), "6S", false},
            {D(2), "AH", false},
            {D(2), "AS", true}});
    LayRun(ctx, D(4), Spades, Ace, King, 2);
    LayRun(ctx, D(4), Spades, Ace, King, 3);
    Expect({{D(4), "AS", true}});
    Lay(ctx, D(4), {"AS/4"});
    Expect({{D(4), "2S", false}});
}

TEST_F(MethodTest, Method129AfterTheStock) {
    UseMethod({Fl(0), Fl(1)}, 129);
    Lay(ctx, Fl(0), {"KH"});
    Lay(ctx, kStock, {"2C"});
    Expect({{Fl(0), "AH", false}});
    ctx.table.clear(kStock);
    Expect({{Fl(0), "AH", true}, {Fl(0), "AS", false}, {Fl(1), "9S", false}});
}

TEST_F(MethodTest, Method133DownByTwos) {
    UseMethod({Fl(0), Fl(1), Fl(2), Fl(3)}, 133);
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(1), {"AH"});
    Lay(ctx, Fl(2), {"2H"});
    Expect({{Fl(0), "3S", true},
            {Fl(0), "4S", false},
            {Fl(1), "QS", true},
            {Fl(2), "KS", true},
            {Fl(3), "9S", true}});
}

TEST_F(MethodTest, Method134FirstPileDown) {
    UseMethod({Fl(0), Fl(1), Fl(3)}, 134);
    Lay(ctx, Fl(0), {"6C"});
    Lay(ctx, Fl(1), {"5D"});
    Lay(ctx, Fl(2), {"5C"});
    Lay(ctx, Fl(4), {"5S"});
    Lay(ctx, Fl(5), {"6S"});
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, kWaste, {"9S"});
    Expect({{Fl(0), "5C", false},
            {Fl(0), "5S", true},
            {Fl(0), "5H", false},
            {Fl(1), "6S", true},
            {Fl(1), "6C", false},
            {Fl(3), "9S", true},
            {Fl(3), "5S", false}});
}

TEST_F(MethodTest, Method136SpacesEarnedByFullFoundations) {
    for (int i = 0; i < 6; ++i) {
        UseMethod(Fl(i), 136, 0);
        EmptyCode(Fl(i), -1);
    }
    Lay(ctx, Fl(0), {"8H"});
    Expect({{Fl(3), "9S", true}, {Fl(4), "9S", false}, {Fl(0), "7S", true}, {Fl(0), "7D", false}});
    LayRun(ctx, D(0), Clubs, Ace, King);
    Expect({{Fl(4), "9S", true}, {Fl(5), "9S", false}});
}

TEST_F(MethodTest, Method137HeapsOfFive) {
    UseMethod({Fl(0), Fl(1), Fl(3), Fl(4)}, 137);
    Lay(ctx, kWaste, {"6S"});
    Lay(ctx, Fl(2), {"4C"});
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, Fl(3), {"2D", "3D", "4D", "7H"});
    Lay(ctx, Fl(4), {"2H", "3H", "4H", "9H", "7C"});
    Expect({{Fl(0), "6S", true},
            {Fl(0), "4C", false},
            {Fl(1), "6S", true},
            {Fl(3), "6S", true},
            {Fl(4), "6S", false}});
}

TEST_F(MethodTest, Method141KingsToTheFourthPile) {
    UseMethod({Fl(0), Fl(3)}, 141);
    Lay(ctx, Fl(2), {"QD"});
    Lay(ctx, kWaste, {"QS", "KS"});
    Expect({{Fl(3), "KS", true},
            {Fl(3), "QS", false},
            {Fl(0), "KS", false},
            {Fl(0), "QS", true},
            {Fl(0), "QD", false}});
}

TEST_F(MethodTest, Method142FromTheFoundationsOwnPile) {
    UseMethod({D(1), D(2), D(3)}, 142);
    Lay(ctx, D(1), {"5H"});
    Lay(ctx, D(2), {"5D"});
    Lay(ctx, Fl(1), {"6H"});
    Lay(ctx, kWaste, {"6H/2", "6D"});
    Expect({{D(1), "6H", true},
            {D(1), "6H/2", false},
            {D(2), "6D", true},
            {D(3), "AS", true},
            {D(3), "2S", false}});
}

TEST_F(MethodTest, Methods143And144Backbone) {
    SetRules(ctx, {{param::Reserves, 3}});
    UseMethod({Fl(0), Fl(1)}, 143);
    UseMethod({D(0), D(1)}, 144);
    Lay(ctx, Fl(0), {"5H"});
    Lay(ctx, D(0), {"3H"});
    Lay(ctx, R(0), {"4H"});
    Lay(ctx, R(2), {"9C"});
    Lay(ctx, kWaste, {"9S"});
    Expect({{Fl(0), "4H", false}, {D(0), "4H", false}, {Fl(1), "9S", true}, {D(1), "AS", true}});
    ctx.table.clear(R(2));
    Expect({{Fl(0), "4H", true}, {D(0), "4H", true}, {Fl(1), "4H", false}, {Fl(0), "4S", false}});
}

TEST_F(MethodTest, Method149ReversibleOrder) {
    UseMethod({Fl(0), Fl(1)}, 149);
    Lay(ctx, Fl(0), {"8H"});
    Expect({{Fl(0), "7S", true}, {Fl(0), "9S", false}, {Fl(0), "7D", false}, {Fl(1), "9D", true}});
    ctx.play.orderReversed = true;
    Expect({{Fl(0), "9S", true}, {Fl(0), "7S", false}});
}

TEST_F(MethodTest, Methods157And163Sources) {
    UseMethod(Fl(0), 157);
    Lay(ctx, Fl(0), {"KH"});
    Lay(ctx, R(0), {"5C"});
    Lay(ctx, kWaste, {"9S"});
    Expect({{Fl(0), "5C", true}, {Fl(0), "9S", false}});

    UseMethod({Fl(0), Fl(1)}, 163);
    Lay(ctx, kStock, {"2C"});
    Lay(ctx, Fl(2), {"4C"});
    Expect({{Fl(1), "4C", false}, {Fl(1), "9S", true}, {Fl(0), "9S", false}});
    ctx.table.clear(kStock);
    ctx.table.clear(kWaste);
    Expect({{Fl(1), "4C", true}});
}

TEST_F(MethodTest, Method165PilesOpenAsFoundationsFill) {
    UseMethod({Fl(0), Fl(1), Fl(2)}, 165);
    Lay(ctx, Fl(0), {"5D"});
    Lay(ctx, Fl(1), {"5H"});
    Expect({{Fl(1), "4S", false}, {Fl(0), "4S", true}, {Fl(2), "9S", false}});
    LayRun(ctx, D(0), Clubs, Ace, King);
    Expect({{Fl(1), "4S", true}, {Fl(2), "9S", false}});
}

TEST_F(MethodTest, Method166FromTheWasteOrTheLastRow) {
    SetRules(ctx, {{param::Tableaus, 20}});
    UseMethod(Fl(0), 166);
    Lay(ctx, Fl(0), {"KH"});
    Lay(ctx, kWaste, {"AS"});
    Lay(ctx, Fl(15), {"AD"});
    Lay(ctx, Fl(14), {"AC"});
    Expect({{Fl(0), "AS", true}, {Fl(0), "AD", true}, {Fl(0), "AC", false}});
}

TEST_F(MethodTest, Method168NeighbourPiles) {
    SetRules(ctx, {{param::Tableaus, 12}});
    UseMethod({D(0), D(4), D(8)}, 168);
    Lay(ctx, D(0), {"5H"});
    Lay(ctx, D(4), {"5D"});
    Lay(ctx, D(8), {"5C"});
    Lay(ctx, Fl(0), {"6H"});
    Lay(ctx, Fl(5), {"6H/2"});
    Lay(ctx, kWaste, {"6H/3"});
    Lay(ctx, Fl(4), {"4D"});
    Lay(ctx, Fl(1), {"4D/2"});
    Lay(ctx, Fl(6), {"4C"});
    Lay(ctx, R(0), {"4C/2"});
    Expect({{D(0), "6H", true},
            {D(0), "6H/2", false},
            {D(0), "6H/3", true},
            {D(4), "4D", true},
            {D(4), "4D/2", false},
            {D(8), "4C", false},
            {D(8), "4C/2", true}});
}

TEST_F(MethodTest, Method171ChosenPiles) {
    Bases(1);
    UseMethod({D(0), D(1)}, 171);
    Lay(ctx, D(0), {"KH"});
    Lay(ctx, Fl(1), {"AS"});
    Lay(ctx, Fl(4), {"AD"});
    Lay(ctx, Fl(0), {"AH/2"});
    Lay(ctx, kWaste, {"AC"});
    Expect({{D(0), "AS", true},
            {D(0), "AD", false},
            {D(0), "AC", true},
            {D(0), "AH/2", false},
            {D(1), "AC", true},
            {D(1), "2C", false}});
}

}  // namespace
}  // namespace cardvale
