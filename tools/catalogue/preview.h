#pragma once
// The browser's preview layouts ("solp.dat"): one line per variant, the 4-digit id followed by
// groups of 9 digits — a card picture number (the card code, 0 for a card back, 999 for an empty
// pile mark) and its x and y in a 200 x 140 picture — the whole line scrambled like the rules
// texts. The preview shows game number 1 of the variant.

#include <string>

#include "tools/catalogue/source.h"

namespace cardvale::catalogue {

inline constexpr int kPreviewWidth = 200;
inline constexpr int kPreviewHeight = 140;
inline constexpr int kPreviewCardWidth = 14;
inline constexpr int kPreviewCardHeight = 19;

// The unscrambled line of one variant.
std::string PreviewLine(const CompiledVariant& v);

}  // namespace cardvale::catalogue
