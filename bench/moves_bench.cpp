#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/game_flow.h"
#include "play/legality.h"
#include "play/moves.h"
#include "play/stock.h"
#include "play/undo.h"
#include "rules/catalogue.h"

namespace cardvale {
namespace {

// The compiled catalogue of the build: CARDVALE_PROGRAM_DIR, else the build folder.
std::optional<Catalogue> Shipped() {
    std::vector<std::filesystem::path> folders{"build", "."};
    if (const char* dir = std::getenv("CARDVALE_PROGRAM_DIR")) folders.insert(folders.begin(), dir);
    for (const auto& folder : folders) {
        const CatalogueLoad load = LoadCatalogue(folder / kCatalogueFile);
        if (load.ok()) return load.catalogue;
    }
    return std::nullopt;
}

struct ScriptedMove {
    CardCode card;
    std::string destination;
};

// 300 legal moves of Klondike from one deal, chosen at random with a fixed seed: a move of a
// movable card to a pile that takes it, or the stock when there is none.
std::vector<ScriptedMove> RecordGame(Context& ctx) {
    std::vector<ScriptedMove> script;
    std::mt19937 random(7);
    while (script.size() < 300) {
        std::vector<ScriptedMove> moves;
        for (PileId from = kWaste; from < kPileCount; ++from) {
            for (CardCode c : ctx.table.pile(from)) {
                if (c == kPlaceholder || !CanLiftCard(ctx, c)) continue;
                for (int i = 0; i < 4; ++i)
                    if (CanPlaceCard(ctx, c, DestPile(i)))
                        moves.push_back({c, PileName(DestPile(i))});
                for (int i = 0; i < 7; ++i)
                    if (FilaPile(i) != from && CanPlaceCard(ctx, c, FilaPile(i)))
                        moves.push_back({c, PileName(FilaPile(i))});
            }
        }
        ctx.game.set(gs::GroupTopCard, 0);
        ScriptedMove m{0, ctx.table.empty(kStock) ? "Mazzo_Redeal" : "Mazzo_Vis"};
        if (!moves.empty() && random() % 3 != 0) m = moves[random() % moves.size()];
        if (!MoveCard(ctx, m.card, m.destination)) break;
        script.push_back(m);
    }
    return script;
}

// A scripted game of 300 moves through the move executor: each move with its undo step, the
// automatic turn-up, the score and the finish test.
void BM_ScriptedGameThroughMoveCard(benchmark::State& state) {
    const auto catalogue = Shipped();
    if (!catalogue) return state.SkipWithError("no compiled catalogue (set CARDVALE_PROGRAM_DIR)");
    Context ctx;
    ctx.catalogue = &*catalogue;
    ctx.game.set(gs::StatisticsDisabled, 1);
    ctx.play.autoplayOn = false;
    ctx.slots.write(slot::ScoringMode, 2, "01");
    ctx.slots.write(slot::CurrentGame, 4, "0");
    ctx.slots.write(slot::GameNumber, 15, "3");
    if (!SetUpGame(ctx) || !StartGame(ctx, true, false, kDealKeepNumber, true)) {
        return state.SkipWithError("Klondike does not deal");
    }
    const Table dealt = ctx.table;
    const std::vector<ScriptedMove> script = RecordGame(ctx);
    for (auto _ : state) {
        ctx.table = dealt;
        ClearUndoHistory(ctx);
        ctx.game.set(gs::PassCounter, 1);
        for (const ScriptedMove& m : script) MoveCard(ctx, m.card, m.destination);
        benchmark::DoNotOptimize(ctx.play.undo.undo.size());
    }
    state.counters["moves"] = static_cast<double>(script.size());
    if (script.size() < 300) state.SkipWithError("the recorded game stopped early");
    if (!ctx.table.selfCheck().empty()) state.SkipWithError("the scripted game broke the table");
}
BENCHMARK(BM_ScriptedGameThroughMoveCard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardvale
