#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/context.h"
#include "play/undo.h"
#include "records/saved_game.h"

namespace cardvale {
namespace {

// Two decks laid out as a ten-pile game: 54 cards on the tableau, the rest in the stock.
void DealTwoDecks(Context& ctx) {
    ctx.table.clearAll();
    CardCode card = 1;
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < (i < 4 ? 6 : 5); ++k)
            ctx.table.push(FilaPile(i), card++, k == 0 ? '1' : '0');
    while (card <= 104) ctx.table.push(kStock, card++, '0');
    ctx.slots.setFlag(flag::GameInProgress, true);
}

// One move as the move code records it: a step, the top card to another pile, the uncovered
// card turned up in the same step, and the redo stack emptied.
void ScriptedMove(Context& ctx, int n) {
    const PileId from = n % 7 == 0 && !ctx.table.empty(kStock) ? kStock : FilaPile(n % 10);
    const PileId to = n % 5 == 0 ? DestPile(n % 8) : FilaPile((n * 3 + 1) % 10);
    if (ctx.table.empty(from) || from == to) return;
    PushStep(ctx);
    const auto moved = ctx.table.takeTop(from, 1);
    ctx.table.push(to, moved[0], '1');
    if (!ctx.table.empty(from) && ctx.table.isFaceDown(ctx.table.top(from))) {
        PushStep(ctx);
        ctx.table.setFace(ctx.table.top(from), '1');
        DropSteps(ctx, 1);
    }
    ClearRedo(ctx);
}

// A game of 300 moves with the undo bookkeeping of each, and a few undos and redos on the way.
void BM_ScriptedGameUndoBookkeeping(benchmark::State& state) {
    Context ctx;
    std::size_t steps = 0;
    for (auto _ : state) {
        ClearUndoHistory(ctx);
        DealTwoDecks(ctx);
        for (int n = 1; n <= 300; ++n) {
            ScriptedMove(ctx, n);
            if (n % 25 == 0) {
                Undo(ctx);
                Undo(ctx);
                Redo(ctx);
            }
        }
        steps = ctx.play.undo.undo.size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
    if (!ctx.table.selfCheck().empty()) state.SkipWithError("the scripted game broke the table");
}
BENCHMARK(BM_ScriptedGameUndoBookkeeping)->Unit(benchmark::kMillisecond);

// Writing a game with 500 undo steps to its file and reading it back into a context.
void BM_SaveAndLoad500Steps(benchmark::State& state) {
    Context ctx;
    DealTwoDecks(ctx);
    for (int n = 1; ctx.play.undo.undo.size() < 500; ++n) ScriptedMove(ctx, n);
    const auto path = std::filesystem::temp_directory_path() / "cardvale-undo-bench.gam";
    Context loaded;
    for (auto _ : state) {
        if (!WriteSavedGameFile(ctx, path)) {
            state.SkipWithError("the game could not be written");
            break;
        }
        auto lines = ReadSavedGameLines(path);
        auto parsed = ParseSavedGame(std::move(lines).value_or(std::vector<std::string>{}));
        if (!std::holds_alternative<SavedGame>(parsed)) {
            state.SkipWithError("the game could not be read back");
            break;
        }
        ApplySavedTable(loaded, std::get<SavedGame>(parsed), true);
    }
    if (loaded.play.undo.undo != ctx.play.undo.undo || !(loaded.table == ctx.table))
        state.SkipWithError("the loaded game differs from the saved one");
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoad500Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardvale
