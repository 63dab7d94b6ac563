#include "ui/favorites_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/preferences.h"
#include "records/record_files.h"
#include "rules/browser_list.h"
#include "rules/custom_games.h"
#include "ui/browser_icons.h"
#include "ui/fast_search.h"
#include "ui/game_browser.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr int kNodeRole = Qt::UserRole;
constexpr const char* kFavoriteActionTag = "cardvaleFavorite";
constexpr const char* kMenuBindingName = "cardvaleFavoritesMenu";

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

int NodeOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNodeRole).toInt() : 0;
}

QIcon GameIcon(const Context& ctx, const ResourceLibrary* library, int gameId,
               const PlayMarks* marks) {
    const int type = ctx.catalogue ? TypeById(*ctx.catalogue, gameId) : -1;
    return VariantIcon(library, type, marks ? marks->of(gameId) : PlayMark::Plain);
}

// The marks when the player wants them on the icons, else nothing.
std::optional<PlayMarks> MarksIfShown(const Context& ctx) {
    if (ReadPref(ctx, "Preference", "Open_Show_Won_Lost", "N") != "Y") return std::nullopt;
    return PlayMarks(RecordPath(ctx.paths.dataDir, record_file::kStat),
                     ctx.slots.read(slot::PlayerName, 30), ctx.slots);
}

// The other windows that show the favourites follow a change.
void FavoritesChanged(Context& ctx) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<GameBrowser*>(window)) browser->reloadFavorites();
        if (auto* search = qobject_cast<FastSearchWindow*>(window);
            search && search->view() == FastSearchWindow::Favorites)
            search->refresh();
    }
    RefreshFavoritesMenus(ctx);
}

// Remembers, on the menu itself, what its favourite items start.
class MenuBinding : public QObject {
  public:
    MenuBinding(QMenu* menu, Context& context, std::function<void(int)> starter)
        : QObject(menu), ctx(context), start(std::move(starter)) {
        setObjectName(kMenuBindingName);
    }
    Context& ctx;
    std::function<void(int)> start;
};

MenuBinding* BindingOf(QMenu* menu) {
    return static_cast<MenuBinding*>(
        menu->findChild<QObject*>(kMenuBindingName, Qt::FindDirectChildrenOnly));
}

}  // namespace

// The favourites as a tree: folders at the top level hold their members. Variants dragged
// within it move; folders never go into folders.
class FavoritesTree : public QTreeWidget {
  public:
    FavoritesTree(Context& ctx, QWidget* parent) : QTreeWidget(parent), ctx_(ctx) {
        setHeaderHidden(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
        library_ = SelectionLibrary(ctx.paths.programDir);
    }

    void load(const std::vector<FavoriteEntry>& entries) {
        clear();
        QTreeWidgetItem* folder = nullptr;
        for (const FavoriteEntry& entry : entries) {
            if (entry.level == 1) folder = nullptr;
            QTreeWidgetItem* item =
                folder ? new QTreeWidgetItem(folder) : new QTreeWidgetItem(this);
            item->setText(0, Text(entry.name));
            item->setData(0, kNodeRole, entry.id);
            if (entry.isFolder()) {
                folder = item;
                item->setIcon(0, FolderIcon(library_));
                item->setFlags(item->flags() | Qt::ItemIsDropEnabled);
                item->setExpanded(true);
            } else {
                item->setIcon(0, GameIcon(ctx_, library_, entry.id, nullptr));
                item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
            }
        }
        expandAll();
    }

    std::vector<FavoriteEntry> entries() const {
        std::vector<FavoriteEntry> list;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            const QTreeWidgetItem* top = topLevelItem(i);
            list.push_back({1, NodeOf(top), top->text(0).toStdString()});
            for (int c = 0; c < top->childCount(); ++c)
                list.push_back({2, NodeOf(top->child(c)), top->child(c)->text(0).toStdString()});
        }
        return list;
    }

