// The status bar: the five panels for the pile under the pointer, drawn with their pictures, the
// hints over them, and menu hints shown across the whole bar.

#include "ui/status_bar.h"

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QMainWindow>
#include <QTest>
#include <QToolTip>

#include "panel_fixture.h"
#include "table/draw/resource_images.h"
#include "table/layout.h"

namespace cardvale {
namespace {

using testing::DealtGame;
using testing::ShippedLibrary;

constexpr int kKlondike = 0;

// Every opaque pixel of picture lies at (x, y) of image, as drawn.
::testing::AssertionResult PictureDrawnAt(const QImage& image, const QImage& picture, int x,
                                          int y) {
    if (picture.isNull()) return ::testing::AssertionFailure() << "no picture to look for";
    int opaque = 0;
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            const QRgb want = picture.pixel(px, py);
            if (qAlpha(want) != 255) continue;
            ++opaque;
            const QRgb got = image.pixel(x + px, y + py);
            if ((got & 0xFFFFFF) != (want & 0xFFFFFF))
                return ::testing::AssertionFailure()
                       << "pixel " << px << "," << py << " of the picture at " << x << "," << y
                       << " is " << std::hex << got << ", not " << want;
        }
    }
    if (opaque == 0) return ::testing::AssertionFailure() << "the picture has no opaque pixel";
    return ::testing::AssertionSuccess();
}

class StatusBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        bar->setPictures(ShippedLibrary());
        window.setStatusBar(bar);
        window.resize(1000, 200);
        window.show();
        QCoreApplication::processEvents();
    }
    PileInfo HoveredTableau() {
        const Point corner = CardPositionInPile(game.ctx, FilaPile(6), 6);
        return PileInfoAt(game.ctx, corner.x + 10, corner.y + 10);
    }

    Host quiet;
    DealtGame game{kKlondike, "1", &quiet};
    QMainWindow window;
    StatusBar* bar = new StatusBar;
};

TEST_F(StatusBarTest, AHoveredKlondikeTableauPileFillsTheFivePanels) {
    bar->showPile(HoveredTableau());
    EXPECT_EQ(bar->panelText(StatusBar::KindPanel), "Tableau");
    EXPECT_EQ(bar->panelText(StatusBar::PilesPanel), "7");
    EXPECT_EQ(bar->panelText(StatusBar::CardsPanel), "7 cards");
    EXPECT_EQ(bar->panelText(StatusBar::RulePanel),
              "Build down in alternating colors (ex. 10 [d] on Jack [c][s])");
    EXPECT_EQ(bar->panelText(StatusBar::RedealsPanel), "Unlimited");

    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    testing::SaveScreenshot(shot, "status_bar_klondike_tableau");

    // The kind picture 3 pixels in from the panel's edge, vertically centred.
    const QWidget* kind = bar->panelWidget(StatusBar::KindPanel);
    const QRect kindArea = static_cast<const QFrame*>(kind)->contentsRect();
    const QImage icon = ResourceImage(ShippedLibrary(), "STATUSBAR_TABLEAU");
    EXPECT_TRUE(
        PictureDrawnAt(shot, icon, kind->x() + kindArea.left() + 3,
                       kind->y() + kindArea.top() + (kindArea.height() - icon.height()) / 2));

    // The suit marks are pictures, each where the text before it ends, 2 pixels below the top
    // of the text line.
    const auto* rule = static_cast<const QFrame*>(bar->panelWidget(StatusBar::RulePanel));
    const QRect area = rule->contentsRect();
    const QFontMetrics metrics = rule->fontMetrics();
    const int top = rule->y() + area.top() + (area.height() - metrics.height()) / 2 + 2;
    const int left = rule->x() + area.left() + 3;
    const QImage diamonds = ResourceImage(ShippedLibrary(), "SUIT_DIAMONDS");
    const QImage clubs = ResourceImage(ShippedLibrary(), "SUIT_CLUBS");
    const QImage spades = ResourceImage(ShippedLibrary(), "SUIT_SPADES");
    const int atDiamonds =
        left + metrics.horizontalAdvance("Build down in alternating colors (ex. 10 ");
    EXPECT_TRUE(PictureDrawnAt(shot, diamonds, atDiamonds, top));
    const int atClubs = atDiamonds + diamonds.width() + metrics.horizontalAdvance(" on Jack ");
    EXPECT_TRUE(PictureDrawnAt(shot, clubs, atClubs, top));
    EXPECT_TRUE(PictureDrawnAt(shot, spades, atClubs + clubs.width(), top));
}

