#pragma once
// The advice and confirmation boxes titled "Information" with the check box "&Don't show this
// message box again". A ticked box writes "N" to the key in "Show_Messages" (advice) or
// "Show_Confirmations" (confirmation), and a key that holds "N" keeps the box from showing.

#include <QString>
#include <string_view>

class QWidget;

namespace cardvale {

struct Context;

// Object names of the dialog's controls, for the window's tests and style sheets.
inline constexpr const char* kAdviceCheckBoxName = "chkDontShow";
inline constexpr const char* kAdviceOkName = "btnOK";
inline constexpr const char* kAdviceCancelName = "btnCancel";

// Picture pages of the advice box.
inline constexpr int kAdvicePageColours = 0;
inline constexpr int kAdvicePageScreenSize = 1;

// Shows the advice unless the player turned it off.
void ShowAdvice(QWidget* parent, const Context& ctx, const QString& text, std::string_view key,
                int page = kAdvicePageColours);
// True when OK was pressed, or at once when the player turned the box off. Without cancel the
// box has a centred OK alone.
bool AskConfirmation(QWidget* parent, const Context& ctx, const QString& text, std::string_view key,
                     bool withCancel);

}  // namespace cardvale
