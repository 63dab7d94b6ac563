// Choosing what to play from the main window: the game browser at start-up and from the menu,
// the fast search, the favourites menu, random games and the game number window.

#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

#include "core/piles.h"
#include "records/favourites.h"
#include "ui/command_set.h"
#include "ui/fast_search.h"
#include "ui/game_number_dialog.h"
#include "ui/tool_bar_line.h"
#include "window_fixture.h"

namespace cardvale::testing {
namespace {

constexpr int kKlondike = 0;
constexpr int kFreeCell = 1;
constexpr int kSpider = 18;

int CurrentGame(Context& ctx) {
    return static_cast<int>(ctx.slots.readNumber(slot::CurrentGame, 4, -1));
}

int CardsOnTable(const Context& ctx) {
    int cards = 0;
    for (PileId pile = 0; pile < kPileCount; ++pile) cards += ctx.table.size(pile);
    return cards;
}

// The item of a menu (or of its submenus) with the caption, without the "&" marks.
QAction* FindItem(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (QString(action->text()).remove(QLatin1Char('&')) == caption) return action;
        if (action->menu() != nullptr)
            if (QAction* inner = FindItem(action->menu(), caption)) return inner;
    }
    return nullptr;
}

constexpr const char* kGameCommands[] = {"mnuNew",  "mnuRestart", "mnuSelectGameNumber", "mnuSave",
                                         "mnuUndo", "mnuPause",   "mnuQuitGame"};
constexpr const char* kChoiceCommands[] = {"mnuOpen",         "mnuFastSearch",
                                           "mnuRandomAll",    "mnuRandomFavorites",
                                           "mnuAddFavorites", "mnuOrganizeFavorites"};

// The browser opens at start-up with the remembered variant chosen, Spider when nothing is
// remembered, and nothing for a variant the catalogue no longer has; OK deals what it shows.
TEST_F(WindowTest, StartUpOpensTheBrowserOnTheRememberedVariant) {
    const struct {
        const char* game;  // nullptr: a fresh data folder
        std::optional<int> chosen;
    } cases[] = {{nullptr, kSpider}, {"0", kKlondike}, {"1", kFreeCell}, {"9999", std::nullopt}};
    for (const auto& c : cases) {
        const std::string label = c.game ? c.game : "fresh";
        if (c.game) writePref("Preference", "Game", c.game);
        // Only the remembered variant chooses, not the tree position of the last pick.
        writePref("Preference", "Game_TreePos", "-1");
        std::optional<int> chosen;
        QString title;
        bool modal = false;
        answerBrowser(c.chosen ? AtStart::Ok : AtStart::Cancel, [&](GameBrowser& browser) {
            chosen = browser.chosenGame();
            title = browser.windowTitle();
            modal = browser.isModal();
        });
        openWindow(QSize(1000, 700));
        EXPECT_TRUE(dialogSeen) << label;
        EXPECT_EQ(title, QStringLiteral("Open a game")) << label;
        EXPECT_TRUE(modal) << label;
        EXPECT_EQ(chosen, c.chosen) << label;
        EXPECT_EQ(ctx().slots.flag(flag::GameInProgress), c.chosen.has_value()) << label;
        if (c.chosen) {
            EXPECT_EQ(CurrentGame(ctx()), *c.chosen) << label;
        }
        window.reset();
    }
}

// Cancel at start-up: an empty table, the game commands off, the commands that choose a game
// on; choosing one afterwards deals it and brings the game commands back.
TEST_F(WindowTest, CancelAtStartUpLeavesAnEmptyTableThatCanStillOpenAGame) {
    answerBrowser(AtStart::Cancel);
    openWindow();
    ASSERT_TRUE(dialogSeen);
    EXPECT_FALSE(ctx().slots.flag(flag::GameInProgress));
    EXPECT_EQ(CardsOnTable(ctx()), 0);
    for (const char* name : kGameCommands) EXPECT_FALSE(window->commands().isEnabled(name)) << name;
    for (const char* name : kChoiceCommands)
        EXPECT_TRUE(window->commands().isEnabled(name)) << name;
    // F2 does nothing without a game.
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(ctx().slots.flag(flag::GameInProgress));
    // The toolbar's Open button is on and opens the browser.
    QToolButton* open = nullptr;
    for (QToolBar* bar : window->toolBarLine()->findChildren<QToolBar*>()) {
        for (QAction* button : window->commands().linked("mnuOpen"))
            if (bar->isVisible() && bar->widgetForAction(button))
                open = qobject_cast<QToolButton*>(bar->widgetForAction(button));
    }
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    answerBrowser(AtStart::Ok);
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(8, open->height() / 2));
    stopWatching();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(ctx().slots.flag(flag::GameInProgress));
    EXPECT_EQ(CurrentGame(ctx()), kSpider);
    EXPECT_EQ(CardsOnTable(ctx()), 104);
    for (const char* name : kGameCommands) EXPECT_TRUE(window->commands().isEnabled(name)) << name;
}

