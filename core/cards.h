#pragma once
// Card codes and the card table.
//
// A card is a number 1..212: code = 52 * (deck - 1) + 13 * suit + rank, suits 0 hearts,
// 1 diamonds, 2 clubs, 3 spades, ranks 1 (Ace) .. 13 (King); 209..212 are the jokers and 0 is
// the placeholder that keeps a place in a pile. The face state of a card lives only in the card
// table, so it travels with the card from pile to pile.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cardvale {

using CardCode = int;

inline constexpr CardCode kPlaceholder = 0;
inline constexpr CardCode kFirstJoker = 209;
inline constexpr CardCode kLastCard = 212;
inline constexpr int kJokerRank = 100;

enum Suit : int { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };
enum Rank : int { Ace = 1, Jack = 11, Queen = 12, King = 13 };

// The code of one card of deck 1..4.
constexpr CardCode MakeCard(int deck, int suit, int rank) { return 52 * (deck - 1) + 13 * suit + rank; }

constexpr int RankOf(CardCode code) {
    if (code == 0) return 0;
    if (code >= kFirstJoker && code <= kLastCard) return kJokerRank;
    if (code < 0 || code > kLastCard) return -1;
    return (code - 1) % 13 + 1;
}

constexpr int SuitOf(CardCode code) {
    if (code < 1 || code >= kFirstJoker) return -1;
    return ((code - 1) % 52) / 13;
}

constexpr bool IsJoker(CardCode code) { return code >= kFirstJoker && code <= kLastCard; }
constexpr bool IsRealCard(CardCode code) { return code >= 1 && code <= kLastCard; }
// Red for hearts and diamonds; jokers and placeholders are neither.
constexpr bool IsRed(CardCode code) { return SuitOf(code) == Hearts || SuitOf(code) == Diamonds; }
constexpr bool IsBlack(CardCode code) { return SuitOf(code) == Clubs || SuitOf(code) == Spades; }
constexpr bool SameColour(CardCode a, CardCode b) {
    return SuitOf(a) >= 0 && SuitOf(b) >= 0 && IsRed(a) == IsRed(b);
}

// Three-digit text of a code, "000" for the placeholder.
std::string CodeText(CardCode code);
// "CUORI_A", "QUADR_10", "PICCH_K", "JOKER".
std::string CardName(CardCode code);
// "A♥"-free short form used by the command-line tool and test messages: "AH", "TD", "KS", "JK".
std::string ShortName(CardCode code);
// Parses ShortName text back ("AH", "10d", "ks"); deck 1; -1 when not a card.
CardCode ParseShortName(std::string_view text);

// The face flags of all 212 cards. Entry code - 1 is the card's 20-character record; only the
// face flag ever changes after start-up.
class CardTable {
public:
    CardTable() { reset(); }
    void reset() { face_.fill('1'); }

    char face(CardCode code) const { return IsRealCard(code) ? face_[code - 1] : '0'; }
    void setFace(CardCode code, char flag) {
        if (IsRealCard(code)) face_[code - 1] = flag;
    }
    bool isFaceDown(CardCode code) const { return face(code) == '0'; }
    // The 20-character record: name (15, blank-padded), suit digit, code, face flag.
    std::string entry(CardCode code) const;

    bool operator==(const CardTable&) const = default;

private:
    std::array<char, kLastCard> face_{};
};

}  // namespace cardvale
