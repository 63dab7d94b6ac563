// The advice and confirmation boxes: their controls, the check box that turns a box off for
// good, and the answer of a confirmation.

#include "ui/advice_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "core/context.h"
#include "core/preferences.h"
#include "platform/settings_file.h"
#include "util/test_files.h"

namespace cardvale {
namespace {

// Watches for the next modal dialog while it lives and hands it to act, which must close it.
class DialogWatcher {
  public:
    explicit DialogWatcher(std::function<void(QDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            seen_ = true;
            poll_.stop();
            act_(*dialog);
        });
        poll_.start(10);
    }
    bool seen() const { return seen_; }

  private:
    std::function<void(QDialog&)> act_;
    QTimer poll_;
    bool seen_ = false;
};

QPushButton* Button(QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
}

class AdviceBoxTest : public ::testing::Test {
  protected:
    AdviceBoxTest() { ctx.paths.dataDir = folder.path(); }
    std::string stored(std::string_view section, std::string_view key) const {
        return ReadIni(folder / "Cfg.dat", section, key, "(none)");
    }

    testing::TempFolder folder;
    Context ctx;
};

TEST_F(AdviceBoxTest, TickingTheCheckBoxTurnsTheAdviceOffForGood) {
    QString title, checkText, message;
    const DialogWatcher seen([&](QDialog& dialog) {
        title = dialog.windowTitle();
        message = dialog.findChild<QLabel*>("lblMessage")->text();
        auto* box = dialog.findChild<QCheckBox*>(kAdviceCheckBoxName);
        checkText = box->text();
        dialog.grab().save(QStringLiteral(CARDVALE_SCREENSHOT_DIR "/advice_card_size.png"));
        EXPECT_EQ(Button(dialog, kAdviceCancelName), nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(Button(dialog, kAdviceOkName), Qt::LeftButton);
    });
    ShowAdvice(nullptr, ctx, "Large cards.\rUse a predefined set.", "Msg_Cards_Large",
               kAdvicePageScreenSize);
    EXPECT_TRUE(seen.seen());
    EXPECT_EQ(title, "Information");
    EXPECT_EQ(checkText, "&Don't show this message box again");
    EXPECT_EQ(message, "Large cards.\nUse a predefined set.");
    EXPECT_EQ(stored("Show_Messages", "Msg_Cards_Large"), "N");

    const DialogWatcher again([](QDialog& dialog) { dialog.reject(); });
    ShowAdvice(nullptr, ctx, "Large cards.", "msg_cards_large", kAdvicePageScreenSize);
    QTest::qWait(100);
    EXPECT_FALSE(again.seen()) << "a key that holds N keeps the box away";
}

TEST_F(AdviceBoxTest, AnUntickedBoxIsShownAgain) {
    for (int i = 0; i < 2; ++i) {
        const DialogWatcher seen([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        ShowAdvice(nullptr, ctx, "Extra large cards.", "Msg_Extra_Large_Cards", kAdvicePageColours);
        EXPECT_TRUE(seen.seen()) << i;
    }
    EXPECT_EQ(stored("Show_Messages", "Msg_Extra_Large_Cards"), "(none)");
}

TEST_F(AdviceBoxTest, AConfirmationWithoutCancelHasOkAloneInTheMiddle) {
    const DialogWatcher seen([](QDialog& dialog) {
        EXPECT_EQ(Button(dialog, kAdviceCancelName), nullptr);
        QPushButton* ok = Button(dialog, kAdviceOkName);
        ASSERT_NE(ok, nullptr);
        const int okCentre = ok->mapTo(&dialog, ok->rect().center()).x();
        EXPECT_NEAR(okCentre, dialog.width() / 2, 3);
        dialog.grab().save(QStringLiteral(CARDVALE_SCREENSHOT_DIR "/advice_full_screen.png"));
        QTest::mouseClick(dialog.findChild<QCheckBox*>(kAdviceCheckBoxName), Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_TRUE(AskConfirmation(nullptr, ctx, "Press F11 to leave the full screen.",
                                "Full_Screen_Help", false));
    EXPECT_TRUE(seen.seen());
    EXPECT_EQ(stored("Show_Confirmations", "Full_Screen_Help"), "N");

    const DialogWatcher again([](QDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(AskConfirmation(nullptr, ctx, "Press F11.", "Full_Screen_Help", false));
    QTest::qWait(100);
    EXPECT_FALSE(again.seen());
}

TEST_F(AdviceBoxTest, AConfirmationAnswersWhetherOkWasPressed) {
    struct Case {
        const char* button;
        bool tick;
        bool expected;
    };
    for (const Case c : {Case{kAdviceCancelName, false, false}, Case{kAdviceOkName, false, true},
                         Case{kAdviceCancelName, true, false}}) {
        const DialogWatcher seen([&](QDialog& dialog) {
            if (c.tick)
                QTest::mouseClick(dialog.findChild<QCheckBox*>(kAdviceCheckBoxName),
                                  Qt::LeftButton);
            QTest::mouseClick(Button(dialog, c.button), Qt::LeftButton);
        });
        EXPECT_EQ(AskConfirmation(nullptr, ctx, "Save the deck in the data folder?",
                                  "Dir_Save_Custom_Decks", true),
                  c.expected)
            << c.button;
        EXPECT_TRUE(seen.seen());
    }
    // Cancel with the box ticked still turns the question off; from then on it answers yes.
    EXPECT_EQ(stored("Show_Confirmations", "Dir_Save_Custom_Decks"), "N");
    EXPECT_TRUE(AskConfirmation(nullptr, ctx, "Save?", "Dir_Save_Custom_Decks", true));
}

}  // namespace
}  // namespace cardvale
