// The shortcuts to a game: the favourites menu and windows, the random game menu and the
// "Select a game number" window, used with the mouse and the keyboard.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/deal.h"
#include "core/preferences.h"
#include "records/customized_removal.h"
#include "records/favourites.h"
#include "records/recent_lists.h"
#include "records/stat_log.h"
#include "rules/custom_games.h"
#include "tests/browser/browser_fixture.h"
#include "ui/favorites_dialog.h"
#include "ui/game_number_dialog.h"
#include "ui/game_preview.h"
#include "ui/random_game_menu.h"

namespace cardvale {
namespace {

using namespace testing;

// Opens a menu and clicks one of its items, as the player would.
void ClickMenuItem(QMenu* menu, QAction* action) {
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

QAction* ActionNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

class ShortcutsTest : public BrowserTest {
  protected:
    // The main window's "F&avorites" menu with its fixed items.
    std::unique_ptr<QMenu> favoritesMenu() {
        auto menu = std::make_unique<QMenu>("F&avorites");
        menu->addAction("&Add to Favorites...");
        menu->addAction("&Organize Favorites...");
        return menu;
    }
    void startGame(int id) {
        SwitchGame(ctx_, id, NameById(*ctx_.catalogue, {}, id), "Ann", kDealNewNumber, false);
    }
};

TEST_F(ShortcutsTest, FavouritesMenuShowsFoldersAsSubmenusAndStartsTheChosenGame) {
    WriteFavorites(settings(), {{1, -11, "Spiders"},
                                {2, 18, "Spider"},
                                {2, 77, "Spiderette"},
                                {2, 83, "Big Spider"},
                                {1, 264, "Pyramid"}});
    auto menu = favoritesMenu();
    PopulateFavoritesMenu(menu.get(), ctx_, [this](int id) { startGame(id); });
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[2]->isSeparator());
    ASSERT_NE(items[3]->menu(), nullptr);
    EXPECT_EQ(items[3]->text(), "Spiders");
    EXPECT_EQ(items[3]->menu()->actions().size(), 3);
    EXPECT_EQ(items[4]->text(), "Pyramid") << "a top-level variant after the folder";
    EXPECT_EQ(IconImage(items[4]->icon()), Picture(library(), "TREE5_PAIRING_TYPE"));

    ClickMenuItem(menu.get(), items[4]);
    EXPECT_EQ(currentGame(), 264);
    EXPECT_TRUE(ctx_.slots.flag(flag::GameInProgress));

    // After a change the same menu is rebuilt; without favourites the separator goes too.
    WriteFavorites(settings(), {});
    RefreshFavoritesMenus(ctx_);
    EXPECT_EQ(menu->actions().size(), 2);
}

TEST_F(ShortcutsTest, OrganizingFavouritesWithFoldersWritesTheTree) {
    WriteFavorites(settings(), {{1, 0, "Klondike"}});
    auto menu = favoritesMenu();
    PopulateFavoritesMenu(menu.get(), ctx_, [](int) {});
    FavoritesDialog dialog(ctx_);
    dialog.show();
    QListWidget* games = dialog.gamesList();
    const auto spider = games->findItems("Spider", Qt::MatchExactly);
    ASSERT_EQ(spider.size(), 1);
    dialog.newFolder(QString("Two decks"));
    games->setCurrentItem(spider.first());
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    // A double click in the games list adds too, here at the top level.
    dialog.favoritesTree()->setCurrentItem(dialog.favoritesTree()->topLevelItem(0));
    QListWidgetItem* golf = games->findItems("Golf", Qt::MatchExactly).first();
    games->scrollToItem(golf);
    const QPoint at = games->visualItemRect(golf).center();
    QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(games->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog.entries(),
              (std::vector<FavoriteEntry>{
                  {1, 171, "Golf"}, {1, 0, "Klondike"}, {1, -11, "Two decks"}, {2, 18, "Spider"}}));
    std::filesystem::create_directories(CARDVALE_SCREENSHOT_DIR);
    dialog.grab().save(QString(CARDVALE_SCREENSHOT_DIR) + "/favorite-games.png");
    dialog.accept();
    EXPECT_EQ(ReadFavorites(settings()), dialog.entries());
    EXPECT_EQ(menu->actions().size(), 2 + 1 + 3) << "the menu followed";
}

TEST_F(ShortcutsTest, FolderNamesMayNotBeEmpty) {
    std::optional<QString> name;
    QString refusal;
    const WhenModalShows asked([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        EXPECT_EQ(edit->text(), "New folder");
        edit->clear();
        const WhenModalShows refused([&](QWidget* box) {
            refusal = MessageOf(box);
            Press(box);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "Mine");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    name = AskFolderName(nullptr, "Create New Folder", "New folder");
    EXPECT_EQ(refusal, "Please enter at least 1 character.");
    EXPECT_EQ(name, QString("Mine"));
}

TEST_F(ShortcutsTest, AddingTheCurrentGameAsksOnceAboutADuplicate) {
    startGame(18);
    WriteFavorites(settings(), {{1, -11, "Folder"}, {2, 18, "Spider"}});
    {
        AddFavoriteDialog dialog(ctx_);
        dialog.show();
        QTreeWidget* tree = dialog.folderTree();
        tree->setCurrentItem(tree->topLevelItem(0));
        QString question;
        const WhenModalShows asked([&](QWidget* box) {
            question = MessageOf(box);
            Press(box, QMessageBox::No);
        });
        dialog.accept();
        EXPECT_EQ(question,
                  "Spider game is already in the Favorites list. Do you want to add it again?");
        EXPECT_EQ(ReadFavorites(settings()).size(), 2u) << "No keeps the list";
    }
    AddFavoriteDialog dialog(ctx_);
    dialog.show();
    // Nothing chosen: the top level.
    dialog.accept();
    EXPECT_EQ(
        ReadFavorites(settings()),
        (std::vector<FavoriteEntry>{{1, -11, "Folder"}, {2, 18, "Spider"}, {1, 18, "Spider"}}));
}

TEST_F(ShortcutsTest, RandomGameFromOneTypeIsOfThatType) {
    QMenu menu;
    PopulateRandomGameMenu(&menu, ctx_,
                           [this](int kind) { PlayRandomGameCommand(nullptr, ctx_, kind); });
    QMenu* types = ActionNamed(&menu, "From game type")->menu();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(ActionNamed(types, "Faerie Queen type"), nullptr) << "a type without variants";
    QAction* spiders = ActionNamed(types, "Spider type");
    ASSERT_NE(spiders, nullptr);
    EXPECT_EQ(IconImage(spiders->icon()), Picture(library(), "TREE5_SPIDER_TYPE"));
    for (int round = 0; round < 5; ++round) {
        ClickMenuItem(types, spiders);
        EXPECT_EQ(TypeById(*ctx_.catalogue, currentGame()), 8) << currentGame();
        EXPECT_EQ(ctx_.state(gs::RandomGameType), -8);
    }
}

TEST_F(ShortcutsTest, RandomFavouriteWithoutFavouritesOffersToChooseThem) {
    QString question;
    const WhenModalShows asked([&](QWidget* box) {
        question = MessageOf(box);
        Press(box, QMessageBox::No);
    });
    EXPECT_EQ(PlayRandomGameCommand(nullptr, ctx_, kRandomFromFavorites),
              RandomGameOutcome::NoFavorites);
    EXPECT_EQ(question,
              "You haven't selected any favorite game.\nDo you want to select now your "
              "favorite games?");
    EXPECT_EQ(currentGame(), -1);
}

TEST_F(ShortcutsTest, TypingFortyTwoPlaysDealFortyTwo) {
    startGame(0);
    GameNumberDialog dialog(ctx_, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* number = dialog.numberBox();
    EXPECT_EQ(number->currentText(), QString::fromStdString(ctx_.slots.read(slot::GameNumber, 15)))
        << "the list starts with the current deal";
    number->lineEdit()->selectAll();
    QTest::keyClicks(number->lineEdit(), "42");
    dialog.gameBox()->setCurrentIndex(dialog.gameBox()->findText("FreeCell"));
    QTest::mouseClick(dialog.playButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(currentGame(), 1);
    EXPECT_EQ(ctx_.slots.read(slot::GameNumber, 15), "0000000000042");
    // The deal is that of number 42: the same as a fresh deal of it.
    Context fresh;
    ASSERT_TRUE(LoadRuleRecord(*ctx_.catalogue, {}, 1, fresh.rules));
    fresh.rules.saveDealParams();
    fresh.slots.write(slot::GameNumber, 15, "0000000000042");
    ASSERT_TRUE(Deal(fresh).ok);
    EXPECT_EQ(TableToLines(ctx_.table), TableToLines(fresh.table));
    EXPECT_EQ(ReadGameNumbers(settings()).front(), "0000000000042");
}

TEST_F(ShortcutsTest, GameNumberMustBeDigits) {
    GameNumberDialog dialog(ctx_, {});
    dialog.show();
    dialog.numberBox()->setEditText("4x2");
    QString refusal;
    const WhenModalShows refused([&](QWidget* box) {
        refusal = MessageOf(box);
        Press(box);
    });
    EXPECT_FALSE(dialog.playThisGame());
    EXPECT_EQ(refusal, "Numbers only are required.");
    dialog.numberBox()->setEditText("000");
    EXPECT_FALSE(dialog.playThisGame()) << "a number whose value is 0 does nothing";
    EXPECT_EQ(currentGame(), -1);
}

TEST_F(ShortcutsTest, PreviousAndLostGamesPages) {
    const auto log = folder_ / "Stat_log.dat";
    auto add = [&](int id, const char* name, const char* number, bool won, const char* date) {
        LogEntry e;
        e.date = date;
        e.timeOfDay = "12:00:00";
        e.gameId = id;
        e.variantName = name;
        e.player = "Ann";
        e.won = won;
        e.gameNumber = number;
        AppendLogRecord(log, e);
    };
    add(18, "Spider", "0000000000007", false, "20240301");
    add(18, "Spider", "0000000000009", false, "20240302");
    add(18, "Spider", "0000000000007", false, "20240303");
    add(1, "FreeCell", "0000000000011", true, "20240304");
    startGame(18);
    GameNumberDialog dialog(ctx_, {});
    dialog.show();
    QTreeWidget* previous = dialog.previousList();
    ASSERT_EQ(previous->topLevelItemCount(), 4);
    EXPECT_EQ(previous->topLevelItem(0)->text(1), "FreeCell") << "newest first";
    EXPECT_EQ(previous->topLevelItem(0)->text(2), "Won");
    QTreeWidget* lost = dialog.lostList();
    EXPECT_EQ(dialog.lostGameBox()->currentText(), "Spider");
    std::filesystem::create_directories(CARDVALE_SCREENSHOT_DIR);
    dialog.pages()->setCurrentIndex(1);
    dialog.grab().save(QString(CARDVALE_SCREENSHOT_DIR) + "/game-number-previous.png");
    ASSERT_EQ(lost->topLevelItemCount(), 2);
    EXPECT_EQ(lost->topLevelItem(0)->text(0), "0000000000007");
    EXPECT_EQ(lost->topLevelItem(1)->text(0), "0000000000009");
    // A page without a chosen row asks for one.
    dialog.pages()->setCurrentIndex(2);
    QString refusal;
    {
        const WhenModalShows refused([&](QWidget* box) {
            refusal = MessageOf(box);
            Press(box);
        });
        EXPECT_FALSE(dialog.playThisGame());
    }
    EXPECT_EQ(refusal, "Select a correct game number.");
    // Playing a previous game deals its variant with its number.
    dialog.pages()->setCurrentIndex(1);
    ClickItem(previous, previous->topLevelItem(0));
    QTest::mouseClick(dialog.playButton(), Qt::LeftButton);
    EXPECT_EQ(currentGame(), 1);
    EXPECT_EQ(ctx_.slots.read(slot::GameNumber, 15), "0000000000011");
}

TEST_F(ShortcutsTest, DeletingACustomizedGameRemovesItEverywhere) {
    CustomGame custom;
    custom.id = 8000;
    custom.name = "My Spider";
    custom.baseId = 18;
    ASSERT_EQ(SaveCustomGame(folder_.path(), custom), "");
    WriteFavorites(settings(), {{1, 8000, "My Spider"}, {1, 0, "Klondike"}});
    RememberPlayedGame(settings(), 8000);
    WriteIni(settings(), "Autoplay", "Cust_8000", "N");
    GameBrowser browser(ctx_, {});
    browser.show();
    browser.setView(GameBrowser::Groups);
    QTreeWidget* tree = browser.tree(GameBrowser::Groups);
    QTreeWidgetItem* group = ItemNamed(tree, "Customized games");
    ClickItem(tree, group);
    QTest::keyClick(tree, Qt::Key_Right);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(IconImage(group->child(0)->icon(0)), Picture(library(), "TREE5_CUSTOMIZED_GAMES"));
    ClickItem(tree, group->child(0));
    EXPECT_EQ(browser.preview()->nameLabel()->text(), "My Spider");
    EXPECT_EQ(browser.preview()->gameTimeLabel()->text(), "Customized game");
    QAction* remove = ActionNamed(browser.popupMenu(), "Delete");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isVisible());

    host_.answer = Answer::Yes;
    remove->trigger();
    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0],
              "Are you sure you want to delete this customized game\rMy "
              "Spider?\rNote: the statistics for this game will also be "
              "deleted.");
    EXPECT_EQ(CustomNameById(folder_.path(), 8000), "");
    EXPECT_EQ(ReadFavorites(settings()), (std::vector<FavoriteEntry>{{1, 0, "Klondike"}}));
    EXPECT_TRUE(ReadLastPlayed(settings()).empty());
    EXPECT_EQ(ReadIni(settings(), "Autoplay", "Cust_8000", "gone"), "gone");
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(0), "(How to customize a game)");
}

TEST_F(ShortcutsTest, DeletingTheCustomizedGameBeingPlayedClosesItFirst) {
    CustomGame custom;
    custom.id = 8003;
    custom.name = "Quick Spider";
    custom.baseId = 18;
    ASSERT_EQ(SaveCustomGame(folder_.path(), custom), "");
    ASSERT_TRUE(SwitchGame(ctx_, 8003, "Quick Spider", "Ann", kDealNewNumber, false));
    host_.answer = Answer::No;
    EXPECT_FALSE(DeleteCustomizedGame(ctx_, 8003));
    EXPECT_EQ(currentGame(), 8003) << "No keeps it";
    host_.answer = Answer::Yes;
    EXPECT_TRUE(DeleteCustomizedGame(ctx_, 8003));
    ASSERT_EQ(host_.questions.size(), 2u);
    EXPECT_EQ(host_.questions[1],
              "You are now playing Quick Spider.\rAre you sure you want to "
              "delete this game?\rNote: the statistics for this game will "
              "also be deleted.");
    EXPECT_EQ(currentGame(), -1);
    EXPECT_FALSE(ctx_.slots.flag(flag::GameInProgress));
    EXPECT_EQ(CustomNameById(folder_.path(), 8003), "");
    EXPECT_FALSE(DeleteCustomizedGame(ctx_, 18)) << "built-in variants are never deleted";
}

}  // namespace
}  // namespace cardvale
