// fc-solve as an independent judge of the FreeCell-type variants: each deal of ours is handed to
// it, and its solution is played back with the pointer, dragging each card from where the layout
// shows it to where the layout shows its destination. Every move must be accepted, the table must
// match the position fc-solve prints after each move, and the last move must win the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/deal.h"
#include "core/game_flow.h"
#include "oracle/fc_solve.h"
#include "play/fake_host.h"
#include "play/pointer.h"
#include "rules/catalogue.h"
#include "rules/rule_params.h"
#include "table/layout.h"
#include "tests/shipped_catalogue.h"

namespace cardvale {
namespace {

namespace fs = std::filesystem;
using oracle::PlaceKind;
using oracle::Position;
using oracle::Solution;
using oracle::SolverMove;
using oracle::Verdict;

// fc-solve's presets. Where our limit on moving runs is stricter than fc-solve's (pick-up rule
// -5 counts free cells + empty piles + 1; fc-solve doubles for each empty pile that takes any
// card) or where our game moves single cards and fc-solve would move runs, the solution must
// come from the preset that moves single cards only. Where fc-solve's limit is no looser than
// ours (any run moves; spaces only Kings or nothing may fill, which fc-solve does not count),
// the fast preset plays runs as they come.
const std::string kSingleCards = " -l toons-for-twenty-somethings";
// fc-solve 5.0.0's move "j" (cookie-monster) lays any card in an empty pile even where only a
// King may go, so the fast preset is one without it.
const std::string kFast = " -l foss-nessy";
// Ten threads of random search: the quickest on the games without free cells and spaces, where
// fc-solve moves single cards whatever the preset.
const std::string kRandomSearch = " -l hello-world";
// Two decks, eight cells, eight piles of a FreeCell game.
const std::string kTwoDeckCells = "-g freecell --freecells-num 8 --decks-num 2";

struct OracleVariant {
    int id;
    const char* name;
    // fc-solve's game, with its changes for our variant, and the preset.
    std::string options;
    int maxIterations;
    // fc-solve's Simple Simon moves a run of several suits at once by way of the empty piles;
    // a player moves it one suit at a time, parking parts on the empty piles.
    bool splitRuns = false;
    // Game numbers fc-solve solves with these options, for the games it solves so rarely within
    // the iteration limit that a scan from 1 would take minutes. They came from such a scan; a
    // change of the deal makes most of them fail to solve, which the deal count then reports.
    std::vector<long long> deals = {};
};

void PrintTo(const OracleVariant& v, std::ostream* out) {
    *out << v.name << " (" << v.id << ")";
}

constexpr int kDealsPerVariant = 50;
// Game numbers scanned at most, from 1, for a variant without its own list.
constexpr int kMaxDealsTried = 400;

// The deals of the games fc-solve solves too rarely within its limit for a quick scan.
const std::vector<long long> kGoodMeasureDeals = {
    1,   2,   3,   5,   6,   10,  11,  12,  17,  18,  20,  28,  34,  35,  42,  47,  49,  51, 52,
    54,  60,  61,  62,  65,  66,  67,  68,  70,  71,  75,  81,  82,  83,  84,  85,  91,  93, 94,
    100, 101, 102, 106, 108, 109, 111, 116, 118, 121, 130, 133, 134, 138, 145, 147, 153, 160};
const std::vector<long long> kBeleagueredCastleDeals = {
    3,   8,   20,  23,  24,  25,  31,  33,  35,  36,  39,  40,  42,  43,  44,  47,  51,  52,  53,
    59,  61,  62,  63,  65,  70,  73,  74,  84,  87,  89,  91,  94,  110, 141, 147, 148, 149, 151,
    152, 156, 159, 161, 162, 174, 201, 205, 208, 210, 216, 219, 232, 234, 237, 240, 242, 243};
const std::vector<long long> kStreetsAndAlleysDeals = {
    3,   4,   7,   8,   21,  23,  24,  34,  40,  47,  50,  53,  54,  56,  59,  62,  70,  72,  73,
    74,  76,  78,  80,  102, 191, 200, 202, 203, 207, 208, 209, 261, 268, 273, 280, 290, 291, 297,
    299, 300, 304, 305, 307, 308, 320, 321, 323, 340, 342, 352, 370, 371, 373, 377, 378, 391};
const std::vector<long long> kExiledKingsDeals = {
    3,   28,  34,  38,  39,  40,  50,  51,  53,  58,  61,  68,  82,  84,  87,  88,  90,  91,  95,
    99,  102, 103, 116, 119, 121, 131, 156, 157, 158, 159, 171, 175, 176, 178, 188, 189, 191, 199,
    202, 203, 204, 206, 216, 223, 231, 233, 234, 237, 238, 240, 243, 262, 266, 271, 272, 273};
const std::vector<long long> kPenelopesWebDeals = {
    76,   200,  257,  291,  373,  440,  491,  500,  870,  878,  2020, 2021, 2366, 2861, 2862,
    2866, 3257, 3264, 3352, 3393, 3651, 3652, 3657, 3755, 3757, 3952, 4077, 4091, 4095, 4291,
    4492, 4656, 4761, 4768, 4892, 4992, 5161, 5490, 6075, 6151, 6152, 6266, 6402, 6471, 6652,
    6761, 6764, 6866, 7052, 7055, 7070, 7156, 7256, 7351, 7423, 7554, 7657, 7820};

const OracleVariant kVariants[] = {
    {1, "FreeCell", "-g freecell" + kSingleCards, 5000},
    {28, "Baker's Game", "-g bakers_game" + kSingleCards, 5000},
    {29, "Relaxed FreeCell", "-g relaxed_freecell" + kFast, 5000},
    {30, "Seahaven Towers", "-g seahaven" + kFast, 5000},
    {31, "Eight Off", "-g eight_off" + kFast, 5000},
    {35, "ForeCell", "-g forecell" + kFast, 5000},
    {36, "Kings",
     kTwoDeckCells + " --empty-stacks-filled-by none --sequence-move unlimited" + kFast, 5000},
    {37, "Retinue", kTwoDeckCells + " --empty-stacks-filled-by none" + kFast, 5000},
    {38, "Deep", kTwoDeckCells + " --sequence-move unlimited" + kFast, 5000},
    {39, "Seven by Four", "-g freecell --stacks-num 7" + kSingleCards, 5000},
    {84, "Simple Simon", "-g simple_simon", 20000, true},
    {125, "Good Measure", "-g good_measure" + kRandomSearch, 10000, false, kGoodMeasureDeals},
    {133, "Beleaguered Castle", "-g beleaguered_castle" + kSingleCards, 5000, false,
     kBeleagueredCastleDeals},
    {134, "Streets and Alleys", "-g streets_and_alleys" + kSingleCards, 5000, false,
     kStreetsAndAlleysDeals},
    {135, "Citadel", "-g citadel" + kSingleCards, 5000},
    {138, "Stronghold", "-g streets_and_alleys --freecells-num 1" + kSingleCards, 5000},
    {140, "Exiled Kings", "-g citadel --empty-stacks-filled-by kings" + kSingleCards, 20000, false,
     kExiledKingsDeals},
    {141, "Siegecraft", "-g beleaguered_castle --freecells-num 1" + kSingleCards, 5000},
    {142, "Penelope's Web", "-g streets_and_alleys --empty-stacks-filled-by kings" + kSingleCards,
     20000, false, kPenelopesWebDeals},
    {146, "Canister", "-g streets_and_alleys --sequence-move unlimited" + kFast, 5000},
};

const Catalogue& Shipped() { return testing::ShippedCatalogue(); }

// A main window of 1280 by 1024 pixels, toolbar and status bar taken off.
TableMetrics FixedWindow() {
    TableMetrics m;
    m.top = 30;
    m.windowHeight = 1024;
    m.clientHeight = 974;
    m.statusHeight = 20;
    m.bottom = m.clientHeight - m.statusHeight;
    m.width = 1280;
    m.screenWidth = 1280;
    m.screenHeight = 1024;
    return m;
}

// One variant played through the game flow, with autoplay off so that the table changes only
// by the moves fc-solve names, and without records.
class OracleGame {
  public:
    explicit OracleGame(int id) {
        std::string folder = (fs::temp_directory_path() / "cardvale-oracle-XXXXXX").string();
        if (mkdtemp(folder.data())) dataDir_ = folder;
        ctx.catalogue = &Shipped();
        ctx.paths.programDir = CARDVALE_PROGRAM_DIR;
        ctx.paths.dataDir = dataDir_;
        ctx.host = &host;
        ctx.metrics = FixedWindow();
        ctx.play.autoplayOn = false;
        ctx.game.set(gs::StatisticsDisabled, 1);
        ctx.slots.write(slot::CurrentGame, 4, std::to_string(id));
        ready = SetUpGame(ctx);
    }
    ~OracleGame() {
        std::error_code ec;
        if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
    }

