// The "Game Demo" window on real deals: Play runs the demo, Pause and Stop end it between two
// moves, Close ends it and keeps the window's place in the settings file.

#include "ui/demo_window.h"

#include <gtest/gtest.h>
#include <QTest>

#include "core/preferences.h"
#include "panel_fixture.h"
#include "play/autoplay.h"
#include "play/moves.h"
#include "table/draw/resource_images.h"
#include "util/test_files.h"

namespace cardvale {
namespace {

using testing::DealtGame;
using testing::PanelHost;

// The demo wins this deal in a dozen moves.
constexpr int kSpanishPatience = 124;
constexpr int kKlondike = 0;

class DemoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.resize(900, 700);
        main.show();
    }
    // Opens the window on a deal, the way the "Game Demo" command first shows it.
    void Open(DealtGame& game) {
        ASSERT_TRUE(game.ok);
        window = std::make_unique<DemoWindow>(game.ctx, &main);
        window->setPictures(testing::ShippedLibrary());
        host.demo = window.get();
        window->show();
    }

    QWidget main;
    PanelHost host;
    std::unique_ptr<DemoWindow> window;
};

TEST_F(DemoWindowTest, PlayRunsTheDemoUntilTheGameIsWon) {
    DealtGame game(kSpanishPatience, "1", &host, true);
    Open(game);
    EXPECT_EQ(window->windowTitle(), "Game Demo");
    EXPECT_EQ(window->moveLabel()->text(), "0");
    QTest::mouseClick(window->playButton(), Qt::LeftButton);

    EXPECT_FALSE(window->demoRunning());
    EXPECT_FALSE(game.ctx.slots.flag(flag::GameInProgress));
    EXPECT_TRUE(FinishTest(game.ctx));
    const int made = game.ctx.play.demoMoveNumber;
    EXPECT_GT(made, 3);
    // The move number counted up as the moves were made; the winning move ends the loop before
    // it is shown.
    ASSERT_GE(host.moveNumbers.size(), 3u);
    EXPECT_EQ(host.moveNumbers.front(), "0");
    for (std::size_t i = 1; i < host.moveNumbers.size(); ++i)
        EXPECT_GT(std::stoi(host.moveNumbers[i]), std::stoi(host.moveNumbers[i - 1]));
    EXPECT_LT(std::stoi(host.moveNumbers.back()), made);
    EXPECT_EQ(window->moveLabel()->text().toStdString(), host.moveNumbers.back());
    EXPECT_NE(std::find(host.descriptions.begin(), host.descriptions.end(), "Move a card"),
              host.descriptions.end());
    EXPECT_TRUE(window->playButton()->isChecked());
}

TEST_F(DemoWindowTest, PauseEndsTheLoopAfterTheMoveAndPlayGoesOnFromThere) {
    DealtGame game(kKlondike, "1", &host);
    Open(game);
    host.duringWait = [&] {
        if (game.ctx.play.demoMoveNumber >= 3 && !window->pauseButton()->isChecked())
            QTest::mouseClick(window->pauseButton(), Qt::LeftButton);
    };
    QTest::mouseClick(window->playButton(), Qt::LeftButton);
    EXPECT_FALSE(window->demoRunning());
    EXPECT_TRUE(game.ctx.slots.flag(flag::GameInProgress));
    const int paused = game.ctx.play.demoMoveNumber;
    EXPECT_GE(paused, 3);
    EXPECT_LE(paused, 4);
    EXPECT_FALSE(InDemoMode(game.ctx));
    EXPECT_TRUE(window->pauseButton()->isChecked());
    EXPECT_FALSE(window->playButton()->isChecked());
    EXPECT_FALSE(window->moveLabel()->isEnabled());
    EXPECT_FALSE(window->descriptionLabel()->isEnabled());
    testing::SaveScreenshot(window->grab().toImage(), "demo_window_paused");

    // Play again: the labels come back and the count goes on from the paused move.
    host.moveNumbers.clear();
    host.duringWait = [&] {
        if (game.ctx.play.demoMoveNumber >= paused + 2 && window->playButton()->isChecked())
            QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    };
    QTest::mouseClick(window->playButton(), Qt::LeftButton);
    ASSERT_FALSE(host.moveNumbers.empty());
    EXPECT_EQ(host.moveNumbers.front(), std::to_string(paused));
    EXPECT_GE(game.ctx.play.demoMoveNumber, paused + 2);
    EXPECT_TRUE(window->moveLabel()->isEnabled());
    EXPECT_FALSE(window->playButton()->isChecked());
    EXPECT_FALSE(window->pauseButton()->isChecked());
    EXPECT_FALSE(InDemoMode(game.ctx));
    EXPECT_TRUE(game.ctx.slots.flag(flag::GameInProgress));
}

TEST_F(DemoWindowTest, CloseEndsTheDemoAndKeepsThePlaceOfTheWindow) {
    testing::TempFolder data;
    DealtGame game(kKlondike, "1", &host);
    game.ctx.paths.dataDir = data.path();
    ASSERT_TRUE(WritePrefInt(game.ctx, "Settings", "Tutor_Demo_Form_Left", 40));
    ASSERT_TRUE(WritePrefInt(game.ctx, "Settings", "Tutor_Demo_Form_Top", 60));
    Open(game);
    EXPECT_EQ(window->pos(), QPoint(40, 60));
    window->move(123, 77);
    host.duringWait = [&] {
        if (game.ctx.play.demoMoveNumber >= 2 && window->isVisible())
            QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    };
    QTest::mouseClick(window->playButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(InDemoMode(game.ctx));
    EXPECT_EQ(game.ctx.play.demoMoveNumber, 2);
    EXPECT_EQ(ReadPrefInt(game.ctx, "Settings", "Tutor_Demo_Form_Left", -1), 123);
    EXPECT_EQ(ReadPrefInt(game.ctx, "Settings", "Tutor_Demo_Form_Top", -1), 77);
}

TEST_F(DemoWindowTest, TheButtonsShowTheirPictures) {
    DealtGame game(kKlondike, "1", &host);
    Open(game);
    const std::pair<QToolButton*, const char*> buttons[] = {{window->playButton(), "BTN_PLAY"},
                                                            {window->pauseButton(), "BTN_PAUSE"},
                                                            {window->stopButton(), "BTN_STOP"}};
    for (const auto& [button, name] : buttons) {
        const QImage picture = ResourceImage(testing::ShippedLibrary(), name);
        ASSERT_FALSE(picture.isNull()) << name;
        const QImage shown = button->icon().pixmap(picture.size()).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32))
            << name;
    }
    testing::SaveScreenshot(window->grab().toImage(), "demo_window");
}

}  // namespace
}  // namespace cardvale
