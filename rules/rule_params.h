#pragma once
// The numbered rule parameters of a variant, each with the name the catalogue sources use.
//
// This list is the only place where a parameter number is written. The engine reads a parameter
// as rules.at(param::Foundations) or rules.at(param::TableauMethod + i); the catalogue compiler
// maps the source names to numbers through ParamTable(). A block (count > 1) holds one entry
// per pile: entry i of TableauMethod is parameter TableauMethod + i.

#include <optional>
#include <span>
#include <string_view>

namespace cardvale {

// X(Name, first number, entries, source name)
#define CARDVALE_RULE_PARAMS(X)                                                    \
    X(FoundationStartMode, 1, 1, "foundation_start_mode")                          \
    X(GroupOrder, 2, 1, "group_order")                                             \
    X(TableauStyle, 3, 1, "tableau_style")                                         \
    X(FoundationStyle, 4, 1, "foundation_style")                                   \
    X(ReserveStyle, 5, 1, "reserve_style")                                         \
    X(PerPileStyle, 6, 1, "per_pile_style")                                        \
    X(StockFaceDown, 7, 1, "stock_face_down")                                      \
    X(WasteFaceDown, 8, 1, "waste_face_down")                                      \
    X(SecondWasteFaceDown, 9, 1, "second_waste_face_down")                         \
    X(StockMarker, 10, 1, "stock_marker")                                          \
    X(StockToWaste, 11, 1, "stock_to_waste")                                       \
    X(FirstCardToFoundation, 13, 1, "first_card_to_foundation")                    \
    X(PickUpRule, 14, 1, "pick_up_rule")                                           \
    X(ReservePickUp, 15, 1, "reserve_pick_up")                                     \
    X(StockPasses, 16, 1, "stock_passes")                                          \
    X(RedealType, 17, 1, "redeal_type")                                            \
    X(StockTurnCondition, 18, 1, "stock_turn_condition")                           \
    X(FoundationTakeBack, 19, 1, "foundation_take_back")                           \
    X(Autoplay, 20, 1, "autoplay")                                                 \
    X(SendOnlyToStarted, 22, 1, "send_only_to_started_foundations")                \
    X(NoUndoOrSave, 23, 1, "no_undo_or_save")                                      \
    X(CardsDealt, 24, 1, "cards_dealt")                                            \
    X(FillMode, 25, 1, "fill_mode")                                                \
    X(StartScanByPile, 26, 1, "start_scan_by_pile")                                \
    X(TableauRows, 27, 1, "tableau_rows")                                          \
    X(TableauRowPiles, 28, 1, "tableau_row_piles")                                 \
    X(GridRowLength, 30, 1, "grid_row_length")                                     \
    X(FoundationSorted, 32, 1, "foundation_sorted")                                \
    X(KingsToBottom, 33, 1, "kings_to_bottom")                                     \
    X(FoundationCapacity, 34, 1, "foundation_capacity")                            \
    X(TableauMaxLength, 35, 1, "tableau_max_length")                               \
    X(DealType, 36, 1, "deal_type")                                                \
    X(StockFirst, 37, 1, "stock_first")                                            \
    X(ClickToMove, 39, 1, "click_to_move")                                         \
    X(ScreenClass, 40, 1, "screen_class")                                          \
    X(SelectionMode, 41, 1, "selection_mode")                                      \
    X(FillWaitsFirstMove, 42, 1, "fill_waits_first_move")                          \
    X(FillFromStockAfterFirstMove, 43, 1, "fill_from_stock_after_first_move")      \
    X(AutoFaceUp, 44, 1, "auto_face_up")                                           \
    X(GridColumns, 45, 1, "grid_columns")                                          \
    X(JokersInDeck, 46, 1, "jokers_in_deck")                                       \
    X(Hints, 47, 1, "hints")                                                       \
    X(ScoreBase, 48, 1, "score_base")                                              \
    X(StrippedDeck, 49, 1, "stripped_deck")                                        \
    X(CardImageSet, 50, 1, "card_image_set")                                       \
    X(FoundationSuitSpread, 51, 1, "foundation_suit_spread")                       \
    X(MaxScore, 52, 1, "max_score")                                               \
    X(WinScore, 53, 1, "win_score")                                                \
    X(Family, 54, 1, "family")                                                     \
    X(FoundationBase, 55, 16, "foundation_base")                                   \
    X(FoundationDirection, 71, 16, "foundation_direction")                         \
    X(FoundationMethod, 87, 16, "foundation_method")                               \
    X(FoundationStart, 103, 16, "foundation_start")                                \
    X(FoundationComplete, 119, 16, "foundation_complete_at")                       \
    X(TableauEmpty, 135, 40, "tableau_empty")                                      \
    X(TableauDirection, 175, 40, "tableau_direction")                              \
    X(TableauMethod, 215, 40, "tableau_method")                                    \
    X(TableauWrap, 255, 40, "tableau_wrap")                                        \
    X(TableauRowDeal, 295, 40, "tableau_row_deal")                                 \
    X(ReserveAccepts, 335, 16, "reserve_accepts")                                  \
    X(ReserveRowDeal, 351, 16, "reserve_row_deal")                                 \
    X(SecondWasteCard, 367, 1, "second_waste_card")                                \
    X(AutoplayStockA, 368, 1, "autoplay_stock_a")                                  \
    X(AutoplayStockB, 369, 1, "autoplay_stock_b")                                  \
    X(StockArrangement, 370, 1, "stock_arrangement")                               \
    X(StockRow, 371, 1, "stock_row")                                               \
    X(FoundationArrangement, 372, 1, "foundation_arrangement")                     \
    X(FoundationRow, 373, 1, "foundation_row")                                     \
    X(TableauArrangement, 374, 1, "tableau_arrangement")                           \
    X(TableauRow, 375, 1, "tableau_row")                                           \
    X(TableauRowCount, 376, 1, "tableau_row_count")                                \
    X(ReserveArrangement, 377, 1, "reserve_arrangement")                           \
    X(ReserveRow, 378, 1, "reserve_row")                                           \
    X(SecondWasteArrangement, 379, 1, "second_waste_arrangement")                  \
    X(SecondWasteRow, 380, 1, "second_waste_row")                                  \
    X(StockGroupPiles, 381, 1, "stock_group_piles")                                \
    X(Foundations, 382, 1, "foundations")                                          \
    X(Tableaus, 383, 1, "tableaus")                                                \
    X(Reserves, 384, 1, "reserves")                                                \
    X(SecondWastePiles, 385, 1, "second_waste_piles")                              \
    X(DeckCards, 386, 1, "deck_cards")                                             \
    X(StockCards, 387, 1, "stock_cards")                                           \
    X(WasteCards, 388, 1, "waste_cards")                                           \
    X(JokerCount, 389, 1, "joker_count")                                           \
    X(TableauCards, 390, 40, "tableau_cards")                                      \
    X(TableauFace, 430, 40, "tableau_face")                                        \
    X(SecondWasteCards, 470, 1, "second_waste_cards")                              \
    X(ReserveCards, 471, 16, "reserve_cards")                                      \
    X(ReserveFace, 487, 16, "reserve_face")                                        \
    X(DescribeFoundationMethod, 503, 1, "describe_foundation_method")              \
    X(DescribeTableauMethod, 504, 1, "describe_tableau_method")                    \
    X(DiscardMethod, 505, 1, "discard_method")                                     \
    X(WizardCardsDealt, 506, 1, "wizard_cards_dealt")                              \
    X(WizardRedeals, 507, 1, "wizard_redeals")                                     \
    X(WizardTableauSpaces, 508, 1, "wizard_tableau_spaces")                        \
    X(WizardTableauDirection, 509, 1, "wizard_tableau_direction")                  \
    X(WizardTableauMethod, 510, 1, "wizard_tableau_method")                        \
    X(WizardFoundationDirection, 511, 1, "wizard_foundation_direction")            \
    X(WizardFoundationMethod, 512, 1, "wizard_foundation_method")                  \
    X(GameTime, 513, 1, "game_time")                                               \
    X(Difficulty, 514, 1, "difficulty")                                            \
    X(SkillOrChance, 515, 1, "skill_or_chance")                                    \
    X(ChanceOfWinning, 516, 1, "chance_of_winning")                                \
    X(TypicalWins, 517, 1, "typical_wins")                                         \
    X(TypicalDeals, 518, 1, "typical_deals")

namespace param {
#define CARDVALE_PARAM_ENUM(name, first, count, text) name = first,
enum : int { CARDVALE_RULE_PARAMS(CARDVALE_PARAM_ENUM) };
#undef CARDVALE_PARAM_ENUM
}  // namespace param

inline constexpr int kRuleParamCount = 519;

struct ParamInfo {
    int first;
    int count;
    std::string_view name;
};

// Every named parameter, in number order.
std::span<const ParamInfo> ParamTable();
// The parameter (or block) of a source name.
std::optional<ParamInfo> ParamByName(std::string_view name);
// The block a parameter number belongs to, or nothing for an unnamed number.
std::optional<ParamInfo> ParamByNumber(int number);

}  // namespace cardvale
