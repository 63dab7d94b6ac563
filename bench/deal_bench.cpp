#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/deal.h"

namespace cardvale {
namespace {

const std::array<std::string, 4> kNumbers{"0", "4711", "8127364519283", "5432101234567"};

void BM_Shuffle(benchmark::State& state) {
    const int deckCards = static_cast<int>(state.range(0));
    std::size_t n = 0;
    for (auto _ : state) {
        DealList list = Shuffle(kNumbers[n++ % kNumbers.size()], deckCards, 0, 0);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_Shuffle)->Arg(52)->Arg(208);

// A four-deck game: sixteen Aces up, twelve piles of ten with the top card up, the rest in the
// stock, Kings under each pile.
void BM_DealFourDecks(benchmark::State& state) {
    Context ctx;
    ctx.rules.set(param::DeckCards, 208);
    ctx.rules.set(param::Foundations, 16);
    ctx.rules.set(param::Tableaus, 12);
    for (int k = 0; k < 16; ++k) ctx.rules.set(param::FoundationStart + k, 1);
    for (int i = 0; i < 12; ++i) {
        ctx.rules.set(param::TableauCards + i, 10);
        ctx.rules.set(param::TableauFace + i, 1);
    }
    ctx.rules.set(param::StockCards, 208 - 16 - 120);
    ctx.rules.set(param::StockFaceDown, 1);
    ctx.rules.set(param::KingsToBottom, 1);
    std::size_t n = 0;
    for (auto _ : state) {
        ctx.table.clearAll();
        ctx.slots.write(slot::GameNumber, kGameNumberWidth, kNumbers[n++ % kNumbers.size()]);
        const DealResult result = Deal(ctx);
        benchmark::DoNotOptimize(result.ok);
    }
    if (!ctx.table.selfCheck().empty() || ctx.table.size(kStock) != 72)
        state.SkipWithError("the four-deck deal is not sound");
}
BENCHMARK(BM_DealFourDecks);

}  // namespace
}  // namespace cardvale
