#pragma once
// The "R&andom game" menu: a variant drawn from the favourites, from all games or from one type.

#include <functional>

#include "core/context.h"
#include "play/random_game.h"

class QMenu;
class QWidget;

namespace cardvale {

// Adds "From &favorite games", "From &all games" and "From game type" with one item per type
// that has variants, each with its type's icon. Choosing an item calls play with its kind.
void PopulateRandomGameMenu(QMenu* menu, Context& ctx, std::function<void(int kind)> play);

// Plays a random game of the kind (PlayRandomGame). Without favourites it asks whether to choose
// some now and opens "Favorite games" on Yes; no game starts then.
RandomGameOutcome PlayRandomGameCommand(QWidget* parent, Context& ctx, int kind);

}  // namespace cardvale
