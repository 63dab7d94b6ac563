#include "core/piles.h"

#include <algorithm>
#include <cassert>

namespace cardvale {

PileKind KindOfPile(PileId p) {
    if (p == kStock) return StockKind;
    if (p == kWaste) return WasteKind;
    if (p == kSecondWaste) return SecondWasteKind;
    if (IsDest(p)) return FoundationKind;
    if (IsFila(p)) return TableauKind;
    if (IsAppogg(p)) return ReserveKind;
    return UnknownKind;
}

int IndexInKind(PileId p) {
    if (IsDest(p)) return p - DestPile(0);
    if (IsFila(p)) return p - FilaPile(0);
    if (IsAppogg(p)) return p - AppoggPile(0);
    return 0;
}

Location LocationOfPile(PileId p) {
    switch (KindOfPile(p)) {
        case StockKind: return kInStock;
        case WasteKind: return kInWaste;
        case SecondWasteKind: return kInSecondWaste;
        case FoundationKind: return -(IndexInKind(p) + 1);
        case TableauKind: return IndexInKind(p) + 1;
        case ReserveKind: return -(21 + IndexInKind(p));
        default: return kNowhere;
    }
}

std::optional<PileId> PileOfLocation(Location l) {
    if (l == kInStock) return kStock;
    if (l == kInWaste) return kWaste;
    if (l == kInSecondWaste) return kSecondWaste;
    if (l >= 1 && l <= kTableaus) return FilaPile(l - 1);
    if (l >= -kFoundations && l <= -1) return DestPile(-l - 1);
    if (l <= -21 && l >= -(20 + kReserves)) return AppoggPile(-l - 21);
    return std::nullopt;
}

std::string PileName(PileId p) {
    auto numbered = [](const char* prefix, int n) {
        std::string text = prefix;
        if (n < 10) text += '0';
        return text + std::to_string(n);
    };
    switch (KindOfPile(p)) {
        case StockKind: return "Mazzo";
        case WasteKind: return "Mazzo_Vis";
        case SecondWasteKind: return "Mazzo_Waste";
        case FoundationKind: return numbered("Dest", IndexInKind(p) + 1);
        case TableauKind: return numbered("Fila", IndexInKind(p) + 1);
        case ReserveKind: return numbered("Appogg", IndexInKind(p) + 1);
        default: return "";
    }
}

PileKind PileKindOfName(std::string_view name) {
    auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
    if (starts("Fila")) return TableauKind;
    if (starts("Dest")) return FoundationKind;
    if (starts("Appogg")) return ReserveKind;
    if (starts("Mazzo_Vis")) return WasteKind;
    if (starts("Mazzo_Waste")) return SecondWasteKind;
    if (starts("Mazzo")) return StockKind;
    if (starts("Waste")) return SecondWasteKind;
    return UnknownKind;
}

std::optional<PileId> PileByName(std::string_view name) {
    auto number = [](std::string_view digits) -> int {
        if (digits.empty() || digits.size() > 2) return -1;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    if (name == "Mazzo") return kStock;
    if (name == "Mazzo_Vis") return kWaste;
    if (name == "Mazzo_Waste" || name == "Waste") return kSecondWaste;
    switch (PileKindOfName(name)) {
        case TableauKind: {
            const int n = number(name.substr(4));
            if (n >= 1 && n <= kTableaus) return FilaPile(n - 1);
            break;
        }
        case FoundationKind: {
            const int n = number(name.substr(4));
            if (n >= 1 && n <= kFoundations) return DestPile(n - 1);
            break;
        }
        case ReserveKind: {
            const int n = number(name.substr(6));
            if (n >= 1 && n <= kReserves) return AppoggPile(n - 1);
            break;
        }
        default: break;
    }
    return std::nullopt;
}

Table::Table() { where_.fill(-1); }

int Table::cardCount(PileId p) const {
    return static_cast<int>(std::count_if(piles_[p].begin(), piles_[p].end(),
                                          [](std::uint8_t c) { return c != kPlaceholder; }));
}

std::optional<PileId> Table::pileOf(CardCode code) const {
    if (!IsRealCard(code) || where_[code] < 0) return std::nullopt;
    return where_[code];
}

int Table::positionOf(CardCode code) const {
    const auto p = pileOf(code);
    if (!p) return -1;
    const Pile& pile = piles_[*p];
    const auto it = std::find(pile.begin(), pile.end(), static_cast<std::uint8_t>(code));
    return it == pile.end() ? -1 : static_cast<int>(it - pile.begin());
}

Location Table::location(CardCode code) const {
    const auto p = pileOf(code);
    return p ? LocationOfPile(*p) : kNowhere;
}

void Table::push(PileId p, CardCode code) {
    piles_[p].push_back(static_cast<std::uint8_t>(code));
    if (IsRealCard(code)) where_[code] = static_cast<std::int8_t>(p);
}

void Table::push(PileId p, CardCode code, char face) {
    push(p, code);
    cards_.setFace(code, face);
}

void Table::insert(PileId p, int position, CardCode code) {
    piles_[p].insert(piles_[p].begin() + position, static_cast<std::uint8_t>(code));
    if (IsRealCard(code)) where_[code] = static_cast<std::int8_t>(p);
}

void Table::erase(PileId p, int position) {
    unindex(piles_[p][position]);
    piles_[p].erase(piles_[p].begin() + position);
}

void Table::set(PileId p, int position, CardCode code) {
    unindex(piles_[p][position]);
    piles_[p][position] = static_cast<std::uint8_t>(code);
    if (IsRealCard(code)) where_[code] = static_cast<std::int8_t>(p);
}

std::vector<CardCode> Table::takeTop(PileId p, int n) {
    Pile& pile = piles_[p];
    n = std::clamp(n, 0, static_cast<int>(pile.size()));
    std::vector<CardCode> taken(pile.end() - n, pile.end());
    for (CardCode c : taken) unindex(c);
    pile.resize(pile.size() - n);
    return taken;
}

void Table::clear(PileId p) {
    for (CardCode c : piles_[p]) unindex(c);
    piles_[p].clear();
}

void Table::clearAll() {
    for (Pile& pile : piles_) pile.clear();
    where_.fill(-1);
}

void Table::assign(PileId p, const std::vector<CardCode>& codes) {
    clear(p);
    piles_[p].reserve(codes.size());
    for (CardCode c : codes) push(p, c);
}

void Table::saveSnapshot() { snapshot_ = piles_; }

void Table::restoreSnapshot() {
    piles_ = snapshot_;
    where_.fill(-1);
    for (PileId p = 0; p < kPileCount; ++p) index(p);
}

void Table::index(PileId p) {
    for (CardCode c : piles_[p])
        if (IsRealCard(c)) where_[c] = static_cast<std::int8_t>(p);
}

void Table::unindex(CardCode code) {
    if (IsRealCard(code)) where_[code] = -1;
}

std::string Table::selfCheck() const {
    std::array<int, kLastCard + 1> seen{};
    for (PileId p = 0; p < kPileCount; ++p) {
        for (CardCode c : piles_[p]) {
            if (c == kPlaceholder) continue;
            if (!IsRealCard(c)) return "pile " + PileName(p) + " holds code " + std::to_string(c);
            if (++seen[c] > 1) return "card " + CodeText(c) + " lies twice";
            if (where_[c] != p) return "card " + CodeText(c) + " is not indexed at " + PileName(p);
        }
    }
    for (CardCode c = 1; c <= kLastCard; ++c)
        if (where_[c] >= 0 && seen[c] == 0) return "card " + CodeText(c) + " indexed but absent";
    return "";
}

std::string PileString(const Table& table, PileId p) {
    std::string text;
    text.reserve(table.pile(p).size() * 3);
    for (CardCode c : table.pile(p)) text += CodeText(c);
    return text;
}

void TurnPile(Table& table, PileId p, int mode, char flag) {
    const Pile& pile = table.pile(p);
    const int n = static_cast<int>(pile.size());
    if (mode >= 1) {
        for (int k = std::max(0, n - mode); k < n; ++k) table.setFace(pile[k], flag);
    } else if (mode == -1 || mode == -2) {
        for (int k = 0; k < n; ++k) {
            const bool up = (k % 2 == 0) == (mode == -1);
            table.setFace(pile[k], up ? '1' : '0');
        }
    } else if (mode == -3) {
        for (int k = 0; k < n; ++k) table.setFace(pile[k], k == 0 ? '1' : '0');
    }
}

bool FindInPile(Table& table, PileId p, CardCode code, int action) {
    const Pile& pile = table.pile(p);
    const auto it = std::find(pile.begin(), pile.end(), static_cast<std::uint8_t>(code));
    if (it == pile.end()) return false;
    const int position = static_cast<int>(it - pile.begin());
    switch (action) {
        case 1: table.erase(p, position); break;
        case 2: table.set(p, position, kPlaceholder); break;
        case 3:
            table.erase(p, position);
            if (position > 0 && table.at(p, position - 1) == kPlaceholder) table.erase(p, position - 1);
            break;
        default: break;
    }
    return true;
}

std::vector<std::string> TableToLines(const Table& table) {
    std::vector<std::string> lines(kPileCount);
    for (PileId p = 0; p < kPileCount; ++p) {
        std::string& line = lines[p];
        line.reserve(table.pile(p).size() * 4);
        for (CardCode c : table.pile(p)) {
            if (c == kPlaceholder) {
                line += "0000";
            } else {
                line += CodeText(c);
                line += table.cards().face(c);
            }
        }
    }
    return lines;
}

bool LineToPile(Table& table, PileId p, std::string_view line) {
    table.clear(p);
    if (line.size() % 4 != 0) return false;
    for (std::size_t k = 0; k < line.size(); k += 4) {
        int code = 0;
        for (std::size_t d = k; d < k + 3; ++d) {
            if (line[d] < '0' || line[d] > '9') {
                table.clear(p);
                return false;
            }
            code = code * 10 + (line[d] - '0');
        }
        const char face = line[k + 3];
        if (code > kLastCard || (code != 0 && face != '0' && face != '1')) {
            table.clear(p);
            return false;
        }
        if (code == kPlaceholder) {
            table.push(p, kPlaceholder);
        } else {
            table.push(p, code, face);
        }
    }
    return true;
}

bool LinesToTable(Table& table, const std::vector<std::string>& lines) {
    if (lines.size() != kPileCount) return false;
    table.clearAll();
    for (PileId p = 0; p < kPileCount; ++p)
        if (!LineToPile(table, p, lines[p])) return false;
    return table.selfCheck().empty();
}

}  // namespace cardvale
