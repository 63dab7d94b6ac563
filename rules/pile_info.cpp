#include "rules/pile_info.h"

#include "play/pointer.h"
#include "play/stock.h"
#include "rules/rule_sentence.h"
#include "rules/rules_text.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr const char* kTopCardAvailable =
    "The top card is available for play to the foundations or to the tableau";

// Tableau layouts that keep the empty places of a row as placeholders.
constexpr int kRowStyleA = 8;
constexpr int kRowStyleB = 12;

bool GameInProgress(const Context& ctx) {
    return ctx.slots.flag(flag::GameInProgress);
}

// The pile's letter in the keys of "solr.dat".
char TextLetter(PileId pile) {
    switch (KindOfPile(pile)) {
        case StockKind:
            return 'S';
        case WasteKind:
        case SecondWasteKind:
            return 'W';
        case FoundationKind:
            return 'F';
        case TableauKind:
            return 'T';
        case ReserveKind:
            return 'R';
        default:
            return ' ';
    }
}

// The 1-based number of a pile among the piles of its kind; the second waste is the second
// pile of the waste letter.
int TextNumber(PileId pile) {
    if (pile == kSecondWaste) return 2;
    return IndexInKind(pile) + 1;
}

std::string TextKey(const Context& ctx, char letter, const std::string& rest) {
    const long long id = ctx.slots.readNumber(slot::CurrentGame, 4, -1);
    return ZeroPadInt(id, 4) + letter + rest;
}

std::string CardText(int cards) {
    return cards == 1 ? "1 card" : std::to_string(cards) + " cards";
}

int CountedCards(const Context& ctx, PileId pile) {
    const int style = ctx.param(param::TableauStyle);
    if (IsFila(pile) && (style == kRowStyleA || style == kRowStyleB))
        return ctx.table.cardCount(pile);
    return ctx.table.size(pile);
}

// What a click on the stock would do.
std::string StockRule(const Context& ctx) {
    const int passes = ctx.param(param::StockPasses);
    if (ctx.table.empty(kStock)) {
        const bool redeal = passes == -1 || ctx.state(gs::PassCounter) < passes;
        return redeal ? "Click to redeal" : "";
    }
    if (ctx.param(param::StockToWaste) == 1) {
        const int n = ctx.param(param::CardsDealt);
        if (n == 1) return "Click to turn up one card at a time to the waste";
        if (n >= 2)
            return "Click to turn up " + std::to_string(n) + " cards at a time to the waste";
        return "";
    }
    if (ctx.param(param::TableauRowDeal) > 0)
        return "Click to deal a new row of cards to the tableau";
    if (ctx.param(param::ReserveRowDeal) > 0)
        return "Click to deal a new row of cards to the reserve";
    return "";
}

// Label, number of piles and rule text as the engine words them.
void DescribePile(const Context& ctx, PileId pile, PileInfo& info) {
    switch (KindOfPile(pile)) {
        case StockKind:
            info.label = "Stock";
            info.pileCount = "1";
            info.rule = StockRule(ctx);
            break;
        case WasteKind:
            info.label = "Waste";
            info.pileCount = "1";
            info.rule = kTopCardAvailable;
            break;
        case SecondWasteKind:
            info.label = "Waste";
            info.pileCount = "1";
            break;
        case FoundationKind: {
            const int i = IndexInKind(pile);
            info.label = "Foundation";
            info.pileCount = std::to_string(ctx.param(param::Foundations));
            info.rule = RuleSentence(ctx.param(param::FoundationMethod + i),
                                     ctx.param(param::FoundationDirection + i),
                                     ctx.param(param::DescribeFoundationMethod));
            break;
        }
        case TableauKind: {
            const int i = IndexInKind(pile);
            info.label = "Tableau";
            info.pileCount = std::to_string(ctx.param(param::Tableaus));
            info.rule = RuleSentence(ctx.param(param::TableauMethod + i),
                                     ctx.param(param::TableauDirection + i),
                                     ctx.param(param::DescribeTableauMethod));
            break;
        }
        case ReserveKind:
            info.label = "Reserve";
            info.pileCount = std::to_string(ctx.param(param::Reserves));
            info.rule = kTopCardAvailable;
            break;
        default:
            break;
    }
}

// The variant's own texts: a rule for this pile or for every pile of its kind, and a label with
// a number of piles ("Discard pile,1").
void ApplyVariantTexts(const Context& ctx, PileId pile, PileInfo& info) {
    const char letter = TextLetter(pile);
    const std::string own =
        RulesText(ctx.game, TextKey(ctx, letter, ZeroPadInt(TextNumber(pile), 3)));
    const std::string shared = own.empty() ? RulesText(ctx.game, TextKey(ctx, letter, "000")) : own;
    if (!shared.empty()) info.rule = shared;
    const int labelNumber = pile == kSecondWaste ? 2 : 1;
    const std::string label =
        RulesText(ctx.game, TextKey(ctx, letter, "D" + ZeroPadInt(labelNumber, 2)));
    if (label.empty()) return;
    const auto comma = label.find(',');
    info.label = label.substr(0, comma);
    if (comma != std::string::npos) info.pileCount = label.substr(comma + 1);
}

PileId FirstPileOfKind(PileKind kind) {
    switch (kind) {
        case StockKind:
            return kStock;
        case WasteKind:
            return kWaste;
        case SecondWasteKind:
            return kSecondWaste;
        case FoundationKind:
            return DestPile(0);
        case TableauKind:
            return FilaPile(0);
        case ReserveKind:
            return AppoggPile(0);
        default:
            return -1;
    }
}

}  // namespace

PileInfo PileInfoOf(const Context& ctx, PileId pile) {
    PileInfo info;
    if (!GameInProgress(ctx)) return info;
    info.redeals = RedealCountText(ctx, false);
    info.redealsLong = RedealCountText(ctx, true);
    if (pile < 0 || pile >= kPileCount) return info;
    info.pile = pile;
    info.cards = CountedCards(ctx, pile);
    info.cardText = CardText(info.cards);
    DescribePile(ctx, pile, info);
    ApplyVariantTexts(ctx, pile, info);
    return info;
}

PileInfo PileInfoAt(const Context& ctx, int x, int y) {
    if (!GameInProgress(ctx)) return {};
    return PileInfoOf(ctx, HitTest(ctx, x, y).pile);
}

bool PanelWorthShowing(const PileInfo& info) {
    return info.hasPile() && (info.cards > 0 || info.isStock());
}

std::string PanelTitle(const PileInfo& info) {
    return info.label + " (" + info.pileCount + ")";
}

std::string PileLabel(const Context& ctx, const std::string& pileName, int number) {
    const PileId pile = FirstPileOfKind(PileKindOfName(pileName));
    if (pile < 0) return "";
    PileInfo info;
    DescribePile(ctx, pile, info);
    const std::string own =
        RulesText(ctx.game, TextKey(ctx, TextLetter(pile), "D" + ZeroPadInt(number, 2)));
    if (!own.empty()) info.label = own.substr(0, own.find(','));
    // The displays that use these labels leave little room, the less the narrower the cards.
    constexpr int kNarrowCard = 70;
    if (info.label == "Foundation") return "Found.";
    if (ctx.geometry.cardWidth <= kNarrowCard) {
        if (info.label == "Tableau") return "Tabl.";
        if (info.label == "Reserve") return "Res.";
    }
    return info.label;
}

}  // namespace cardvale
