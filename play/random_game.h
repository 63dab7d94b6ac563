#pragma once
// Random games: a variant drawn from the favourites, from the whole catalogue or from one
// variant type, then dealt with a new random game number.

#include <optional>
#include <random>
#include <vector>

#include "records/favourites.h"
#include "rules/catalogue.h"

namespace cardvale {

struct Context;

// The kinds, as "Random_Game_Type" stores them; a type is stored as its negative type number.
inline constexpr int kRandomFromFavorites = 1;
inline constexpr int kRandomFromAll = 2;
constexpr int RandomKindOfType(int type) {
    return -type;
}

inline constexpr std::string_view kNoFavoritesQuestion =
    "You haven't selected any favorite game.\rDo you want to select now your favorite games?";

// Uniformly among all variants of the catalogue; nothing for an empty catalogue.
std::optional<int> RandomOfAll(const Catalogue& catalogue, std::mt19937& random);
// Uniformly among the variants of that type; nothing when the type has none.
std::optional<int> RandomOfType(const Catalogue& catalogue, int type, std::mt19937& random);
// The types that have at least one variant, each once, in catalogue order.
std::vector<int> TypesInCatalogue(const Catalogue& catalogue);

enum class RandomGameOutcome {
    Started,
    NoFavorites,  // the caller offers to choose favourites
    NoVariant,    // nothing of that kind in the catalogue
    Refused,      // the game in progress was kept, or a won game ended it
};

// Chooses a variant of the kind, gives up and records the game in progress, and, unless that
// game was won, deals the chosen variant with a new random game number and remembers the kind
// (game-object state RandomGameType, stored as "Random_Game_Type" at exit). gameId receives the
// chosen variant.
RandomGameOutcome PlayRandomGame(Context& ctx, int kind, int* gameId = nullptr);

}  // namespace cardvale
