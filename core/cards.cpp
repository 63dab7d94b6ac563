#include "core/cards.h"

#include <cctype>
#include <cstdio>

namespace cardvale {

std::string CodeText(CardCode code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", code < 0 ? 0 : code % 1000);
    return buffer;
}

std::string CardName(CardCode code) {
    if (IsJoker(code)) return "JOKER";
    if (!IsRealCard(code)) return "";
    static const char* const kSuitNames[] = {"CUORI", "QUADR", "FIORI", "PICCH"};
    static const char* const kRankNames[] = {"",   "A",  "02", "03", "04", "05", "06",
                                             "07", "08", "09", "10", "J",  "Q",  "K"};
    return std::string(kSuitNames[SuitOf(code)]) + "_" + kRankNames[RankOf(code)];
}

std::string ShortName(CardCode code) {
    if (code == kPlaceholder) return "--";
    if (IsJoker(code)) return "JK";
    if (!IsRealCard(code)) return "??";
    static const char kRanks[] = "?A23456789TJQK";
    static const char kSuits[] = "HDCS";
    return {kRanks[RankOf(code)], kSuits[SuitOf(code)]};
}

CardCode ParseShortName(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return -1;
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "JK") return kFirstJoker;
    int rank = -1;
    std::string_view rankText(upper.data(), upper.size() - 1);
    static const std::string_view kRanks = "A23456789TJQK";
    if (rankText == "10") {
        rank = 10;
    } else if (rankText.size() == 1 && kRanks.find(rankText[0]) != std::string_view::npos) {
        rank = static_cast<int>(kRanks.find(rankText[0])) + 1;
    }
    static const std::string_view kSuits = "HDCS";
    const auto suit = kSuits.find(upper.back());
    if (rank < 0 || suit == std::string_view::npos) return -1;
    return MakeCard(1, static_cast<int>(suit), rank);
}

std::string CardTable::entry(CardCode code) const {
    std::string name = CardName(code);
    name.resize(15, ' ');
    const char suitDigit = IsJoker(code) ? '4' : static_cast<char>('1' + SuitOf(code));
    return name + suitDigit + CodeText(code) + face(code);
}

}  // namespace cardvale
