#include "play/random_game.h"

#include <algorithm>

#include "core/context.h"
#include "core/game_flow.h"
#include "core/preferences.h"

namespace cardvale {
namespace {

std::optional<int> Pick(const std::vector<int>& ids, std::mt19937& random) {
    if (ids.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, ids.size() - 1);
    return ids[pick(random)];
}

std::optional<int> ChooseOfKind(Context& ctx, int kind, RandomGameOutcome& failure) {
    if (kind == kRandomFromFavorites) {
        const auto favorite = RandomFavorite(ReadFavorites(PreferencesFile(ctx)), ctx.random);
        if (!favorite) failure = RandomGameOutcome::NoFavorites;
        return favorite ? std::optional<int>(favorite->id) : std::nullopt;
    }
    failure = RandomGameOutcome::NoVariant;
    if (!ctx.catalogue) return std::nullopt;
    if (kind == kRandomFromAll) return RandomOfAll(*ctx.catalogue, ctx.random);
    return RandomOfType(*ctx.catalogue, -kind, ctx.random);
}

}  // namespace

std::optional<int> RandomOfAll(const Catalogue& catalogue, std::mt19937& random) {
    return Pick(catalogue.ids, random);
}

std::optional<int> RandomOfType(const Catalogue& catalogue, int type, std::mt19937& random) {
    std::vector<int> ids;
    for (int id : catalogue.ids)
        if (TypeById(catalogue, id) == type) ids.push_back(id);
    return Pick(ids, random);
}

std::vector<int> TypesInCatalogue(const Catalogue& catalogue) {
    std::vector<int> types;
    for (int id : catalogue.ids) {
        const int type = TypeById(catalogue, id);
        if (type >= 0 && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

RandomGameOutcome PlayRandomGame(Context& ctx, int kind, int* gameId) {
    RandomGameOutcome failure = RandomGameOutcome::NoVariant;
    const auto chosen = ChooseOfKind(ctx, kind, failure);
    if (!chosen) return failure;
    if (gameId) *gameId = *chosen;
    if (!AskAbandonGame(ctx) || EndGame(ctx)) return RandomGameOutcome::Refused;
    ctx.game.set(gs::RandomGameType, kind);
    const std::string name =
        ctx.catalogue ? NameById(*ctx.catalogue, ctx.paths.dataDir, *chosen) : std::string();
    SwitchGame(ctx, *chosen, name, ctx.slots.read(slot::PlayerName, 30), kDealNewNumber, true);
    return RandomGameOutcome::Started;
}

}  // namespace cardvale
