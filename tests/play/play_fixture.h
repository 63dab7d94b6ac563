#pragma once
// A table laid by hand and a rule record set by named parameters, for the play tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/context.h"
#include "play/legality.h"

namespace cardvale::testing {

// "KS" is the King of spades of deck 1 and "KS/2" the same card of deck 2; a leading '#' (face
// down, for Lay) is ignored here.
inline CardCode Card(std::string_view name) {
    if (!name.empty() && name.front() == '#') name.remove_prefix(1);
    int deck = 1;
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        deck = name[slash + 1] - '0';
        name = name.substr(0, slash);
    }
    const CardCode code = ParseShortName(name);
    EXPECT_GE(code, 1) << "not a card: " << name;
    return code + 52 * (deck - 1);
}

// Lays cards bottom first, face up unless the name starts with '#'.
inline void Lay(Context& ctx, PileId pile, std::initializer_list<std::string_view> cards) {
    for (const auto name : cards) ctx.table.push(pile, Card(name), name.front() == '#' ? '0' : '1');
}

// Lays ranks from..to of one suit, bottom first.
inline void LayRun(Context& ctx, PileId pile, int suit, int from, int to, int deck = 1) {
    const int step = from <= to ? 1 : -1;
    for (int rank = from;; rank += step) {
        ctx.table.push(pile, MakeCard(deck, suit, rank), '1');
        if (rank == to) break;
    }
}

inline void SetRules(Context& ctx, std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [number, value] : values) ctx.rules.set(number, value);
}

struct PlaceCase {
    PileId pile;
    std::string_view card;
    bool expected;
};

class LegalityTest : public ::testing::Test {
  protected:
    LegalityTest() {
        SetRules(ctx, {{param::Foundations, 8},
                       {param::Tableaus, 10},
                       {param::Reserves, 4},
                       {param::FoundationCapacity, 104},
                       {param::TableauMaxLength, -1}});
    }

    // Sets the build method and direction of one foundation or tableau pile.
    void UseMethod(PileId pile, int method, int direction = 1) {
        const int i = IndexInKind(pile);
        if (IsDest(pile)) {
            SetRules(ctx, {{param::FoundationMethod + i, method},
                           {param::FoundationDirection + i, direction}});
        } else {
            SetRules(ctx, {{param::TableauMethod + i, method},
                           {param::TableauDirection + i, direction}});
        }
    }

    void UseMethod(std::initializer_list<PileId> piles, int method, int direction = 1) {
        for (const PileId p : piles) UseMethod(p, method, direction);
    }

    bool Place(std::string_view card, PileId pile) { return CanPlaceCard(ctx, Card(card), pile); }

    void Expect(std::initializer_list<PlaceCase> cases) {
        for (const auto& c : cases) {
            EXPECT_EQ(Place(c.card, c.pile), c.expected) << c.card << " on " << PileName(c.pile);
        }
    }

    Context ctx;
};

}  // namespace cardvale::testing
