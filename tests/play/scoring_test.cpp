#include "play/scoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "play/clock.h"
#include "play/fake_host.h"
#include "play/play_fixture.h"
#include "rules/rule_params.h"
#include "util/sectioned_file.h"

namespace cardvale::testing {
namespace {

class ScoringTest : public ::testing::Test {
  protected:
    ScoringTest() {
        ctx.host = &host;
        ctx.slots.write(slot::ScoringMode, 2, "01");
        SetRules(ctx, {{param::DeckCards, 52}, {param::Foundations, 8}, {param::Tableaus, 16}});
    }
    ~ScoringTest() override {
        Hooks() = ScoringHooks{};
        TickHooks() = ClockHooks{};
    }

    // Lays count consecutive card codes from first, face up, 13 to a pile from pile on.
    void Spread(PileId pile, CardCode first, int count) {
        for (int i = 0; i < count; ++i) ctx.table.push(pile + i / 13, first + i, '1');
    }

    Context ctx;
    FakeHost host;
};

// Standard scoring: base by the stripped-deck code, 5 a card home, jokers taken back.

struct StandardCase {
    const char* what;
    int deckCards;
    int strippedDeck;
    int credited;
    int jokers;
    int home;  // cards on the foundations, the jokers among them
    int discarded;
    const char* mode;
    int expected;
};

TEST_F(ScoringTest, StandardScoreByDeckAndMode) {
    const StandardCase cases[] = {
        {"fresh deal", 52, 0, 0, 0, 0, 0, "01", -52},
        {"won game", 52, 0, 0, 0, 52, 0, "01", 208},
        {"won game with two jokers", 52, 0, 0, 2, 54, 0, "01", 208},
        {"two decks won", 104, 0, 0, 0, 104, 0, "01", 416},
        {"stripped two decks", 104, 1, 0, 0, 0, 0, "01", -64},
        {"stripped piquet deck won", 32, 1, 0, 0, 32, 0, "01", 128},
        {"28-card deck won", 28, 2, 0, 0, 28, 0, "01", 112},
        {"any other base counts from 0", 40, 3, 0, 0, 10, 0, "01", 50},
        {"cards credited from the start", 52, 0, 4, 0, 0, 0, "01", -32},
        {"second waste counts", 52, 0, 0, 0, 8, 6, "01", 18},
        {"restored scoring mode", 52, 0, 0, 0, 52, 0, "02", 0},
        {"blank scoring mode", 52, 0, 0, 0, 52, 0, "", 0},
    };
    for (const auto& c : cases) {
        ctx.table.clearAll();
        SetRules(ctx, {{param::DeckCards, c.deckCards},
                       {param::StrippedDeck, c.strippedDeck},
                       {param::ScoreBase, c.credited},
                       {param::JokerCount, c.jokers}});
        ctx.slots.write(slot::ScoringMode, 2, c.mode);
        const int real = c.home - c.jokers;
        Spread(DestPile(0), 1, real);
        for (int j = 0; j < c.jokers; ++j) ctx.table.push(DestPile(15), kFirstJoker + j, '1');
        for (int i = 0; i < c.discarded; ++i) ctx.table.push(kSecondWaste, real + 1 + i, '1');
        EXPECT_EQ(StandardScore(ctx), c.expected) << c.what;
    }
}

TEST_F(ScoringTest, RescoreFollowsTheTableBothWays) {
    Lay(ctx, FilaPile(0), {"KS", "AH"});
    Rescore(ctx);
    EXPECT_EQ(ctx.slots.read(slot::Score, 6), "-52");
    EXPECT_EQ(host.labels["lblScore"], "-52");

    ctx.table.push(DestPile(0), ctx.table.takeTop(FilaPile(0), 1)[0], '1');
    Rescore(ctx);
    EXPECT_EQ(CurrentScore(ctx), -47);
    EXPECT_EQ(host.labels["lblScore"], "-47");

    ctx.table.push(FilaPile(0), ctx.table.takeTop(DestPile(0), 1)[0], '1');
    Rescore(ctx);
    EXPECT_EQ(CurrentScore(ctx), -52);
}

// The family formulas, each on a table laid to hit its counted and uncounted cases.

struct FamilyCase {
    int family;
    const char* what;
    void (*lay)(Context&);
    int expected;
};

void Gap(Context& ctx, PileId pile) {
    ctx.table.push(pile, kPlaceholder);
}

void Discard(Context& ctx, int count) {
    for (int i = 0; i < count; ++i) ctx.table.push(kSecondWaste, 30 + i, '1');
}

const FamilyCase kFamilyCases[] = {
    {32, "runs from a 2 in suit, the gap not counted",
     [](Context& c) {
         SetRules(c, {{param::ScoreBase, 2}});
         Lay(c, FilaPile(0), {"2H", "3H", "4H", "5D"});
         Gap(c, FilaPile(0));
         Lay(c, FilaPile(1), {"2S", "3S", "4S"});
         Lay(c, FilaPile(2), {"3C", "4C"});
         Gap(c, FilaPile(2));
     },
     -52 + 10 + 15 + 10},
    {34, "piles headed by their own number until one is not",
     [](Context& c) {
         Lay(c, FilaPile(0), {"AH", "9S"});
         Lay(c, FilaPile(1), {"2D"});
         Lay(c, FilaPile(2), {"4H"});
         Lay(c, FilaPile(3), {"4D"});
     },
     -52 + 20},
    {35, "second waste at 10", [](Context& c) { Discard(c, 7); }, -52 + 70},
    {37, "pairs and misses",
     [](Context& c) {
         Discard(c, 6);
         c.game.set(gs::MissCounter, 2);
     },
     -52 - 4 + 30},
    {39, "pairs and misses, an odd card left",
     [](Context& c) {
         Discard(c, 5);
         c.game.set(gs::MissCounter, 2);
     },
     -52 - 2 + 14},
    {36, "no run without the board", [](Context& c) { c.game.set(gs::MissCounter, 3); }, -52 - 3},
    {38, "no matches without the board", [](Context&) {}, -52},
    {40, "face-up ranks on their own pile",
     [](Context& c) {
         Lay(c, FilaPile(0), {"AH", "#AS", "2H"});
         Lay(c, FilaPile(1), {"2C", "2D"});
         Lay(c, FilaPile(12), {"KH"});
     },
     -52 + 20},
    {41, "empty foundations after the first, within the variant's count",
     [](Context& c) {
         SetRules(c, {{param::Foundations, 4}});
         Lay(c, DestPile(1), {"AH"});
     },
     -52 + 40},
    {42, "ranks counted from the pile's head, King then Ace",
     [](Context& c) {
         Lay(c, FilaPile(0), {"QH", "KS", "AD", "5C"});
         Lay(c, FilaPile(1), {"3H", "9S", "5D"});
     },
     -52 + 15 + 10},
    {43, "only piles of exactly 9 down to Ace",
     [](Context& c) {
         LayRun(c, FilaPile(0), Hearts, 9, 1);
         LayRun(c, FilaPile(1), Spades, 10, 1);
         LayRun(c, FilaPile(2), Clubs, 8, 1);
     },
     -52 + 225},
    {44, "tops sum to 91",
     [](Context& c) {
         int pile = 0;
         for (const char* top : {"KH", "KD", "KC", "KS", "QH", "QD", "QC", "3H"})
             Lay(c, FilaPile(pile++), {top});
         Lay(c, FilaPile(pile + 1), {"4S"});
     },
     150},
    {44, "tops sum to 90",
     [](Context& c) {
         Lay(c, FilaPile(0), {"KH", "2H"});
     },
     -52},
    {46, "runs from Aces, worth 10 at the Ace, ended by a Queen or a stranger",
     [](Context& c) {
         Lay(c, FilaPile(0), {"AH", "2H", "3H", "QH"});
         Lay(c, FilaPile(1), {"AS", "2S", "5S"});
         Lay(c, FilaPile(2), {"2C", "JD"});
     },
     -32 + 25},
    {46, "a run at the end goes on at the first pile",
     [](Context& c) {
         Lay(c, FilaPile(0), {"2C", "3C", "4C", "AH", "2H"});
         Lay(c, FilaPile(1), {"9D", "AC"});
     },
     -32 + 10 + 20},
    {47, "second waste while the tableau holds cards",
     [](Context& c) {
         Discard(c, 10);
         Lay(c, FilaPile(3), {"KS"});
     },
     -52 + 50},
    {47, "empty tableau", [](Context& c) { Discard(c, 10); }, 208},
    {48, "credited cards and foundation 2",
     [](Context& c) {
         SetRules(c, {{param::ScoreBase, 1}});
         LayRun(c, DestPile(0), Hearts, 1, 3);
         LayRun(c, DestPile(1), Spades, 1, 6);
     },
     -52 + 5 + 30},
    {91, "foundation 2 only",
     [](Context& c) {
         SetRules(c, {{param::ScoreBase, 1}});
         LayRun(c, DestPile(0), Hearts, 1, 3);
         LayRun(c, DestPile(1), Spades, 1, 6);
     },
     -52 + 30},
    {49, "tableau piles 1 to 24",
     [](Context& c) {
         SetRules(c, {{param::ScoreBase, 1}});
         LayRun(c, FilaPile(0), Hearts, 1, 4);
         LayRun(c, FilaPile(23), Spades, 1, 6);
         LayRun(c, FilaPile(24), Clubs, 1, 3);
     },
     -52 + 5 + 50},
    {63, "tableau piles 1 to 24", [](Context& c) { LayRun(c, FilaPile(23), Spades, 1, 6); },
     -52 + 30},
    {55, "tableau cards, not places",
     [](Context& c) {
         LayRun(c, FilaPile(0), Hearts, 1, 7);
         Gap(c, FilaPile(1));
         LayRun(c, FilaPile(39), Spades, 1, 5);
     },
     -52 + 60},
    {72, "tableau cards", [](Context& c) { LayRun(c, FilaPile(5), Clubs, 1, 2); }, -52 + 10},
    {62, "reserves and foundations",
     [](Context& c) {
         LayRun(c, AppoggPile(0), Hearts, 1, 3);
         LayRun(c, DestPile(0), Spades, 1, 4);
         LayRun(c, FilaPile(0), Clubs, 1, 5);
     },
     -52 + 35},
    {65, "tableau and foundations",
     [](Context& c) {
         LayRun(c, FilaPile(0), Clubs, 1, 6);
         LayRun(c, DestPile(0), Spades, 1, 2);
         LayRun(c, AppoggPile(0), Hearts, 1, 3);
     },
     -52 + 40},
    {70, "credited cards and second waste",
     [](Context& c) {
         SetRules(c, {{param::ScoreBase, 2}});
         Discard(c, 4);
     },
     -52 + 10 + 20},
    {73, "foundations and face-up royal heads",
     [](Context& c) {
         LayRun(c, DestPile(0), Spades, 1, 10);
         Lay(c, FilaPile(0), {"KH", "QS", "JD"});
         Lay(c, FilaPile(1), {"KC", "#QD", "JH"});
         Lay(c, FilaPile(2), {"QH"});
     },
     -52 + 50 + 15 + 5},
    {74, "rows across piles 1 to 4 summing to 30",
     [](Context& c) {
         c.game.set(gs::DealDrawn, 1);
         Lay(c, FilaPile(0), {"TH", "KH", "AH"});
         Lay(c, FilaPile(1), {"TD", "KD", "2H"});
         Lay(c, FilaPile(2), {"5H", "2D", "3H"});
         Lay(c, FilaPile(3), {"5D", "2C", "4H"});
     },
     20 - 52 + 40},
    {74, "nothing counted before the deal is drawn",
     [](Context& c) { Lay(c, FilaPile(0), {"TH"}); }, 0},
    {76, "cribbage", [](Context& c) { LayRun(c, DestPile(0), Spades, 1, 5); }, 0},
    {77, "cribbage square", [](Context& c) { LayRun(c, DestPile(0), Spades, 1, 5); }, 0},
    {79, "runs down from a King in alternating colours from pile 3 on",
     [](Context& c) {
         Lay(c, FilaPile(0), {"KH", "QS"});
         Lay(c, FilaPile(2), {"KS", "QH", "JC", "TD", "9D"});
         Lay(c, FilaPile(3), {"QH", "JS"});
     },
     -52 + 20},
    {57, "every row reaches its target",
     [](Context& c) {
         const char* rows[4][4] = {{"AH", "2H", "3H", "4H"},
                                   {"5H", "6H", "7H", "8H"},
                                   {"9H", "TH", "AS", "2S"},
                                   {"3S", "4S", "5S", "6S"}};
         for (int r = 0; r < 4; ++r) {
             for (int k = 0; k < 4; ++k) Lay(c, FilaPile(4 * r + k), {rows[r][k]});
         }
         const int targets[4] = {10, 26, 22, 18};
         for (int r = 0; r < 4; ++r) c.game.set(gs::VariantCounter + r, targets[r]);
     },
     48},
    {57, "a row short of its target",
     [](Context& c) {
         for (int p = 0; p < 16; ++p) c.table.push(FilaPile(p), p % 10 + 1, '1');
         for (int r = 0; r < 4; ++r) c.game.set(gs::VariantCounter + r, 99);
     },
     -52},
    {58, "five foundations reach the target sum",
     [](Context& c) {
         c.slots.write(slot::GameNumber, 15, "1111111111111");
         for (int f = 0; f < 5; ++f) c.table.push(DestPile(f), f + 1, '1');
     },
     23},
    {58, "a foundation empty",
     [](Context& c) {
         c.slots.write(slot::GameNumber, 15, "1111111111111");
         for (int f = 0; f < 4; ++f) c.table.push(DestPile(f), f + 1, '1');
     },
     -52},
    {81, "a square of fifteens scores the variant's maximum",
     [](Context& c) {
         SetRules(c, {{param::MaxScore, 30}});
         int place = 0;
         for (const int rank : {2, 7, 6, 9, 5, 1, 4, 3, 8})
             c.table.push(FilaPile(place++), rank, '1');
     },
     30},
    {81, "rows of fifteen, columns not",
     [](Context& c) {
         SetRules(c, {{param::MaxScore, 30}});
         int place = 0;
         for (const int rank : {2, 7, 6, 1, 5, 9, 4, 3, 8})
             c.table.push(FilaPile(place++), rank, '1');
     },
     -52},
    {64, "own routine missing: standard", [](Context& c) { LayRun(c, DestPile(0), Spades, 1, 5); },
     -52 + 25},
    {0, "no family: standard", [](Context& c) { LayRun(c, DestPile(0), Spades, 1, 5); }, -27},
    {8, "family without a formula: standard",
     [](Context& c) { LayRun(c, FilaPile(0), Spades, 1, 5); }, -52},
};

TEST_F(ScoringTest, FamilyFormulas) {
    for (const auto& c : kFamilyCases) {
        Context fresh;
        fresh.host = &host;
        fresh.slots.write(slot::ScoringMode, 2, "01");
        SetRules(fresh, {{param::DeckCards, 52},
                         {param::Foundations, 8},
                         {param::Tableaus, 16},
                         {param::Family, c.family}});
        c.lay(fresh);
        EXPECT_EQ(FamilyScore(fresh, c.family), c.expected) << c.family << ": " << c.what;
    }
}

TEST_F(ScoringTest, SpecialBoardsPlugInTheirCounts) {
    Hooks().sequenceRunLength = [](const Context&) { return 4; };
    Hooks().forgetMeNotMatches = [](const Context&) { return 9; };
    Hooks().ownScore = [](const Context&, int family) { return family * 10; };
    ctx.game.set(gs::MissCounter, 3);
    EXPECT_EQ(FamilyScore(ctx, 36), 60 - 52 - 3);
    EXPECT_EQ(FamilyScore(ctx, 38), -52 + 90);
    EXPECT_EQ(FamilyScore(ctx, 64), 640);
    EXPECT_EQ(FamilyScore(ctx, 82), 820);
}

TEST_F(ScoringTest, PokerFamiliesKeepTheirOwnScore) {
    for (const int family : {9, 59}) {
        SetRules(ctx, {{param::Family, family}});
        ctx.slots.write(slot::Score, 6, 75);
        Rescore(ctx);
        EXPECT_EQ(CurrentScore(ctx), 75) << family;
    }
    EXPECT_TRUE(host.callsOf("setLabel").empty());
}

TEST_F(ScoringTest, GuideFamiliesRedrawTheirLabelsAfterRescore) {
    static int drawn = 0;
    drawn = 0;
    Hooks().drawFoundationGuides = [](Context&) { ++drawn; };
    for (const int family : {10, 50, 93, 11}) {
        SetRules(ctx, {{param::Family, family}});
        Rescore(ctx);
    }
    EXPECT_EQ(drawn, 3);
}

TEST_F(ScoringTest, FamilyFortyIsLostWithTheKingsOnPileThirteen) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "cardvale_scoring_lost";
    std::filesystem::create_directories(folder);
    ctx.paths.dataDir = folder;
    SetRules(ctx, {{param::Family, 40}, {param::MaxScore, 100}});
    Lay(ctx, FilaPile(12), {"KH", "KD", "KC"});
    ctx.slots.setFlag(flag::GameInProgress, true);
    ctx.slots.setFlag(flag::GameFinished, true);
    Rescore(ctx);
    EXPECT_TRUE(host.callsOf("showInfo").empty()) << "three Kings are not yet lost";