TEST_F(WindowTest, OpenAGameFromTheMenuDealsTheChosenVariantAndCancelKeepsTheGame) {
    openWindow();
    ASSERT_EQ(CurrentGame(ctx()), kSpider);
    const auto spiderDeal = TableToLines(ctx().table);
    answerBrowser(AtStart::Cancel);
    window->commands().action("mnuOpen")->trigger();
    stopWatching();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(CurrentGame(ctx()), kSpider);
    EXPECT_EQ(TableToLines(ctx().table), spiderDeal);

    answerBrowser(AtStart::Ok, [](GameBrowser& browser) {
        browser.setView(GameBrowser::AllGames);
        ASSERT_TRUE(browser.selectGame(kFreeCell));
    });
    window->commands().action("mnuOpen")->trigger();
    stopWatching();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(CurrentGame(ctx()), kFreeCell);
    EXPECT_TRUE(ctx().slots.flag(flag::GameInProgress));
    EXPECT_EQ(CardsOnTable(ctx()), 52);
    EXPECT_NE(window->windowTitle().indexOf(QStringLiteral("[FreeCell]")), -1);
    // The browser remembered the choice for the next start.
    EXPECT_EQ(readPref("Preference", "Game"), "1");
}

TEST_F(WindowTest, AFavouriteChosenInTheMenuStartsThatVariant) {
    ASSERT_TRUE(WriteFavorites(settingsFile(), {{1, kFavoriteFolderId, "Patience"},
                                                {2, kFreeCell, "FreeCell"},
                                                {1, kKlondike, "Klondike"}}));
    openWindow();
    QMenu* menu = window->favoritesMenu();
    ASSERT_NE(menu, nullptr);
    // The fixed items stay first.
    ASSERT_GE(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0], window->commands().action("mnuAddFavorites"));
    EXPECT_EQ(menu->actions()[1], window->commands().action("mnuOrganizeFavorites"));
    QAction* klondike = FindItem(menu, QStringLiteral("Klondike"));
    ASSERT_NE(klondike, nullptr);
    klondike->trigger();
    EXPECT_EQ(CurrentGame(ctx()), kKlondike);
    EXPECT_TRUE(ctx().slots.flag(flag::GameInProgress));
    QAction* folder = FindItem(menu, QStringLiteral("Patience"));
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(folder->menu(), nullptr);
    QAction* freeCell = FindItem(folder->menu(), QStringLiteral("FreeCell"));
    ASSERT_NE(freeCell, nullptr);
    freeCell->trigger();
    EXPECT_EQ(CurrentGame(ctx()), kFreeCell);
    EXPECT_EQ(CardsOnTable(ctx()), 52);
}

