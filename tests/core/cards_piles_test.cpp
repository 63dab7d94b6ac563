#include <gtest/gtest.h>

#include "core/cards.h"
#include "core/piles.h"

namespace cardvale {
namespace {

TEST(Cards, AttributesFollowTheCodeArithmetic) {
    struct Case {
        CardCode code;
        int rank;
        int suit;
    };
    const Case cases[] = {
        {1, 1, Hearts},   {13, 13, Hearts},  {14, 1, Diamonds}, {40, 1, Spades},
        {52, 13, Spades}, {53, 1, Hearts},   {105, 1, Hearts},  {208, 13, Spades},
        {209, 100, -1},   {212, 100, -1},    {0, 0, -1},        {213, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankOf(c.code), c.rank) << c.code;
        EXPECT_EQ(SuitOf(c.code), c.suit) << c.code;
    }
    EXPECT_TRUE(IsRed(14));
    EXPECT_TRUE(IsBlack(27));
    EXPECT_FALSE(IsRed(209));
    EXPECT_FALSE(IsBlack(209));
}

TEST(Cards, TableEntriesHaveTheirTwentyCharacterForm) {
    CardTable table;
    EXPECT_EQ(table.entry(1), "CUORI_A        10011");
    EXPECT_EQ(table.entry(14), "QUADR_A        20141");
    EXPECT_EQ(table.entry(53), "CUORI_A        10531");
    EXPECT_EQ(table.entry(209), "JOKER          42091");
    EXPECT_EQ(table.entry(50), "PICCH_J        40501");
    EXPECT_EQ(table.entry(36), "FIORI_10       30361");
    table.setFace(36, '0');
    EXPECT_EQ(table.entry(36).back(), '0');
    EXPECT_TRUE(table.isFaceDown(kPlaceholder));
}

TEST(Cards, ShortNamesRoundTrip) {
    for (CardCode c = 1; c <= 52; ++c) EXPECT_EQ(ParseShortName(ShortName(c)), c);
    EXPECT_EQ(ParseShortName("10h"), 10);
    EXPECT_EQ(ParseShortName("XX"), -1);
    EXPECT_EQ(ParseShortName("1H"), -1);
}

TEST(Piles, NamesAndKinds) {
    EXPECT_EQ(PileByName("Fila7"), PileByName("Fila07"));
    EXPECT_EQ(PileByName("Fila07"), FilaPile(6));
    EXPECT_EQ(PileByName("Dest16"), DestPile(15));
    EXPECT_EQ(PileByName("Appogg1"), AppoggPile(0));
    EXPECT_EQ(PileByName("Waste"), kSecondWaste);
    EXPECT_FALSE(PileByName("Fila41"));
    EXPECT_FALSE(PileByName("Fila"));
    EXPECT_FALSE(PileByName("Pila01"));
    EXPECT_EQ(PileKindOfName("Mazzo_Vis"), WasteKind);
    EXPECT_EQ(PileKindOfName("Mazzo"), StockKind);
    EXPECT_EQ(PileKindOfName("Waste"), SecondWasteKind);
    EXPECT_EQ(PileKindOfName("Nothing"), UnknownKind);
    for (PileId p = 0; p < kPileCount; ++p) {
        EXPECT_EQ(PileByName(PileName(p)), p) << PileName(p);
        EXPECT_EQ(PileOfLocation(LocationOfPile(p)), p) << PileName(p);
    }
}

TEST(Piles, LocationsUseTheRuleCoding) {
    Table table;
    table.push(kStock, 1);
    table.push(kWaste, 2);
    table.push(kSecondWaste, 3);
    table.push(DestPile(0), 4);
    table.push(DestPile(15), 5);
    table.push(FilaPile(0), 6);
    table.push(FilaPile(39), 7);
    table.push(AppoggPile(0), 8);
    table.push(AppoggPile(15), 9);
    const Location expected[] = {0, -99, -98, -97, -1, -16, 1, 40, -21, -36, 0};
    for (CardCode c = 1; c <= 10; ++c) EXPECT_EQ(table.location(c), expected[c]) << c;
    EXPECT_EQ(table.top(FilaPile(5)), 0);
}

TEST(Piles, FindInPileActions) {
    Table table;
    table.assign(FilaPile(0), {12, kPlaceholder, 34});
    EXPECT_TRUE(FindInPile(table, FilaPile(0), 34, 0));
    EXPECT_FALSE(FindInPile(table, FilaPile(0), 35, 1));
    EXPECT_TRUE(FindInPile(table, FilaPile(0), 34, 3));
    EXPECT_EQ(PileString(table, FilaPile(0)), "012");

    table.assign(FilaPile(1), {5, 6, 7});
    EXPECT_TRUE(FindInPile(table, FilaPile(1), 6, 2));
    EXPECT_EQ(PileString(table, FilaPile(1)), "005000007");
    EXPECT_FALSE(table.pileOf(6));
    EXPECT_TRUE(FindInPile(table, FilaPile(1), 5, 1));
    EXPECT_EQ(PileString(table, FilaPile(1)), "000007");
    EXPECT_EQ(table.selfCheck(), "");
}

TEST(Piles, TurnPileModes) {
    struct Case {
        int mode;
        const char* faces;  // bottom first
    };
    const Case cases[] = {{1, "00001"}, {3, "00111"}, {9, "11111"}, {-1, "10101"},
                          {-2, "01010"}, {-3, "10000"}, {0, "00000"}, {-4, "00000"}};
    for (const Case& c : cases) {
        Table table;
        table.assign(FilaPile(2), {1, 2, 3, 4, 5});
        for (CardCode k = 1; k <= 5; ++k) table.setFace(k, '0');
        TurnPile(table, FilaPile(2), c.mode, '1');
        std::string faces;
        for (CardCode k = 1; k <= 5; ++k) faces += table.cards().face(k);
        EXPECT_EQ(faces, c.faces) << "mode " << c.mode;
    }
}

TEST(Piles, MovingACardKeepsItsFaceFlag) {
    Table table;
    table.push(FilaPile(0), 20, '0');
    table.push(FilaPile(0), 21, '1');
    const auto moved = table.takeTop(FilaPile(0), 1);
    table.push(DestPile(0), moved[0]);
    EXPECT_EQ(table.cards().face(21), '1');
    EXPECT_EQ(table.cards().face(20), '0');
    table.setFace(20, '1');
    EXPECT_EQ(table.cards().face(21), '1');
    EXPECT_EQ(table.location(21), -1);
}

TEST(Piles, TextFormRoundTripsWithFacesAndPlaceholders) {
    Table table;
    table.push(kStock, 52, '0');
    table.push(kStock, 51, '0');
    table.push(FilaPile(3), 1, '1');
    table.push(FilaPile(3), kPlaceholder);
    table.push(FilaPile(3), 209, '1');
    table.push(AppoggPile(15), 104, '1');
    const auto lines = TableToLines(table);
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(lines[0], "05200510");
    EXPECT_EQ(lines[FilaPile(3)], "001100002091");
    EXPECT_EQ(lines[74], "1041");
    EXPECT_EQ(lines[1], "");

    Table copy;
    ASSERT_TRUE(LinesToTable(copy, lines));
    EXPECT_EQ(copy, table);
    EXPECT_EQ(copy.location(209), 4);
}

TEST(Piles, BrokenLinesAreRefused) {
    Table table;
    EXPECT_FALSE(LineToPile(table, kStock, "052"));
    EXPECT_FALSE(LineToPile(table, kStock, "05a1"));
    EXPECT_FALSE(LineToPile(table, kStock, "2991"));
    EXPECT_FALSE(LineToPile(table, kStock, "0012"));
    EXPECT_TRUE(table.empty(kStock));
    std::vector<std::string> lines(75);
    lines[0] = "0011";
    lines[5] = "0011";  // the same card twice
    EXPECT_FALSE(LinesToTable(table, lines));
}

TEST(Piles, SnapshotRestoresPilesAndIndex) {
    Table table;
    table.assign(FilaPile(0), {1, 2, 3});
    table.saveSnapshot();
    table.takeTop(FilaPile(0), 2);
    table.push(DestPile(0), 3);
    table.restoreSnapshot();
    EXPECT_EQ(PileString(table, FilaPile(0)), "001002003");
    EXPECT_TRUE(table.empty(DestPile(0)));
    EXPECT_EQ(table.location(3), 1);
    EXPECT_EQ(table.selfCheck(), "");
}

}  // namespace
}  // namespace cardvale