    Lay(ctx, FilaPile(12), {"#KS"});
    Rescore(ctx);
    EXPECT_TRUE(host.callsOf("showInfo").empty()) << "a face-down King does not count";

    ctx.table.setFace(Card("KS"), '1');
    Rescore(ctx);
    EXPECT_EQ(host.callsOf("showInfo"), std::vector<std::string>{"showInfo(The game is lost.)"});
    EXPECT_FALSE(ctx.slots.flag(flag::GameInProgress));
    EXPECT_TRUE(host.callsOf("wait").empty()) << "no winning pause: the game counts as lost";

    Rescore(ctx);
    EXPECT_EQ(host.callsOf("showInfo").size(), 1u) << "an ended game is not lost again";
    std::filesystem::remove_all(folder);
}

TEST_F(ScoringTest, WinByScore) {
    struct Case {
        int winScore;
        int score;
        bool won;
    };
    for (const auto& c : {Case{100, 95, false}, Case{100, 100, true}, Case{100, 130, true},
                          Case{0, 500, false}, Case{-40, -40, true}}) {
        SetRules(ctx, {{param::WinScore, c.winScore}});
        ctx.slots.write(slot::Score, 6, c.score);
        EXPECT_EQ(WonByScore(ctx), c.won) << c.score << " for " << c.winScore;
    }
}

// The clock, driven by the host's time.

class ClockTest : public ScoringTest {
  protected:
    void At(int day, int hours, int minutes, int seconds) {
        host.setTime(day, hours, minutes, seconds);
    }
    std::string TickAt(int day, int hours, int minutes, int seconds) {
        At(day, hours, minutes, seconds);
        Tick(ctx);
        return ctx.play.clockText;
    }
};

TEST(ClockText, FormatsAndReadsBack) {
    const std::pair<int, const char*> shown[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {-5, "0:00:00"}};
    for (const auto& [seconds, text] : shown) {
        EXPECT_EQ(ClockText(seconds), text);
        EXPECT_EQ(ClockTextSeconds(text), std::max(seconds, 0));
    }
    EXPECT_EQ(ClockTextSeconds("1:02"), 3720);
    EXPECT_EQ(ClockTextSeconds("00:00"), 0);
    for (const char* bad : {"", "abc", "1:60:00", "0:00:61", "1:2:3:4", "1::3", "-1:00:00", "5"})
        EXPECT_FALSE(ClockTextSeconds(bad).has_value()) << bad;
}

TEST_F(ClockTest, CountsFromTheDeal) {
    At(45000, 10, 0, 0);
    StartClock(ctx);
    EXPECT_EQ(host.labels["lblTempo"], "0:00:00");
    EXPECT_TRUE(ctx.slots.flag(flag::ClockRunning));
    EXPECT_EQ(TickAt(45000, 10, 1, 5), "0:01:05");
    EXPECT_EQ(host.labels["lblTempo"], "0:01:05");
    EXPECT_EQ(ElapsedSeconds(ctx), 65);
    EXPECT_EQ(TickAt(45000, 11, 30, 0), "1:30:00");
}

TEST_F(ClockTest, CountsOnAcrossMidnight) {
    At(45000, 23, 59, 30);
    StartClock(ctx);
    EXPECT_EQ(TickAt(45000, 23, 59, 30), "0:00:00");
    EXPECT_EQ(TickAt(45001, 0, 0, 10), "0:00:40");
}

TEST_F(ClockTest, StopsAtTheEndOfTheGame) {
    At(45000, 10, 0, 0);
    StartClock(ctx);
    TickAt(45000, 10, 0, 20);
    At(45000, 10, 0, 21);
    StopClock(ctx);
    EXPECT_FALSE(ctx.slots.flag(flag::ClockRunning));
    EXPECT_DOUBLE_EQ(ctx.slots.time(kClockEndTime), host.time);
    EXPECT_EQ(TickAt(45000, 10, 5, 0), "0:00:20");
}

TEST_F(ClockTest, PausedTimeIsNotCounted) {
    At(45000, 10, 0, 0);
    StartClock(ctx);
    EXPECT_EQ(TickAt(45000, 10, 5, 0), "0:05:00");
    SetPause(ctx, true);
    EXPECT_TRUE(IsPaused(ctx));
    EXPECT_EQ(TickAt(45000, 10, 6, 0), "0:05:00") << "the clock stands while paused";
    At(45000, 10, 7, 0);
    SetPause(ctx, false);
    EXPECT_EQ(TickAt(45000, 10, 7, 10), "0:05:10");
    EXPECT_EQ(host.callsOf("showPauseScreen"),
              (std::vector<std::string>{"showPauseScreen(on)", "showPauseScreen(off)"}));
    EXPECT_EQ(host.callsOf("checkCommand").front(), "checkCommand(mnuPause, on)");
}

TEST_F(ClockTest, PauseAcrossMidnight) {
    At(45000, 23, 50, 0);
    StartClock(ctx);
    At(45000, 23, 58, 0);
    SetPause(ctx, true);
    At(45001, 0, 5, 0);
    SetPause(ctx, false);
    EXPECT_EQ(TickAt(45001, 0, 6, 0), "0:09:00");
}

TEST_F(ClockTest, PausingTwiceKeepsTheFirstPauseStart) {
    At(45000, 10, 0, 0);
    StartClock(ctx);
    At(45000, 10, 5, 0);
    SetPause(ctx, true);
    At(45000, 10, 6, 0);
    SetPause(ctx, true);
    At(45000, 10, 7, 0);
    SetPause(ctx, false);
    SetPause(ctx, false);
    EXPECT_EQ(TickAt(45000, 10, 7, 0), "0:05:00");
}

TEST_F(ClockTest, FamilySixtyOneTurnsFaceUpCardsDownAfterThreeSeconds) {
    SetRules(ctx, {{param::Family, 61}});
    Lay(ctx, FilaPile(0), {"#2S", "AH", "3C"});
    Gap(ctx, FilaPile(1));
    Lay(ctx, FilaPile(2), {"KD"});
    Lay(ctx, DestPile(0), {"AS"});
    At(45000, 10, 0, 0);
    StartClock(ctx);
    TickAt(45000, 10, 0, 3);
    EXPECT_FALSE(ctx.table.isFaceDown(Card("AH"))) << "three seconds are not yet past";
    EXPECT_EQ(ctx.state(gs::FaceDownPasses), 0);

    TickAt(45000, 10, 0, 4);
    for (const char* card : {"2S", "AH", "3C", "KD"})
        EXPECT_TRUE(ctx.table.isFaceDown(Card(card))) << card;
    EXPECT_FALSE(ctx.table.isFaceDown(Card("AS"))) << "only the tableau turns";
    EXPECT_EQ(ctx.state(gs::FaceDownPasses), 1);
    EXPECT_EQ(host.waited, 600);

    TickAt(45000, 10, 0, 5);
    EXPECT_EQ(ctx.state(gs::FaceDownPasses), 2) << "every tick from then on is a pass";
    EXPECT_EQ(host.waited, 600);
}

TEST_F(ClockTest, TimedActionsWaitForTheirMomentAndTheRunningClock) {
    static int runs = 0;
    runs = 0;
    TickHooks().forgetMeNotTimedAction = [](Context&) { ++runs; };
    SetRules(ctx, {{param::Family, 38}});
    At(45000, 10, 0, 0);
    StartClock(ctx);
    TickAt(45000, 10, 0, 10);
    EXPECT_EQ(runs, 0);
    TickAt(45000, 10, 0, 11);
    EXPECT_EQ(runs, 1);
    SetPause(ctx, true);
    TickAt(45000, 10, 0, 12);
    EXPECT_EQ(runs, 1) << "nothing acts while paused";
}

TEST_F(ClockTest, HintEndsAtItsThirdTick) {
    static int ended = 0;
    ended = 0;
    TickHooks().endHint = [](Context& c) {
        ++ended;
        c.game.set(gs::HintMode, 0);
    };
    ctx.game.set(gs::HintMode, 1);
    Tick(ctx);
    Tick(ctx);
    EXPECT_EQ(ended, 0);
    Tick(ctx);
    EXPECT_EQ(ended, 1);
    Tick(ctx);
    EXPECT_EQ(ended, 1);

    ctx.play.hintTicks = 0;
    ctx.game.set(gs::HintMode, 3);
    for (int i = 0; i < 5; ++i) Tick(ctx);
    EXPECT_EQ(ended, 1) << "the demo is not a hint";
}

TEST_F(ClockTest, ShowPanelsAndStoreTheChoice) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "cardvale_scoring_panels";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ctx.paths.dataDir = folder;

    ShowTime(ctx, false, true);
    ShowScore(ctx, true, true);
    ShowScore(ctx, false, false);
    EXPECT_EQ(host.callsOf("showPanel"),
              (std::vector<std::string>{"showPanel(pnlTempo, off)", "showPanel(pnlScore, on)",
                                        "showPanel(pnlScore, off)"}));
    EXPECT_EQ(host.callsOf("enableCommand"),
              (std::vector<std::string>{"enableCommand(mnuShowTime, on)",
                                        "enableCommand(mnuShowScore, off)",
                                        "enableCommand(mnuShowScore, on)"}));
    EXPECT_EQ(ctx.slots.read(slot::ShowTime, 1), "N");
    EXPECT_EQ(ctx.slots.read(slot::ShowScore, 1), "Y") << "not stored without store";
    const auto cfg = folder / "Cfg.dat";
    EXPECT_EQ(ReadSectionValue(cfg, "Preference", "Show_Time", "").value, "N");
    EXPECT_EQ(ReadSectionValue(cfg, "Preference", "Show_Score", "").value, "Y");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cardvale::testing