    // The folder that the current item is or lies in; -1 (the top level) when none.
    int chosenFolder() const {
        const QTreeWidgetItem* item = currentItem();
        if (item && item->parent()) item = item->parent();
        if (!item || NodeOf(item) != kFavoriteFolderId) return -1;
        int index = 0;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (topLevelItem(i) == item) return index;
            index += 1 + topLevelItem(i)->childCount();
        }
        return -1;
    }

    // Games dragged in from the games list.
    std::function<void(const std::vector<int>& ids, int folder)> dropGames;

  protected:
    void dropEvent(QDropEvent* event) override {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        if (target && target->parent()) target = target->parent();
        const bool intoFolder = target && NodeOf(target) == kFavoriteFolderId &&
                                dropIndicatorPosition() == QAbstractItemView::OnItem;
        auto* games = qobject_cast<QListWidget*>(event->source());
        if (games && dropGames) {
            std::vector<int> ids;
            for (QListWidgetItem* item : games->selectedItems())
                ids.push_back(item->data(kNodeRole).toInt());
            if (intoFolder) setCurrentItem(target);
            dropGames(ids, intoFolder ? chosenFolder() : -1);
            event->acceptProposedAction();
            return;
        }
        if (event->source() != this) return event->ignore();
        for (const QTreeWidgetItem* moved : selectedItems()) {
            const bool folder = NodeOf(moved) == kFavoriteFolderId;
            const bool landsInFolder =
                intoFolder || (itemAt(event->position().toPoint()) &&
                               itemAt(event->position().toPoint())->parent());
            if (folder && landsInFolder) return event->ignore();
        }
        QTreeWidget::dropEvent(event);
    }

  private:
    Context& ctx_;
    const ResourceLibrary* library_ = nullptr;
};

namespace {

// The games list takes back favourites dragged onto it.
class GamesList : public QListWidget {
  public:
    explicit GamesList(QWidget* parent) : QListWidget(parent) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
    }
    std::function<void()> dropFavorites;

  protected:
    void dropEvent(QDropEvent* event) override {
        if (event->source() != this && dropFavorites) {
            dropFavorites();
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        }
    }
};

}  // namespace

std::optional<QString> AskFolderName(QWidget* parent, const QString& title,
                                     const QString& initial) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QObject::tr("&Folder name:"), &dialog);
    auto* edit = new QLineEdit(initial, &dialog);
    label->setBuddy(edit);
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (edit->text().trimmed().isEmpty()) {
            QMessageBox::information(&dialog, title,
                                     QObject::tr("Please enter at least 1 character."));
            return;
        }
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return edit->text().trimmed().left(kFavoriteNameWidth);
}

