#pragma once
// A running program state over the shipped catalogue and picture library with a scratch data
// folder, a host that passes the records' notices to the selection windows, and helpers to
// answer the message boxes the windows open.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/context.h"
#include "core/game_flow.h"
#include "platform/settings_file.h"
#include "tests/shipped_catalogue.h"
#include "tests/util/test_files.h"
#include "ui/browser_icons.h"
#include "ui/game_browser.h"

namespace cardvale::testing {

// What the window's host does with the notices of the records: the marks follow a recorded
// game. Questions are answered Yes unless the test queued another answer.
class SelectionHost : public Host {
  public:
    explicit SelectionHost(Context& ctx) : ctx_(ctx) {}
    void showInfo(std::string_view text) override { messages.emplace_back(text); }
    Answer ask(std::string_view text, bool) override {
        questions.emplace_back(text);
        return answer;
    }
    void gameRecorded(int gameId, bool) override { RefreshWonLostMark(ctx_, gameId); }
    void dealRemembered(int) override { RefreshRecentGames(); }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    Answer answer = Answer::Yes;

  private:
    Context& ctx_;
};

class BrowserTest : public ::testing::Test {
  protected:
    BrowserTest() : host_(ctx_) {
        ctx_.catalogue = &ShippedCatalogue();
        ctx_.paths.programDir = CARDVALE_PROGRAM_DIR;
        ctx_.paths.dataDir = folder_.path();
        ctx_.host = &host_;
        ctx_.metrics.screenWidth = 1280;
        ctx_.slots.write(slot::PlayerName, 30, "Ann");
        ctx_.random.seed(17);
        WriteIni(settings(), "Users", "User001", "Ann");
        WriteIni(settings(), "Users", "User002", "Bob");
    }

    std::filesystem::path settings() const { return folder_ / "Cfg.dat"; }
    int currentGame() const {
        return static_cast<int>(ctx_.slots.readNumber(slot::CurrentGame, 4, -1));
    }
    const ResourceLibrary* library() const { return SelectionLibrary(ctx_.paths.programDir); }

    // Deals a variant and wins it, as the end of a game records it.
    void winGame(int gameId) {
        ASSERT_TRUE(SwitchGame(ctx_, gameId, NameById(*ctx_.catalogue, {}, gameId), "Ann",
                               kDealNewNumber, false));
        ctx_.slots.setFlag(flag::GameFinished, true);
        ASSERT_TRUE(EndGame(ctx_));
    }

    TempFolder folder_;
    Context ctx_;
    SelectionHost host_;
};

// Clicks a tree item in the middle of its row, as the player would.
inline void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item, bool twice = false) {
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    if (twice) {
        // A real double click: press and release, then the second press comes as a double click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
}

// The first item whose text is text; null when none.
inline QTreeWidgetItem* ItemNamed(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Acts on the next modal window once it shows (a message box opened by a click), so the test
// can read and close it. It keeps looking for two seconds, and never past its own scope.
class WhenModalShows {
  public:
    explicit WhenModalShows(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                timer_.stop();
                done_ = true;
                act_(modal);
            } else if (++ticks_ > 200) {
                timer_.stop();
            }
        });
        timer_.start(10);
    }
    bool done() const { return done_; }

  private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    int ticks_ = 0;
    bool done_ = false;
};

// The text of a message box, or empty.
inline QString MessageOf(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->text() : QString();
}

// Closes a message box with the given button (or its default one).
inline void Press(QWidget* modal, QMessageBox::StandardButton button = QMessageBox::NoButton) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        return;
    }
    QAbstractButton* b = box->button(button);
    if (button == QMessageBox::NoButton) b = box->defaultButton();
    if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The picture an item shows as its icon.
inline QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

inline QImage Picture(const ResourceLibrary* library, std::string_view name) {
    return LibraryPicture(library, name).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace cardvale::testing
