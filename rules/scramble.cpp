#include "rules/scramble.h"

#include <cstdint>

namespace cardvale {

namespace {

// The 94 printable bytes other than '[' are numbered 0..93 in byte order; a byte of number r is
// stored as the byte of number (29 r + 41) mod 94. 29 is prime to 94, so this is a permutation,
// and it has no fixed point.
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kKept = '[';
constexpr int kPermuted = kLastPrintable - kFirstPrintable;  // 94
constexpr int kFactor = 29;
constexpr int kOffset = 41;

constexpr int NumberOfByte(int c) {
    return c - kFirstPrintable - (c > kKept ? 1 : 0);
}
constexpr int ByteOfNumber(int r) {
    const int c = r + kFirstPrintable;
    return c >= kKept ? c + 1 : c;
}

struct ByteTables {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
};

constexpr ByteTables MakeByteTables() {
    ByteTables t;
    for (int c = 0; c < 256; ++c) t.forward[c] = static_cast<std::uint8_t>(c);
    for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
        if (c == kKept) continue;
        const int r = NumberOfByte(c);
        t.forward[c] = static_cast<std::uint8_t>(ByteOfNumber((kFactor * r + kOffset) % kPermuted));
    }
    for (int c = 0; c < 256; ++c) t.inverse[t.forward[c]] = static_cast<std::uint8_t>(c);
    return t;
}

constexpr ByteTables kTables = MakeByteTables();

char MapByte(const std::array<std::uint8_t, 256>& table, char c) {
    return static_cast<char>(table[static_cast<unsigned char>(c)]);
}

std::string ShiftRulesText(std::string_view text, int sign) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int code = static_cast<unsigned char>(result[i]);
        const int shift = sign * kRulesTextKey[i % kRulesTextKey.size()];
        result[i] = static_cast<char>(static_cast<unsigned char>((code + shift + 256) % 256));
    }
    return result;
}

}  // namespace

char ScrambleCatalogueChar(char c) {
    return MapByte(kTables.forward, c);
}
char UnscrambleCatalogueChar(char c) {
    return MapByte(kTables.inverse, c);
}

std::string ScrambleCatalogueText(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = ScrambleCatalogueChar(c);
    return result;
}

std::string UnscrambleCatalogueText(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UnscrambleCatalogueChar(c);
    return result;
}

std::string ScrambleRulesText(std::string_view text) {
    return ShiftRulesText(text, 1);
}
std::string UnscrambleRulesText(std::string_view text) {
    return ShiftRulesText(text, -1);
}

}  // namespace cardvale
