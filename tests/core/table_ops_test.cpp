#include <gtest/gtest.h>

#include "core/table_ops.h"
#include "rules/rule_params.h"

namespace cardvale {
namespace {

class RecordingHost : public Host {
public:
    void redrawPile(PileId pile) override { redrawn.push_back(pile); }
    std::vector<PileId> redrawn;
};

class TableOps : public ::testing::Test {
protected:
    TableOps() {
        ctx.rules.set(param::Tableaus, 3);
        ctx.rules.set(param::Reserves, 2);
        ctx.host = &host;
    }
    Context ctx;
    RecordingHost host;
};

TEST_F(TableOps, TopCardByName) {
    ctx.table.assign(FilaPile(6), {5, 9});
    EXPECT_EQ(TopCardOf(ctx, "Fila7"), 9);
    EXPECT_EQ(TopCardOf(ctx, "Fila07"), 9);
    EXPECT_EQ(TopCardOf(ctx, "Fila08"), 0);
    EXPECT_EQ(TopCardOf(ctx, "Pile7"), 0);
}

TEST_F(TableOps, AddCardToPileTakesOnlyItsNames) {
    AddCardToPile(ctx, "Fila02", 7, '0');
    AddCardToPile(ctx, "Mazzo_Vis", 8);
    AddCardToPile(ctx, "Mazzo", 9, '0');  // not a destination: only the flag is written
    EXPECT_EQ(ctx.table.top(FilaPile(1)), 7);
    EXPECT_TRUE(ctx.table.isFaceDown(7));
    EXPECT_EQ(ctx.table.top(kWaste), 8);
    EXPECT_TRUE(ctx.table.empty(kStock));
    EXPECT_TRUE(ctx.table.isFaceDown(9));
}

TEST_F(TableOps, CardsFromTakesTheCardAndWhatLiesOnIt) {
    ctx.table.assign(FilaPile(0), {1, 2, 3, 4});
    EXPECT_EQ(CardsFrom(ctx, 2, false), (std::vector<CardCode>{2, 3, 4}));
    EXPECT_EQ(ctx.table.size(FilaPile(0)), 4);
    EXPECT_EQ(CardsFrom(ctx, 3, true), (std::vector<CardCode>{3, 4}));
    EXPECT_EQ(PileString(ctx.table, FilaPile(0)), "001002");
    ctx.table.assign(FilaPile(5), {10});  // pile 6 is not in use
    EXPECT_TRUE(CardsFrom(ctx, 10, true).empty());
    ctx.table.assign(DestPile(0), {11});
    EXPECT_TRUE(CardsFrom(ctx, 11, false).empty());
}

TEST_F(TableOps, TakeFromTableKeepsPlacesInFixedGrids) {
    struct Case {
        int style;
        PileId pile;
        const char* left;  // the pile after card 2 is taken
    };
    const Case cases[] = {
        {0, FilaPile(0), "001003"},   {4, FilaPile(0), "001000003"}, {4, kWaste, "001003"},
        {4, AppoggPile(0), "001000003"}, {12, FilaPile(0), "001000003"}, {12, AppoggPile(0), "001003"},
    };
    for (const Case& c : cases) {
        ctx.table.clearAll();
        ctx.rules.set(param::TableauStyle, c.style);
        ctx.table.assign(c.pile, {1, 2, 3});
        TakeFromTable(ctx, 2, true);
        EXPECT_EQ(PileString(ctx.table, c.pile), c.left) << "style " << c.style << " " << PileName(c.pile);
        EXPECT_EQ(ctx.table.selfCheck(), "");
    }
    ctx.table.clearAll();
    ctx.rules.set(param::TableauStyle, 4);
    ctx.table.assign(FilaPile(1), {1, 2, 3});
    TakeFromTable(ctx, 2, false);
    EXPECT_EQ(PileString(ctx.table, FilaPile(1)), "001");
}

TEST_F(TableOps, TakingFromAFoundationOrReserveRedrawsIt) {
    ctx.table.assign(DestPile(2), {1});
    ctx.table.assign(FilaPile(0), {2});
    TakeFromTable(ctx, 1, true);
    TakeFromTable(ctx, 2, true);
    EXPECT_EQ(host.redrawn, std::vector<PileId>{DestPile(2)});
}

TEST_F(TableOps, SearchesAndFaceState) {
    ctx.table.assign(FilaPile(0), {1, 2});
    ctx.table.assign(kWaste, {3});
    ctx.table.setFace(1, '0');
    EXPECT_FALSE(AllTableauFaceUp(ctx));
    ctx.table.setFace(1, '1');
    EXPECT_TRUE(AllTableauFaceUp(ctx));
    EXPECT_TRUE(IsTopOfSomeTableau(ctx, 2));
    EXPECT_FALSE(IsTopOfSomeTableau(ctx, 1));
    EXPECT_EQ(PileOfCard(ctx, 2), std::make_pair(4, 0));
    EXPECT_EQ(PileOfCard(ctx, 3), std::make_pair(3, 0));
    EXPECT_EQ(RemoveCardKeepPlace(ctx, 1), TableauKind);
    EXPECT_EQ(PileString(ctx.table, FilaPile(0)), "000002");
    EXPECT_EQ(RemoveCard(ctx, 3), WasteKind);
    EXPECT_EQ(RemoveCard(ctx, 3), -1);
}

}  // namespace
}  // namespace cardvale
