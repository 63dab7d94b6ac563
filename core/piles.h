#pragma once
// The piles of the table and where every card lies.
//
// The 75 piles are numbered in the order of the table's text form: the stock, the waste and the
// second waste, then 16 foundations (Dest1..16), 40 tableau piles (Fila1..40) and 16 reserves
// (Appogg1..16). A pile is a list of card codes, bottom first; 0 is a placeholder that keeps a
// place. The table keeps an index from card to pile, so "where is this card" costs nothing; all
// changes go through the table so the index stays true.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"

namespace cardvale {

inline constexpr int kFoundations = 16;
inline constexpr int kTableaus = 40;
inline constexpr int kReserves = 16;
inline constexpr int kPileCount = 3 + kFoundations + kTableaus + kReserves;  // 75

// Pile kind codes.
enum PileKind : int {
    UnknownKind = 0,
    StockKind = 1,
    WasteKind = 2,
    SecondWasteKind = 3,
    TableauKind = 4,
    FoundationKind = 5,
    ReserveKind = 6,
};

// Flat pile number 0..74.
using PileId = int;
inline constexpr PileId kStock = 0;       // Mazzo
inline constexpr PileId kWaste = 1;       // Mazzo_Vis
inline constexpr PileId kSecondWaste = 2; // Mazzo_Waste
constexpr PileId DestPile(int i) { return 3 + i; }                              // i from 0
constexpr PileId FilaPile(int i) { return 3 + kFoundations + i; }               // i from 0
constexpr PileId AppoggPile(int i) { return 3 + kFoundations + kTableaus + i; } // i from 0
constexpr bool IsDest(PileId p) { return p >= DestPile(0) && p < FilaPile(0); }
constexpr bool IsFila(PileId p) { return p >= FilaPile(0) && p < AppoggPile(0); }
constexpr bool IsAppogg(PileId p) { return p >= AppoggPile(0) && p < kPileCount; }
PileKind KindOfPile(PileId p);
// 0-based index of the pile among the piles of its kind (0 for the three special piles).
int IndexInKind(PileId p);

// Where a card lies, in the coding the rules use: -99 stock, -98 waste, -97 second waste,
// -(j + 1) foundation j, n tableau pile n (1-based), -(21 + i) reserve i, 0 nowhere.
using Location = int;
inline constexpr Location kInStock = -99;
inline constexpr Location kInWaste = -98;
inline constexpr Location kInSecondWaste = -97;
inline constexpr Location kNowhere = 0;
constexpr bool FromTableau(Location l) { return l >= 1 && l <= 40; }
constexpr bool FromFoundation(Location l) { return l >= -16 && l <= -1; }
constexpr bool FromReserve(Location l) { return l >= -41 && l <= -21; }
constexpr bool FromStockGroup(Location l) { return l >= -99 && l <= -97; }
Location LocationOfPile(PileId p);
std::optional<PileId> PileOfLocation(Location l);

// "Mazzo", "Mazzo_Vis", "Mazzo_Waste", "Dest01", "Fila07", "Appogg12".
std::string PileName(PileId p);
// Accepts one or two digits after the prefix ("Fila7" and "Fila07"); "Waste" names the second
// waste. Unknown names and numbers out of range give nothing.
std::optional<PileId> PileByName(std::string_view name);
// The kind lookup by name prefix, in the order the rules test it.
PileKind PileKindOfName(std::string_view name);

using Pile = std::vector<std::uint8_t>;

// Piles plus the card table, with the snapshot used for trial moves.
class Table {
public:
    Table();

    const Pile& pile(PileId p) const { return piles_[p]; }
    int size(PileId p) const { return static_cast<int>(piles_[p].size()); }
    bool empty(PileId p) const { return piles_[p].empty(); }
    // Top entry (may be a placeholder), 0 for an empty pile.
    CardCode top(PileId p) const { return piles_[p].empty() ? 0 : piles_[p].back(); }
    CardCode at(PileId p, int position) const { return piles_[p][position]; }
    // Number of real cards (placeholders not counted).
    int cardCount(PileId p) const;

    // The pile a card lies in, or nothing.
    std::optional<PileId> pileOf(CardCode code) const;
    // Position of a card inside its pile, -1 when nowhere.
    int positionOf(CardCode code) const;
    Location location(CardCode code) const;

    void push(PileId p, CardCode code);
    void push(PileId p, CardCode code, char face);
    void insert(PileId p, int position, CardCode code);
    void erase(PileId p, int position);
    void set(PileId p, int position, CardCode code);
    // Removes and returns the top n entries, bottom first.
    std::vector<CardCode> takeTop(PileId p, int n);
    void clear(PileId p);
    void clearAll();
    void assign(PileId p, const std::vector<CardCode>& codes);

    CardTable& cards() { return cards_; }
    const CardTable& cards() const { return cards_; }
    bool isFaceDown(CardCode code) const { return cards_.isFaceDown(code); }
    void setFace(CardCode code, char flag) { cards_.setFace(code, flag); }

    void saveSnapshot();
    void restoreSnapshot();

    // Debug self-check: every card in the index lies where the index says, and no card lies
    // twice. Returns an empty text when sound, else what is wrong.
    std::string selfCheck() const;

    bool operator==(const Table& other) const {
        return piles_ == other.piles_ && cards_ == other.cards_;
    }

private:
    void index(PileId p);
    void unindex(CardCode code);

    std::array<Pile, kPileCount> piles_;
    std::array<Pile, kPileCount> snapshot_;
    // Pile of each card code (1..212), -1 when nowhere.
    std::array<std::int8_t, kLastCard + 1> where_{};
    CardTable cards_;
};

// The operations of the table's text form.

// Three-digit codes, bottom first.
std::string PileString(const Table& table, PileId p);
// Sets face flags of the cards of a pile: mode >= 1 the top mode cards; -1 alternate starting
// face up at the bottom; -2 alternate starting face down; -3 bottom up, the rest down.
void TurnPile(Table& table, PileId p, int mode, char flag);
// Finds a code in a pile. Action 0 tests, 1 removes, 2 replaces by a placeholder, 3 removes it
// and a placeholder just below it.
bool FindInPile(Table& table, PileId p, CardCode code, int action);
// 75 lines of 4-character entries (code and face flag; "0000" for a placeholder).
std::vector<std::string> TableToLines(const Table& table);
// Rebuilds one pile from its line; writes the face flags into the card table. Returns false
// (and leaves the pile empty) when the line is not made of 4-character card entries.
bool LineToPile(Table& table, PileId p, std::string_view line);
bool LinesToTable(Table& table, const std::vector<std::string>& lines);

}  // namespace cardvale
