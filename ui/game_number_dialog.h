#pragma once
// "Select a game number": a variant dealt with a chosen game number, typed in or picked from
// the log of played games or from the deals never won.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "records/recent_lists.h"
#include "rules/catalogue.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace cardvale {

class GameNumberDialog : public QDialog {
    Q_OBJECT

  public:
    // showLog opens the log window and is given this window to hide; empty disables "L&og...".
    GameNumberDialog(Context& ctx, std::function<void(QWidget* hide)> showLog,
                     QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QComboBox* numberBox() const { return number_; }
    QComboBox* gameBox() const { return game_; }
    QTreeWidget* previousList() const { return previous_; }
    QComboBox* lostGameBox() const { return lostGame_; }
    QTreeWidget* lostList() const { return lost_; }
    QPushButton* playButton() const { return play_; }

    // "Play &this game": checks the number, then ends the game in progress and deals the chosen
    // one. False when it stayed (a message told why, or the player kept the game).
    bool playThisGame();

  private:
    void fillSelectPage();
    void fillPreviousPage();
    void fillLostPage();
    // The page's variant and number; nothing (after a message) when they are not usable.
    std::optional<std::pair<int, std::string>> chosenDeal();

    Context& ctx_;
    std::function<void(QWidget*)> showLog_;
    std::vector<std::pair<std::string, int>> games_;
    QTabWidget* pages_ = nullptr;
    QComboBox* number_ = nullptr;
    QComboBox* game_ = nullptr;
    QTreeWidget* previous_ = nullptr;
    QComboBox* lostGame_ = nullptr;
    QTreeWidget* lost_ = nullptr;
    QPushButton* play_ = nullptr;
};

// Shows the window modally.
void SelectGameNumber(QWidget* parent, Context& ctx,
                      std::function<void(QWidget* hide)> showLog = {});

}  // namespace cardvale
