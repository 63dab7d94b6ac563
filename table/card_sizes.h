#pragma once
// The card sizes the card pictures come in, each named by one letter.

#include <array>
#include <optional>

namespace cardvale {

struct CardSize {
    char letter;
    int width;
    int height;
};

// "L" is only used by the small previews of the game browser.
inline constexpr std::array<CardSize, 6> kCardSizes = {{
    {'X', 102, 138},
    {'S', 85, 115},
    {'B', 71, 96},
    {'M', 59, 80},
    {'N', 49, 66},
    {'L', 25, 32},
}};

// Nothing for a letter that names no size.
constexpr std::optional<CardSize> CardSizeByLetter(char letter) {
    for (const CardSize& size : kCardSizes) {
        if (size.letter == letter) return size;
    }
    return std::nullopt;
}

}  // namespace cardvale
