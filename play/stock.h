#pragma once
// The stock: turning cards to the waste, dealing rows to the piles, and the redeals once it is
// empty. Every action is a MoveCard destination, so each deal or redeal is one undo step.

#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace cardvale {

// Whether a MoveCard destination name is one of the stock actions.
bool IsStockAction(std::string_view destination);
// Carries out a stock action for MoveCard; false when it is not allowed or moves nothing.
bool RunStockAction(Context& ctx, std::string_view destination);

// A press of the left button on the stock. A press that would redeal only presses the stock;
// the redeal waits for StockRelease.
void StockClick(Context& ctx);
// The release of a pressed stock: the redeal.
void StockRelease(Context& ctx);
// The pointer left the pressed stock: no redeal.
void StockCancel(Context& ctx);

// Whether a redeal is allowed now (the stock empty, passes left, and something to redeal).
bool RedealAllowed(const Context& ctx);

// The fixed reordering of a gathered stock, bottom first.
std::vector<CardCode> Remix(const std::vector<CardCode>& stock);
// Fills empty tableau piles from the last non-empty piles; false when there is no gap.
bool FillGaps(Context& ctx);
// Shifts the tableau piles towards the first so that the empty ones come last.
void CloseGaps(Context& ctx);

// The status text of the stock and the redeal count ("1/2", "Unlimited", "none"), with
// longForm the texts that name the redeals.
std::string StockStatusText(const Context& ctx);
std::string RedealCountText(const Context& ctx, bool longForm);

}  // namespace cardvale
