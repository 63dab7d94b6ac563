// The panels beside the pointer: their two lines, the redeal panel of the stock, where they are
// placed near the window's edges, and how they go away.

#include "ui/pile_info_panels.h"

#include <gtest/gtest.h>
#include <QTest>

#include "panel_fixture.h"

namespace cardvale {
namespace {

using testing::DealtGame;

constexpr int kKlondike = 0;

class PileInfoPanelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        area.resize(800, 600);
        area.show();
    }

    Host quiet;
    DealtGame game{kKlondike, "1", &quiet};
    QWidget area;
    PileInfoPanels panels{&area};
};

TEST_F(PileInfoPanelsTest, ATableauPileShowsItsKindAndCardsBelowRightOfThePointer) {
    ASSERT_TRUE(panels.showFor(PileInfoOf(game.ctx, FilaPile(6)), QPoint(100, 120)));
    EXPECT_EQ(panels.typeText(), "Tableau (7)");
    EXPECT_EQ(panels.sizeText(), "7 cards");
    EXPECT_TRUE(panels.panelsShown());
    EXPECT_FALSE(panels.redealPanel()->isVisible());
    const QRect placed = panels.sizePanel()->geometry();
    EXPECT_EQ(placed.left(), 100);
    EXPECT_EQ(placed.top(), 120 - placed.height() + 57);
    const QFontMetrics metrics = panels.sizePanel()->fontMetrics();
    EXPECT_EQ(placed.width(), metrics.horizontalAdvance("Tableau (7)") + 10);
    testing::SaveScreenshot(area.grab().toImage(), "pile_info_panel_tableau");
}

TEST_F(PileInfoPanelsTest, TheStockAddsItsRedealsAndTheEdgesTurnThePanelsOver) {
    const QPoint nearCorner(760, 560);
    ASSERT_TRUE(panels.showFor(PileInfoOf(game.ctx, kStock), nearCorner));
    EXPECT_EQ(panels.typeText(), "Stock (1)");
    EXPECT_EQ(panels.sizeText(), "24 cards");
    EXPECT_EQ(panels.redealText(), "Unlimited redeals");
    const QRect size = panels.sizePanel()->geometry();
    const QRect redeal = panels.redealPanel()->geometry();
    ASSERT_TRUE(panels.redealPanel()->isVisible());
    // Left of and above the pointer, the redeal panel 5 pixels below the first one.
    // The wider redeal panel decides how far left both go, so that its text stays inside.
    EXPECT_EQ(size.left(), nearCorner.x() - redeal.width() - 2);
    EXPECT_GT(redeal.width(), size.width());
    EXPECT_EQ(size.top(), nearCorner.y() - size.height() - redeal.height() - 7);
    EXPECT_EQ(redeal.left(), size.left());
    EXPECT_EQ(redeal.top(), size.top() + size.height() + 5);
    testing::SaveScreenshot(area.grab().toImage(), "pile_info_panel_stock");
}

TEST_F(PileInfoPanelsTest, AnEmptyPileShowsNothingAndHidingTakesThePanelsAway) {
    EXPECT_FALSE(panels.showFor(PileInfoOf(game.ctx, DestPile(0)), QPoint(50, 50)));
    EXPECT_FALSE(panels.panelsShown());

    ASSERT_TRUE(panels.showFor(PileInfoOf(game.ctx, kStock), QPoint(50, 50)));
    panels.hidePanels();
    EXPECT_FALSE(panels.panelsShown());
    EXPECT_FALSE(panels.redealPanel()->isVisible());
}

TEST_F(PileInfoPanelsTest, ThePointerMovingOntoAPanelHidesIt) {
    ASSERT_TRUE(panels.showFor(PileInfoOf(game.ctx, kStock), QPoint(50, 50)));
    QWidget* shown = panels.sizePanel();
    QTest::mouseMove(shown, shown->rect().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(panels.panelsShown());
    EXPECT_FALSE(panels.redealPanel()->isVisible());
}

}  // namespace
}  // namespace cardvale
