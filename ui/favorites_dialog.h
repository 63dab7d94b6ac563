#pragma once
// The favourites windows: "Favorite games" (organizing the list and its folders), "Add
// Favorite" (the current variant into a folder), "Create New Folder" / "Rename Folder", and the
// favourites part of the main window's "F&avorites" menu.

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "core/context.h"
#include "records/favourites.h"

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardvale {

class ResourceLibrary;

// A favourites tree of its own: folders hold their members; drag and drop moves entries.
class FavoritesTree;

// "Favorite games": all variants on the left, the favourites tree on the right.
class FavoritesDialog : public QDialog {
    Q_OBJECT

  public:
    FavoritesDialog(Context& ctx, QWidget* parent = nullptr);

    QListWidget* gamesList() const { return games_; }
    QTreeWidget* favoritesTree() const;
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* removeAllButton() const { return removeAll_; }
    QPushButton* newFolderButton() const { return newFolder_; }
    QPushButton* renameFolderButton() const { return renameFolder_; }
    // The tree as it would be written.
    std::vector<FavoriteEntry> entries() const;

    void addChosenGames();
    void removeChosen();
    void removeAll();
    // With a name, no question is asked (tests and scripted use).
    void newFolder(std::optional<QString> name = std::nullopt);
    void renameFolder(std::optional<QString> name = std::nullopt);

    // OK: the tree is written and the other lists follow.
    void accept() override;

  private:
    void updateButtons();

    Context& ctx_;
    QListWidget* games_ = nullptr;
    FavoritesTree* tree_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* removeAll_ = nullptr;
    QPushButton* newFolder_ = nullptr;
    QPushButton* renameFolder_ = nullptr;
};

// "Add Favorite": where the current variant goes.
class AddFavoriteDialog : public QDialog {
    Q_OBJECT

  public:
    AddFavoriteDialog(Context& ctx, QWidget* parent = nullptr);

    QTreeWidget* folderTree() const;
    QPushButton* newFolderButton() const { return newFolder_; }
    void newFolder(std::optional<QString> name = std::nullopt);
    // OK: the current variant goes into the chosen folder.
    void accept() override;

  private:
    Context& ctx_;
    FavoritesTree* tree_ = nullptr;
    QPushButton* newFolder_ = nullptr;
};

// "Create New Folder" (or, with a folder name, "Rename Folder"); nothing after Cancel.
std::optional<QString> AskFolderName(QWidget* parent, const QString& title, const QString& initial);

// The windows as the menu commands open them; true when the favourites were written.
bool OrganizeFavorites(QWidget* parent, Context& ctx);
bool AddToFavorites(QWidget* parent, Context& ctx);

// Rebuilds the favourites part of the menu: the items this function did not add stay (the
// fixed "&Add to Favorites..." and "&Organize Favorites..."), followed by a separator and one
// item per favourite, a folder becoming a submenu. The separator comes only with favourites.
// Choosing an item calls start with its variant.
void PopulateFavoritesMenu(QMenu* menu, Context& ctx, std::function<void(int gameId)> start);
// The same for every menu filled by PopulateFavoritesMenu (after a change or a win).
void RefreshFavoritesMenus(Context& ctx);

}  // namespace cardvale
