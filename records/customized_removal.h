#pragma once
// Deleting a customized variant everywhere the program keeps it: its record in the customized
// games file, the favourites, its autoplay switch, its statistics and hi-scores and the list of
// recently played variants.

#include <string>

namespace cardvale {

struct Context;

// Asks first (a warning with Yes and No; when the variant is being played the question says
// so, and on Yes that game is closed). False when the player said No or the variant is not a
// customized one; the windows then rebuild what shows customized variants.
bool DeleteCustomizedGame(Context& ctx, int gameId);

// The two questions.
std::string DeletePlayedGameQuestion(const std::string& name);
std::string DeleteCustomizedGameQuestion(const std::string& name);

}  // namespace cardvale
