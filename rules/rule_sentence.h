#pragma once
// The one-line rule of a pile, built from its direction and method codes. Suit marks "[h]",
// "[d]", "[c]", "[s]" stand where the display draws suit pictures.

#include <string>

namespace cardvale {

// override, when not -1, takes the place of method.
std::string RuleSentence(int method, int direction, int override = -1);
// "up", "down", "up or down", or nothing.
std::string DirectionWord(int direction);
// "Ace", "2" .. "10", "Jack", "Queen", "King"; "any card" for -1.
std::string RankWord(int rank);

}  // namespace cardvale
