// CanPlaceCard over every card of a full two-deck table and every pile in use.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/context.h"
#include "play/legality.h"

namespace cardvale {
namespace {

constexpr int kFoundationsInUse = 8;
constexpr int kTableausInUse = 10;
constexpr int kReservesInUse = 4;

// A Forty Thieves-like table laid by hand: foundations started to the 3, ten tableau piles of
// five cards building down in suit, four free cells, a waste and a stock.
void LayTwoDeckTable(Context& ctx) {
    ctx.rules.set(param::Foundations, kFoundationsInUse);
    ctx.rules.set(param::Tableaus, kTableausInUse);
    ctx.rules.set(param::Reserves, kReservesInUse);
    ctx.rules.set(param::FoundationCapacity, 13);
    ctx.rules.set(param::TableauMaxLength, -1);
    ctx.rules.set(param::PickUpRule, -5);
    for (int i = 0; i < kFoundationsInUse; ++i) {
        ctx.rules.set(param::FoundationBase + i, Ace);
        ctx.rules.set(param::FoundationDirection + i, 1);
        ctx.rules.set(param::FoundationMethod + i, 0);
    }
    for (int i = 0; i < kTableausInUse; ++i) {
        ctx.rules.set(param::TableauEmpty + i, -1);
        ctx.rules.set(param::TableauDirection + i, 0);
        ctx.rules.set(param::TableauMethod + i, 0);
    }
    std::vector<CardCode> rest;
    for (int deck = 1; deck <= 2; ++deck) {
        for (int suit = 0; suit < 4; ++suit) {
            const PileId foundation = DestPile((deck - 1) * 4 + suit);
            for (int rank = Ace; rank <= King; ++rank) {
                if (rank <= 3) {
                    ctx.table.push(foundation, MakeCard(deck, suit, rank), '1');
                } else {
                    rest.push_back(MakeCard(deck, suit, rank));
                }
            }
        }
    }
    std::mt19937 random(20240611);
    std::shuffle(rest.begin(), rest.end(), random);
    auto next = rest.begin();
    for (int i = 0; i < kTableausInUse; ++i)
        for (int k = 0; k < 5; ++k) ctx.table.push(FilaPile(i), *next++, '1');
    for (int i = 0; i < kReservesInUse; ++i) ctx.table.push(AppoggPile(i), *next++, '1');
    for (int k = 0; k < 6; ++k) ctx.table.push(kWaste, *next++, '1');
    while (next != rest.end()) ctx.table.push(kStock, *next++, '0');
}

std::vector<PileId> PilesInUse() {
    std::vector<PileId> piles;
    for (int i = 0; i < kFoundationsInUse; ++i) piles.push_back(DestPile(i));
    for (int i = 0; i < kTableausInUse; ++i) piles.push_back(FilaPile(i));
    for (int i = 0; i < kReservesInUse; ++i) piles.push_back(AppoggPile(i));
    return piles;
}

void BM_CanPlaceCard(benchmark::State& state) {
    Context ctx;
    LayTwoDeckTable(ctx);
    const std::vector<PileId> piles = PilesInUse();
    long long accepted = 0;
    for (auto _ : state) {
        for (CardCode card = 1; card <= 104; ++card)
            for (const PileId pile : piles) accepted += CanPlaceCard(ctx, card, pile) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    const double calls = 104.0 * static_cast<double>(piles.size());
    state.counters["ns_per_call"] = benchmark::Counter(
        calls * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["accepted"] =
        static_cast<double>(accepted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanPlaceCard);

void BM_CanPlaceCardByName(benchmark::State& state) {
    Context ctx;
    LayTwoDeckTable(ctx);
    std::vector<std::string> names;
    for (const PileId pile : PilesInUse()) names.push_back(PileName(pile));
    long long accepted = 0;
    for (auto _ : state) {
        for (CardCode card = 1; card <= 104; ++card)
            for (const std::string& name : names) accepted += CanPlaceCard(ctx, card, name) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    const double calls = 104.0 * static_cast<double>(names.size());
    state.counters["ns_per_call"] = benchmark::Counter(
        calls * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CanPlaceCardByName);

}  // namespace
}  // namespace cardvale