TEST_F(StatusBarTest, EachPanelKindHasItsOwnPicture) {
    const std::pair<PileId, const char*> piles[] = {{kStock, "STATUSBAR_STOCK"},
                                                    {kWaste, "STATUSBAR_WASTE"},
                                                    {DestPile(0), "STATUSBAR_FOUNDATION"},
                                                    {FilaPile(0), "STATUSBAR_TABLEAU"}};
    for (const auto& [pile, picture] : piles) {
        const PileInfo info = PileInfoOf(game.ctx, pile);
        EXPECT_EQ(StatusBar::KindPictureName(QString::fromStdString(info.label)), picture);
    }
    EXPECT_EQ(StatusBar::KindPictureName("  Reserve"), "STATUSBAR_RESERVE");
    EXPECT_EQ(StatusBar::KindPictureName("Discard pile"), "");
}

TEST_F(StatusBarTest, ClearingEmptiesThePanelsAndDrawsNoPicture) {
    bar->showPile(HoveredTableau());
    bar->clearPile();
    for (int panel = 0; panel < StatusBar::PanelCount; ++panel)
        EXPECT_EQ(bar->panelText(panel), "") << panel;
    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QWidget* kind = bar->panelWidget(StatusBar::KindPanel);
    const QRect kindArea = static_cast<const QFrame*>(kind)->contentsRect();
    const QImage icon = ResourceImage(ShippedLibrary(), "STATUSBAR_TABLEAU");
    EXPECT_FALSE(
        PictureDrawnAt(shot, icon, kind->x() + kindArea.left() + 3,
                       kind->y() + kindArea.top() + (kindArea.height() - icon.height()) / 2));
}

TEST_F(StatusBarTest, HoveringAPanelShowsItsHint) {
    const char* hints[] = {"Type of card pile", "Number of piles", "Number of cards", "Rule",
                           "Number of redeals"};
    for (int panel = 0; panel < StatusBar::PanelCount; ++panel) {
        QWidget* widget = bar->panelWidget(panel);
        const QPoint inside = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
        QCoreApplication::sendEvent(widget, &help);
        EXPECT_EQ(QToolTip::text(), hints[panel]) << panel;
        QToolTip::hideText();
    }
}

TEST_F(StatusBarTest, AMenuHintStartingWithABlankCoversTheWholeBar) {
    bar->showPile(HoveredTableau());
    bar->showSimpleText(" Starts a new game of the current variant");
    EXPECT_TRUE(bar->simpleTextShown());
    EXPECT_EQ(bar->currentMessage(), " Starts a new game of the current variant");
    for (int panel = 0; panel < StatusBar::PanelCount; ++panel)
        EXPECT_FALSE(bar->panelWidget(panel)->isVisible()) << panel;
    const QImage shot = bar->grab().toImage();
    testing::SaveScreenshot(shot, "status_bar_simple_text");
    // The hint is drawn where the panels were: dark text on the bar's light face.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 300; ++x) dark += qGray(shot.pixel(x, y)) < 96;
    EXPECT_GT(dark, 50);

    // Any other hint brings the panels back as they were.
    bar->showSimpleText("Undo");
    EXPECT_FALSE(bar->simpleTextShown());
    for (int panel = 0; panel < StatusBar::PanelCount; ++panel)
        EXPECT_TRUE(bar->panelWidget(panel)->isVisible()) << panel;
    EXPECT_EQ(bar->panelText(StatusBar::CardsPanel), "7 cards");

    bar->showSimpleText(" Another long hint");
    bar->showSimpleText("");
    EXPECT_FALSE(bar->simpleTextShown());
    EXPECT_TRUE(bar->panelWidget(StatusBar::RulePanel)->isVisible());
}

}  // namespace
}  // namespace cardvale