FavoritesDialog::FavoritesDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(tr("Favorite games"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* gamesLabel = new QLabel(tr("&Games list:"), this);
    auto* games = new GamesList(this);
    games_ = games;
    gamesLabel->setBuddy(games_);
    left->addWidget(gamesLabel);
    left->addWidget(games_);
    lists->addLayout(left, 1);
    auto* middle = new QVBoxLayout;
    add_ = new QPushButton(tr("&Add >>"), this);
    remove_ = new QPushButton(tr("<< &Remove"), this);
    removeAll_ = new QPushButton(tr("Remove A&ll"), this);
    middle->addStretch();
    for (QPushButton* b : {add_, remove_, removeAll_}) middle->addWidget(b);
    middle->addStretch();
    lists->addLayout(middle);
    auto* right = new QVBoxLayout;
    auto* treeLabel = new QLabel(tr("&Favorite games:"), this);
    tree_ = new FavoritesTree(ctx_, this);
    treeLabel->setBuddy(tree_);
    right->addWidget(treeLabel);
    right->addWidget(tree_);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    newFolder_ = new QPushButton(tr("Ne&w Folder..."), this);
    renameFolder_ = new QPushButton(tr("&Rename Folder..."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(newFolder_);
    bottom->addWidget(renameFolder_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    const ResourceLibrary* library = SelectionLibrary(ctx_.paths.programDir);
    if (ctx_.catalogue) {
        for (const std::string& name : AllGameNames(*ctx_.catalogue, ctx_.paths.dataDir)) {
            const int id = IdByName(*ctx_.catalogue, ctx_.paths.dataDir, name);
            auto* item =
                new QListWidgetItem(GameIcon(ctx_, library, id, nullptr), Text(name), games_);
            item->setData(kNodeRole, id);
        }
    }
    tree_->load(ReadFavorites(PreferencesFile(ctx_)));
    tree_->dropGames = [this](const std::vector<int>& ids, int folder) {
        std::vector<FavoriteEntry> list = tree_->entries();
        for (int id : ids)
            InsertFavorite(list, folder, id, NameById(*ctx_.catalogue, ctx_.paths.dataDir, id));
        tree_->load(list);
        updateButtons();
    };
    games->dropFavorites = [this] { removeChosen(); };

    connect(add_, &QPushButton::clicked, this, [this] { addChosenGames(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeChosen(); });
    connect(removeAll_, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(newFolder_, &QPushButton::clicked, this, [this] { newFolder(); });
    connect(renameFolder_, &QPushButton::clicked, this, [this] { renameFolder(); });
    connect(games_, &QListWidget::itemDoubleClicked, this, [this] { addChosenGames(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (NodeOf(item) >= 0) removeChosen();
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(games_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(620, 420);
    updateButtons();
}

QTreeWidget* FavoritesDialog::favoritesTree() const {
    return tree_;
}

std::vector<FavoriteEntry> FavoritesDialog::entries() const {
    return tree_->entries();
}

void FavoritesDialog::updateButtons() {
    add_->setEnabled(!games_->selectedItems().isEmpty());
    remove_->setEnabled(tree_->currentItem() != nullptr);
    removeAll_->setEnabled(tree_->topLevelItemCount() > 0);
    renameFolder_->setEnabled(NodeOf(tree_->currentItem()) == kFavoriteFolderId);
}

void FavoritesDialog::addChosenGames() {
    if (!ctx_.catalogue) return;
    std::vector<FavoriteEntry> list = tree_->entries();
    const int folder = tree_->chosenFolder();
    for (QListWidgetItem* item : games_->selectedItems())
        InsertFavorite(list, folder, item->data(kNodeRole).toInt(), item->text().toStdString());
    tree_->load(list);
    updateButtons();
}

void FavoritesDialog::removeChosen() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    delete item;
    updateButtons();
}

void FavoritesDialog::removeAll() {
    tree_->clear();
    updateButtons();
}

void FavoritesDialog::newFolder(std::optional<QString> name) {
    if (!name) name = AskFolderName(this, tr("Create New Folder"), tr("New folder"));
    if (!name) return;
    std::vector<FavoriteEntry> list = tree_->entries();
    AddFavoriteFolder(list, name->toStdString());
    tree_->load(list);
    tree_->setCurrentItem(tree_->topLevelItem(tree_->topLevelItemCount() - 1));
    updateButtons();
}

void FavoritesDialog::renameFolder(std::optional<QString> name) {
    QTreeWidgetItem* item = tree_->currentItem();
    if (NodeOf(item) != kFavoriteFolderId) return;
    if (!name) name = AskFolderName(this, tr("Rename Folder"), item->text(0));
    if (name) item->setText(0, *name);
}

void FavoritesDialog::accept() {
    if (!WriteFavorites(PreferencesFile(ctx_), tree_->entries(), ctx_.host)) return;
    FavoritesChanged(ctx_);
    QDialog::accept();
}

AddFavoriteDialog::AddFavoriteDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(tr("Add Favorite"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(Text(ctx_.slots.read(slot::GameName, 50)), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(new QLabel(tr("to your Favorites list."), this));
    auto* createIn = new QLabel(tr("Create in:"), this);
    tree_ = new FavoritesTree(ctx_, this);
    tree_->setDragDropMode(QAbstractItemView::NoDragDrop);
    createIn->setBuddy(tree_);
    layout->addWidget(createIn);
    layout->addWidget(tree_, 1);
    auto* bottom = new QHBoxLayout;
    newFolder_ = new QPushButton(tr("Ne&w Folder..."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(newFolder_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    tree_->load(ReadFavorites(PreferencesFile(ctx_)));
    connect(newFolder_, &QPushButton::clicked, this, [this] { newFolder(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(360, 380);
}

QTreeWidget* AddFavoriteDialog::folderTree() const {
    return tree_;
}

void AddFavoriteDialog::newFolder(std::optional<QString> name) {
    if (!name) name = AskFolderName(this, tr("Create New Folder"), tr("New folder"));
    if (!name) return;
    std::vector<FavoriteEntry> list = tree_->entries();
    AddFavoriteFolder(list, name->toStdString());
    tree_->load(list);
    tree_->setCurrentItem(tree_->topLevelItem(tree_->topLevelItemCount() - 1));
}

void AddFavoriteDialog::accept() {
    const std::string name = ctx_.slots.read(slot::GameName, 50);
    const int id = static_cast<int>(ctx_.slots.readNumber(slot::CurrentGame, 4, -1));
    if (id < 0 || name.empty()) return QDialog::reject();
    std::vector<FavoriteEntry> list = tree_->entries();
    // A variant or nothing chosen puts it at the top level.
    const QTreeWidgetItem* item = tree_->currentItem();
    const int folder = NodeOf(item) == kFavoriteFolderId ? tree_->chosenFolder() : -1;
    if (FolderHolds(list, folder, name)) {
        const QString question =
            Text(name) + " " +
            tr("game is already in the Favorites list. Do you want to add it again?");
        if (QMessageBox::question(this, windowTitle(), question,
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    InsertFavorite(list, folder, id, name);
    if (!WriteFavorites(PreferencesFile(ctx_), list, ctx_.host)) return;
    FavoritesChanged(ctx_);
    QDialog::accept();
}

bool OrganizeFavorites(QWidget* parent, Context& ctx) {
    FavoritesDialog dialog(ctx, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool AddToFavorites(QWidget* parent, Context& ctx) {
    AddFavoriteDialog dialog(ctx, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PopulateFavoritesMenu(QMenu* menu, Context& ctx, std::function<void(int)> start) {
    auto* binding = BindingOf(menu);
    if (!binding)
        binding = new MenuBinding(menu, ctx, std::move(start));
    else if (start)
        binding->start = std::move(start);
    for (QAction* action : menu->actions()) {
        if (!action->property(kFavoriteActionTag).toBool()) continue;
        menu->removeAction(action);
        if (QMenu* sub = action->menu()) sub->deleteLater();
        action->deleteLater();
    }
    const std::vector<FavoriteEntry> entries = ReadFavorites(PreferencesFile(ctx));
    if (entries.empty()) return;
    const ResourceLibrary* library = SelectionLibrary(ctx.paths.programDir);
    const std::optional<PlayMarks> marks = MarksIfShown(ctx);
    auto tag = [](QAction* action) { action->setProperty(kFavoriteActionTag, true); };
    tag(menu->addSeparator());
    QMenu* folder = nullptr;
    for (const FavoriteEntry& entry : entries) {
        if (entry.level == 1) folder = nullptr;
        if (entry.isFolder()) {
            folder = menu->addMenu(FolderIcon(library), Text(entry.name));
            tag(folder->menuAction());
            continue;
        }
        QMenu* into = folder ? folder : menu;
        const int id = entry.id;
        QAction* action = into->addAction(GameIcon(ctx, library, id, marks ? &*marks : nullptr),
                                          Text(entry.name));
        action->setData(id);
        tag(action);
        MenuBinding* owner = binding;
        QObject::connect(action, &QAction::triggered, menu, [owner, id] {
            if (owner->start) owner->start(id);
        });
    }
}

void RefreshFavoritesMenus(Context& ctx) {
    for (QWidget* window : QApplication::allWidgets()) {
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu) continue;
        MenuBinding* binding = BindingOf(menu);
        if (binding && &binding->ctx == &ctx) PopulateFavoritesMenu(menu, ctx, {});
    }
}

}  // namespace cardvale
