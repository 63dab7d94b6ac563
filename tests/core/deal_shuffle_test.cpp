#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/deal.h"

namespace cardvale {
namespace {

struct InfoRecorder : Host {
    std::vector<std::string> shown;
    void showInfo(std::string_view text) override { shown.emplace_back(text); }
};

DealList FirstTen(const DealList& list) {
    return DealList(list.begin(), list.begin() + std::min<std::size_t>(list.size(), 10));
}

TEST(Shuffle, OneDeckCheckValues) {
    struct Case {
        const char* number;
        DealList firstTen;
    };
    const Case cases[] = {
        {"0", {2, 43, 4, 20, 27, 45, 29, 6, 31, 36}},
        {"1", {40, 4, 43, 39, 15, 6, 16, 45, 18, 35}},
        {"4711", {1, 27, 5, 31, 12, 15, 13, 16, 39, 23}},
    };
    for (const Case& c : cases) {
        const DealList list = Shuffle(c.number, 52, 0, 0);
        EXPECT_EQ(list.size(), 52u) << c.number;
        EXPECT_EQ(FirstTen(list), c.firstTen) << c.number;
    }
}

// Whole lists, so that a change in the later rounds shows too: in 4711 the rounds of the digits
// 4, 7 and 1 search backward for a free slot from entry 10 on.
TEST(Shuffle, WholeListsStayTheSame) {
    const DealList n4711{1,  27, 5,  31, 12, 15, 13, 16, 39, 23, 46, 32, 30, 7,  11, 47, 50, 51,
                         40, 4,  44, 21, 24, 20, 52, 19, 2,  28, 3,  29, 10, 14, 36, 18, 25, 17,
                         37, 26, 8,  38, 9,  34, 33, 48, 41, 6,  42, 45, 49, 43, 22, 35};
    const DealList n1234567890123{5,  14, 28, 37, 35, 6,  2,  43, 3,  40, 23, 34, 22,
                                  18, 20, 46, 45, 15, 12, 38, 1,  44, 42, 17, 21, 11,
                                  52, 26, 33, 49, 50, 9,  19, 13, 39, 41, 30, 51, 27,
                                  16, 31, 36, 8,  48, 29, 32, 47, 7,  10, 24, 4,  25};
    EXPECT_EQ(Shuffle("4711", 52, 0, 0), n4711);
    EXPECT_EQ(Shuffle("1234567890123", 52, 0, 0), n1234567890123);
}

TEST(Shuffle, ReadsTheLastThirteenDigits) {
    EXPECT_EQ(GameNumberDigits("4711"), "0000000004711");
    EXPECT_EQ(GameNumberDigits("4711   "), "0000000004711");
    EXPECT_EQ(GameNumberDigits("98765432101234567"), "5432101234567");
    EXPECT_EQ(Shuffle("123450000000004711", 52, 0, 0), Shuffle("4711", 52, 0, 0));
    EXPECT_EQ(Shuffle("4711  ", 104, 2, 0), Shuffle("0000000004711", 104, 2, 0));
    EXPECT_NE(Shuffle("5432101234567", 52, 0, 0), Shuffle("5432101234568", 52, 0, 0));
}

TEST(Shuffle, FreeSlotSearchDirection) {
    // Slots 2 and 7 are free.
    const DealList slots{5, 6, 0, 8, 9, 10, 11, 0, 12, 13};
    struct Case {
        int from;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {4, true, 7},   // forward looks towards the end
        {4, false, 2},  // backward looks towards the start
        {7, false, 7},  // the search includes the slot itself
        {8, true, 2},   // nothing after: the first free slot of all
        {1, false, 2},  // nothing before: the first free slot of all
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFreeSlot(slots, c.from, c.forward), c.expected)
            << c.from << (c.forward ? " forward" : " backward");
    const DealList full{1, 2, 3};
    EXPECT_EQ(FindFreeSlot(full, 1, true), -1);
    EXPECT_EQ(FindFreeSlot(full, 1, false), -1);
}

TEST(Shuffle, RankIndexPastTheEnd) {
    // "0000000000010": every pick is 0 except in round 6 (digits 6, 12, 5 give 010, pick 10 of
    // the 8 ranks left) and round 12 (digits 12, 5, 11 give 100, pick 9 of 2 left). Round 6
    // has digit 0 and takes the last rank left (13); round 12 has digit 1 and takes the first
    // (11), which leaves 12 to the last round.
    const std::array<int, 13> expected{1, 2, 3, 4, 5, 13, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(RankOrder("10"), expected);
    // Game number 1: round 7 picks 10 of the 7 ranks left with digit 0, so the King again.
    const std::array<int, 13> one{2, 1, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(RankOrder("1"), one);
}

// Every deck size, joker count and stripping over many game numbers deals each card once.
TEST(Shuffle, EveryCardExactlyOnce) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<long long> number(0, 9'999'999'999'999LL);
    for (const int deckCards : {52, 104, 156, 208}) {
        for (int jokers = 0; jokers <= 4; ++jokers) {
            for (const int strip : {0, 1, 2}) {
                DealList expected;
                for (CardCode c = 1; c <= deckCards; ++c) {
                    const int rank = RankOf(c);
                    const bool stripped =
                        strip > 0 && ((rank >= 2 && rank <= 6) || (strip == 2 && rank == King));
                    if (!stripped) expected.push_back(c);
                }
                for (int j = 1; j <= jokers; ++j) expected.push_back(kFirstJoker - 1 + j);
                for (int n = 0; n < 2000; ++n) {
                    const std::string gameNumber = std::to_string(number(random));
                    DealList list = Shuffle(gameNumber, deckCards, jokers, strip);
                    std::sort(list.begin(), list.end());
                    ASSERT_EQ(list, expected) << gameNumber << " deck " << deckCards << " jokers "
                                              << jokers << " strip " << strip;
                }
            }
        }
    }
}

TEST(Shuffle, UnsupportedDeckSizeKeepsOnlyTheJokers) {
    Context ctx;
    InfoRecorder host;
    ctx.host = &host;
    ctx.rules.set(param::DeckCards, 100);
    ctx.rules.set(param::JokersInDeck, 1);
    ctx.rules.set(param::JokerCount, 2);
    ctx.slots.write(slot::GameNumber, kGameNumberWidth, "4711");
    DealList list = Shuffle(ctx);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (DealList{209, 210}));
    EXPECT_EQ(host.shown, std::vector<std::string>{"Error 01 - fnGameNumberCardsArray"});

    ctx.rules.set(param::DeckCards, 104);
    host.shown.clear();
    EXPECT_EQ(Shuffle(ctx).size(), 106u);
    EXPECT_TRUE(host.shown.empty());
}

TEST(Shuffle, JokersOnlyWhenSwitchedOn) {
    Context ctx;
    ctx.rules.set(param::DeckCards, 52);
    ctx.rules.set(param::JokerCount, 2);
    ctx.slots.write(slot::GameNumber, kGameNumberWidth, "4711");
    EXPECT_EQ(Shuffle(ctx), Shuffle("4711", 52, 0, 0));
    ctx.rules.set(param::JokersInDeck, 1);
    EXPECT_EQ(Shuffle(ctx), Shuffle("4711", 52, 2, 0));
}

TEST(NewRandomGameNumber, ThirteenDigitsInTheSlot) {
    Context ctx;
    ctx.random.seed(7);
    const std::string first = NewRandomGameNumber(ctx);
    EXPECT_EQ(first.size(), 13u);
    EXPECT_TRUE(
        std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(ctx.slots.read(slot::GameNumber, kGameNumberWidth), first);
    EXPECT_NE(NewRandomGameNumber(ctx), first);

    Context again;
    again.random.seed(7);
    EXPECT_EQ(NewRandomGameNumber(again), first);
}

}  // namespace
}  // namespace cardvale
