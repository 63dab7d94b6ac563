// Foundation method 200: a whole suit, King to Ace, goes home from the tableau as one group.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "play/build_methods.h"
#include "play/play_fixture.h"

namespace cardvale {
namespace {

using testing::Card;
using testing::LegalityTest;
using testing::SetRules;

constexpr const char* kSpadeRun = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

// The rule record of two-deck Spider: eight foundations taking runs, ten tableau piles building
// down regardless of suit, any group lifted but laid on the tableau only when in suit.
class CompleteRunTest : public LegalityTest {
  protected:
    CompleteRunTest() {
        SetRules(ctx, {{param::PickUpRule, -1}, {param::GroupOrder, 10}});
        UseMethod({DestPile(0), DestPile(1), DestPile(2), DestPile(3), DestPile(4), DestPile(5),
                   DestPile(6), DestPile(7)},
                  200, 0);
        for (int i = 0; i < 10; ++i) {
            UseMethod(FilaPile(i), 2, 0);
            SetRules(ctx, {{param::TableauEmpty + i, -1}, {param::FoundationBase + i, Ace}});
        }
    }

    // Lays blank-separated cards on a pile, bottom first; '#' marks a face-down card.
    void LayText(PileId pile, const std::string& cards) {
        std::istringstream names(cards);
        for (std::string name; names >> name;)
            ctx.table.push(pile, Card(name), name.front() == '#' ? '0' : '1');
    }

    // Offers card as the move executor would: a group when cards lie on it.
    bool Offer(const char* card, PileId destination) {
        const CardCode code = Card(card);
        ctx.play.singleCard = ctx.table.top(*ctx.table.pileOf(code)) == code;
        return CanPlaceCard(ctx, code, destination);
    }
};

struct RunCase {
    const char* pile;        // tableau pile 1, bottom first
    const char* offered;     // the card dragged, with every card on it
    const char* foundation;  // what foundation 1 already holds
    bool expected;
    const char* why;
};

// clang-format off
const RunCase kRunCases[] = {
    {"#5H #9D KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "KS", "", true,
     "a full run on an empty foundation"},
    {"KS/2 QS JS/2 TS 9S 8S/2 7S 6S 5S 4S 3S/2 2S AS", "KS/2", "", true,
     "a run may mix the two decks"},
    {"KS QS JS TS 9S 8S 7C 6S 5S 4S 3S 2S AS", "KS", "", false,
     "one card of another suit"},
    {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "KS", "", false, "twelve cards"},
    {"QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "QS", "", false, "twelve cards down to the Ace"},
    {"AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS", "AS", "", false,
     "the suit upside down: the Ace at the bottom"},
    {"KS QS JS TS 9S 8S 7S 6S 5S 4S 2S 3S AS", "KS", "", false,
     "thirteen spades out of order"},
    {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "KS", "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH",
     false, "the foundation already holds a run"},
    {"9D KS", "KS", "", false, "a single King"},
    {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS 9D", "KS", "", false,
     "the run lies under another card"},
    {"KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS", "AS", "", false,
     "the Ace alone is no run"},
};
// clang-format on

TEST_F(CompleteRunTest, EmptyFoundationTakesOnlyAWholeSuitFromKingToAce) {
    EXPECT_TRUE(IsKnownBuildMethod(200));
    for (const auto& c : kRunCases) {
        ctx.table.clearAll();
        LayText(FilaPile(0), c.pile);
        LayText(DestPile(0), c.foundation);
        EXPECT_EQ(Offer(c.offered, DestPile(0)), c.expected) << c.why;
    }
}

TEST_F(CompleteRunTest, RunIsTakenOnlyFromTheTopOfATableauPileAndFaceUp) {
    LayText(FilaPile(3), kSpadeRun);
    EXPECT_TRUE(Offer("KS", DestPile(5))) << "any empty foundation of the eight";
    UseMethod(FilaPile(4), 200, 0);
    EXPECT_FALSE(Offer("KS", FilaPile(4))) << "method 200 belongs to foundations";

    ctx.table.setFace(Card("7S"), '0');
    EXPECT_FALSE(Offer("KS", DestPile(0))) << "a face-down card inside the run";

    ctx.table.clearAll();
    LayText(AppoggPile(0), kSpadeRun);
    EXPECT_FALSE(Offer("KS", DestPile(0))) << "a run in a reserve";

    ctx.table.clearAll();
    LayText(FilaPile(0), kSpadeRun);
    ctx.play.singleCard = true;
    EXPECT_FALSE(CanPlaceCard(ctx, Card("KS"), DestPile(0)))
        << "the King moved on its own, without the cards on it";
}

// Spider lifts any group (rule -1) and lays a group on the tableau only when it is in suit
// (group order 10), so a finished run can be dragged as one, and only an in-suit run.
TEST_F(CompleteRunTest, SpiderLiftsTheRunAsOneGroup) {
    LayText(FilaPile(0), std::string("#4D ") + kSpadeRun);
    ctx.play.singleCard = false;
    EXPECT_TRUE(CanPickUp(ctx, Card("KS"), false));
    EXPECT_EQ(ctx.state(gs::GroupTopCard), Card("AS")) << "the group's top card is recorded";
    EXPECT_TRUE(GroupInOrder(ctx, Card("KS"), 1));
    EXPECT_TRUE(CanPlaceCard(ctx, Card("KS"), FilaPile(1))) << "onto an empty pile";

    ctx.table.clearAll();
    LayText(FilaPile(0), "KS QS JS TS 9S 8S 7C 6C 5C 4C 3C 2C AC");
    LayText(FilaPile(1), "8H");
    EXPECT_TRUE(CanPickUp(ctx, Card("7C"), false));
    EXPECT_TRUE(Offer("7C", FilaPile(1))) << "7C to AC is in suit and fits on 8H";
    EXPECT_FALSE(GroupInOrder(ctx, Card("KS"), 2)) << "the break of suit at 7C";
    EXPECT_FALSE(Offer("KS", FilaPile(2)));
}

}  // namespace
}  // namespace cardvale