    bool deal(long long number) {
        ctx.slots.write(slot::GameNumber, kGameNumberWidth, std::to_string(number));
        return StartGame(ctx, true, false, kDealKeepNumber, false);
    }

    testing::FakeHost host;
    Context ctx;
    bool ready = false;

  private:
    fs::path dataDir_;
};

std::string PointText(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The part of a card that the next card of its pile leaves uncovered, where a player would
// press it.
Point PressPoint(const Context& ctx, PileId pile, int position) {
    const Point corner = CardPositionInPile(ctx, pile, position);
    Point press{corner.x + ctx.geometry.cardWidth / 2, corner.y + ctx.geometry.cardHeight / 2};
    if (position + 1 < ctx.table.size(pile)) {
        const Point next = CardPositionInPile(ctx, pile, position + 1);
        if (next.y > corner.y) press.y = corner.y + (next.y - corner.y) / 2;
        if (next.y == corner.y && next.x > corner.x) press.x = corner.x + (next.x - corner.x) / 2;
    }
    return press;
}

// Drags the card at `position` of pile `from` (with the cards above it) so that its picture
// lands on the top card of pile `to`, or on its empty place. Empty when the card arrived; otherwise
// what went wrong, with what the host was told.
std::string DragWithPointer(OracleGame& game, PileId from, int position, PileId to) {
    Context& ctx = game.ctx;
    const CardCode card = ctx.table.at(from, position);
    auto what = [&] { return ShortName(card) + " from " + PileName(from) + " to " + PileName(to); };
    const Point corner = CardPositionInPile(ctx, from, position);
    const Point target = CardPositionInPile(ctx, to, std::max(ctx.table.size(to) - 1, 0));
    if (corner.x < kPlacedMinimum || target.x < kPlacedMinimum) {
        return what() + ": the layout does not place both piles";
    }
    const Point press = PressPoint(ctx, from, position);
    const Hit hit = HitTest(ctx, press.x, press.y);
    if (hit.pile != from || hit.card != card) {
        return what() + ": a press at " + PointText(press) + " hits " +
               (hit.card ? ShortName(hit.card) : "no card") + " of " + hit.pileName;
    }
    game.host.calls.clear();
    MouseDown(ctx, MouseButton::Left, false, press.x, press.y);
    const bool lifted = DraggedCard(ctx) == card;
    // The lifted picture may stand off the card (its shadow raises it); the player aims the
    // picture, not the pointer, at the destination.
    const Rect picture = ctx.play.pointer.drag;
    const Point release{press.x + target.x - picture.x, press.y + target.y - picture.y};
    MouseMove(ctx, release.x, release.y);
    MouseUp(ctx, release.x, release.y);
    const auto now = ctx.table.pileOf(card);
    if (now == to) return {};
    if (now != from) {
        return what() + ": the drop at " + PointText(release) + " puts it on " +
               (now ? PileName(*now) : "no pile");
    }
    std::string told;
    for (const auto& call : game.host.calls)
        if (call.starts_with("beep") || call.starts_with("showInfo")) told += " " + call;
    return what() +
           (lifted ? ": the drop at " + PointText(release) + " is refused"
                   : ": the press at " + PointText(press) + " does not lift it") +
           (told.empty() ? "" : "; host:" + told);
}

// Our foundation for a card fc-solve sends home: an empty one for an Ace or a whole suit, else
// the one whose top is the card's predecessor in suit.
PileId HomeFor(const Context& ctx, CardCode card, int count) {
    for (int i = 0; i < ctx.param(param::Foundations); ++i) {
        const PileId home = DestPile(i);
        const CardCode top = ctx.table.top(home);
        if (RankOf(card) == Ace || count > 1) {
            if (ctx.table.empty(home)) return home;
        } else if (IsRealCard(top) && SuitOf(top) == SuitOf(card) &&
                   RankOf(top) + 1 == RankOf(card)) {
            return home;
        }
    }
    return -1;
}

PileId PileOfPlace(const oracle::Place& place) {
    return place.kind == PlaceKind::Stack ? FilaPile(place.index) : AppoggPile(place.index);
}

// The one-suit runs among the top `count` cards of a pile, by their sizes, lowest first.
std::vector<int> SuitRuns(const Context& ctx, PileId pile, int count) {
    std::vector<int> runs;
    const int size = ctx.table.size(pile);
    for (int k = size - count; k < size; ++k) {
        const CardCode card = ctx.table.at(pile, k);
        const CardCode below = k > size - count ? ctx.table.at(pile, k - 1) : CardCode{0};
        const bool continues =
            IsRealCard(below) && SuitOf(below) == SuitOf(card) && RankOf(below) == RankOf(card) + 1;
        if (continues) {
            ++runs.back();
        } else {
            runs.push_back(1);
        }
    }
    return runs;
}

// Moves the runs lying on top of `from` onto `to` one suit at a time: the upper half parks on
// an empty pile, the lower half goes across, the upper half follows. With n empty piles this
// moves 2^n runs, the most fc-solve's Simple Simon moves assume.
std::string MoveRunsBySuit(OracleGame& game, PileId from, PileId to, std::span<const int> runs,
                           std::vector<PileId> spare) {
    if (runs.size() == 1) {
        return DragWithPointer(game, from, game.ctx.table.size(from) - runs[0], to);
    }
    if (spare.empty()) return "no empty pile left to park part of a run on";
    const PileId park = spare.back();
    spare.pop_back();
    const auto upper = runs.last(runs.size() / 2);
    const auto lower = runs.first(runs.size() - upper.size());
    std::string problem = MoveRunsBySuit(game, from, park, upper, spare);
    if (problem.empty()) problem = MoveRunsBySuit(game, from, to, lower, spare);
    if (problem.empty()) problem = MoveRunsBySuit(game, park, to, upper, spare);
    return problem;
}

std::vector<PileId> EmptyTableaus(const Context& ctx, PileId except1, PileId except2) {
    std::vector<PileId> piles;
    for (int i = 0; i < ctx.param(param::Tableaus); ++i) {
        const PileId p = FilaPile(i);
        if (p != except1 && p != except2 && ctx.table.empty(p)) piles.push_back(p);
    }
    return piles;
}

// One move of the solution through the pointer; empty when it was made.
std::string ReplayMove(OracleGame& game, const SolverMove& move, bool splitRuns) {
    const Context& ctx = game.ctx;
    if (move.from.kind == PlaceKind::Foundations) return "a move from the foundations";
    const PileId from = PileOfPlace(move.from);
    const int position = ctx.table.size(from) - move.count;
    if (position < 0) return "fewer cards than the move names in " + PileName(from);
    const CardCode card = ctx.table.at(from, position);
    const PileId to = move.to.kind == PlaceKind::Foundations ? HomeFor(ctx, card, move.count)
                                                             : PileOfPlace(move.to);
    if (to < 0) return "no foundation of ours takes " + ShortName(card);
    if (splitRuns && IsFila(to)) {
        const std::vector<int> runs = SuitRuns(ctx, from, move.count);
        if (runs.size() > 1) {
            return MoveRunsBySuit(game, from, to, runs, EmptyTableaus(ctx, from, to));
        }
    }
    return DragWithPointer(game, from, position, to);
}

// Plays a whole solution; empty when every move was made, the table followed fc-solve's
// positions and the game ended as a win.
std::string ReplaySolution(OracleGame& game, const Solution& solution, bool splitRuns) {
    if (oracle::PositionOf(game.ctx) != solution.positions[0]) {
        return "the deal differs from the board fc-solve read:\n" +
               oracle::Describe(oracle::PositionOf(game.ctx)) + "\nfc-solve:\n" +
               oracle::Describe(solution.positions[0]);
    }
    for (std::size_t k = 0; k < solution.moves.size(); ++k) {
        auto step = [&] {
            return "move " + std::to_string(k + 1) + " of " +
                   std::to_string(solution.moves.size()) + " (" + solution.moves[k].text + ")";
        };
        if (const std::string problem = ReplayMove(game, solution.moves[k], splitRuns);
            !problem.empty()) {
            return step() + ": " + problem + "\nposition before it:\n" +
                   oracle::Describe(solution.positions[k]);
        }
        if (oracle::PositionOf(game.ctx) != solution.positions[k + 1]) {
            return step() + " leaves a table unlike fc-solve's:\n" +
                   oracle::Describe(oracle::PositionOf(game.ctx)) + "\nfc-solve:\n" +
                   oracle::Describe(solution.positions[k + 1]);
        }
    }
    const auto& calls = game.host.calls;
    const bool wonReported = std::find(calls.begin(), calls.end(), "playSound(Won)") != calls.end();
    if (game.ctx.slots.flag(flag::GameInProgress) || !wonReported) {
        return "the last move does not end the game as a win";
    }
    return {};
}

class FcSolveOracle : public ::testing::TestWithParam<OracleVariant> {};

TEST_P(FcSolveOracle, SolutionsReplayThroughThePointer) {
    const OracleVariant& v = GetParam();
    ASSERT_EQ(std::system("command -v fc-solve > /dev/null"), 0)
        << "fc-solve is missing: install the Debian package freecell-solver-bin";
    OracleGame game(v.id);
    ASSERT_TRUE(game.ready) << "variant " << v.id << " is not in the catalogue";
    const int cells = game.ctx.param(param::Reserves);
    const int columns = game.ctx.param(param::Tableaus);
    int replayed = 0, unsolvable = 0, exceeded = 0, unreadable = 0;
    std::vector<long long> numbers = v.deals;
    if (numbers.empty()) {
        for (long long n = 1; n <= kMaxDealsTried; ++n) numbers.push_back(n);
    }
    int tried = 0;
    for (const long long number : numbers) {
        if (replayed == kDealsPerVariant) break;
        ++tried;
        ASSERT_TRUE(game.deal(number)) << v.name << " deal " << number;
        if (!oracle::FitsSolver(oracle::PositionOf(game.ctx))) {
            ++unreadable;
            continue;
        }
        const std::string board = oracle::BoardOf(game.ctx);
        const Solution solution = oracle::Solve(board, v.options, v.maxIterations, cells, columns);
        switch (solution.verdict) {
            case Verdict::Unsolvable:
                ++unsolvable;
                continue;
            case Verdict::IterationsExceeded:
                ++exceeded;
                continue;
            case Verdict::NotUnderstood:
                FAIL() << v.name << " deal " << number << ": fc-solve's answer is not understood\n"
                       << board << solution.output;
            case Verdict::Solved:
                break;
        }
        const std::string problem = ReplaySolution(game, solution, v.splitRuns);
        ASSERT_TRUE(problem.empty()) << v.name << " (" << v.id << ") game number " << number << ": "
                                     << problem << "\nfc-solve " << v.options << " on the board\n"
                                     << board;
        ++replayed;
    }
    std::cout << "[ oracle   ] " << v.name << " (" << v.id << "): " << replayed
              << " deals solved and replayed of " << tried << " (" << unsolvable << " unsolvable, "
              << exceeded << " over the iteration limit, " << unreadable
              << " with columns too long for fc-solve)\n";
    EXPECT_GE(replayed, kDealsPerVariant) << v.name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FcSolveOracle, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<OracleVariant>& p) {
                             return "Id" + std::to_string(p.param.id);
                         });

}  // namespace
}  // namespace cardvale