// Favourites of older versions are moved to the current list at start-up and listed.
TEST_F(WindowTest, OldFavouritesAreConvertedAndListed) {
    writePref("Favourite Games", "Game000", "FreeCell");
    writePref("Favourite Games", "Game001", "No Such Game");
    openWindow();
    EXPECT_EQ(ReadFavorites(settingsFile()),
              (std::vector<FavoriteEntry>{{1, kFreeCell, "FreeCell"}}));
    EXPECT_EQ(readPref("Favourite Games", "Game000"), "<absent>");
    QAction* item = FindItem(window->favoritesMenu(), QStringLiteral("FreeCell"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(CurrentGame(ctx()), kFreeCell);
}

TEST_F(WindowTest, RandomFromFavouritesWithoutAnyOffersToChooseAndKeepsTheGame) {
    openWindow();
    const auto deal = TableToLines(ctx().table);
    QString question;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier);
    stopWatching();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(question.startsWith(QStringLiteral("You haven't selected any favorite game.")))
        << question.toStdString();
    EXPECT_EQ(TableToLines(ctx().table), deal);

    ASSERT_TRUE(WriteFavorites(settingsFile(), {{1, kFreeCell, "FreeCell"}}));
    window->commands().action("mnuRandomFavorites")->trigger();
    EXPECT_EQ(CurrentGame(ctx()), kFreeCell);
    EXPECT_EQ(ctx().state(gs::RandomGameType), 1);
    closeWindow();
    EXPECT_EQ(readPref("Settings", "Random_Game_Type"), "1");
}

TEST_F(WindowTest, F3OpensSelectAGameNumber) {
    openWindow();
    QString title;
    whenShown<GameNumberDialog>([&](GameNumberDialog& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    QTest::keyClick(window.get(), Qt::Key_F3);
    stopWatching();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(title, QStringLiteral("Select a game number"));
}

// The fast search: from the menu and from the Open button's drop-down; a double click deals the
// variant, and closing the program keeps the window's view.
TEST_F(WindowTest, FastSearchStartsAVariantAndKeepsItsViewAtExit) {
    openWindow();
    FastSearchWindow* search = window->fastSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isVisible());
    // The toolbar's Open drops down the fast search.
    bool dropDown = false;
    for (QToolBar* bar : window->toolBarLine()->findChildren<QToolBar*>()) {
        for (QAction* button : window->commands().linked("mnuOpen")) {
            auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(button));
            if (tool == nullptr) continue;
            EXPECT_EQ(tool->popupMode(), QToolButton::MenuButtonPopup);
            ASSERT_NE(button->menu(), nullptr);
            dropDown =
                button->menu()->actions().contains(window->commands().action("mnuFastSearch"));
        }
    }
    EXPECT_TRUE(dropDown);
    window->commands().action("mnuFastSearch")->trigger();
    ASSERT_TRUE(search->isVisible());
    QTreeWidget* list = search->list();
    const QList<QTreeWidgetItem*> found =
        list->findItems(QStringLiteral("FreeCell"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    list->scrollToItem(found.front());
    const QRect at = list->visualItemRect(found.front());
    // A real double click: press and release, then the second press comes as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    EXPECT_EQ(CurrentGame(ctx()), kFreeCell);
    EXPECT_TRUE(ctx().slots.flag(flag::GameInProgress));
    search->setView(FastSearchWindow::Recent);
    closeWindow();
    EXPECT_EQ(readPref("Settings", "Games_Fast_Search_Type"), "5");
}

// The window at start-up with the browser over it, for a person to look at.
TEST_F(WindowTest, ScreenshotOfTheBrowserAtStartUp) {
    QImage composed;
    int cardsWhileChoosing = -1;
    answerBrowser(AtStart::Cancel, [&](GameBrowser& browser) {
        QCoreApplication::processEvents();
        cardsWhileChoosing = CardsOnTable(ctx());
        composed = window->grab().toImage();
        const QImage dialog = browser.grab().toImage();
        QPainter painter(&composed);
        painter.drawImage((composed.width() - dialog.width()) / 2,
                          (composed.height() - dialog.height()) / 2, dialog);
    });
    openWindow(QSize(1280, 800));
    ASSERT_FALSE(composed.isNull());
    // Nothing was dealt behind the browser.
    EXPECT_EQ(cardsWhileChoosing, 0);
    QDir().mkpath(QStringLiteral(CARDVALE_SCREENSHOT_DIR));
    EXPECT_TRUE(
        composed.save(QStringLiteral(CARDVALE_SCREENSHOT_DIR "/window-browser-at-start.png")));
}

}  // namespace
}  // namespace cardvale::testing
