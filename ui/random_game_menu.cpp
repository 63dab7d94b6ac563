#include "ui/random_game_menu.h"

#include <QMenu>
#include <QMessageBox>

#include <algorithm>

#include "rules/browser_list.h"
#include "ui/browser_icons.h"
#include "ui/favorites_dialog.h"

namespace cardvale {

void PopulateRandomGameMenu(QMenu* menu, Context& ctx, std::function<void(int)> play) {
    auto add = [&](QMenu* into, const QIcon& icon, const QString& text, int kind) {
        QAction* action = into->addAction(icon, text);
        action->setData(kind);
        QObject::connect(action, &QAction::triggered, menu, [play, kind] { play(kind); });
    };
    add(menu, {}, QObject::tr("From &favorite games"), kRandomFromFavorites);
    add(menu, {}, QObject::tr("From &all games"), kRandomFromAll);
    QMenu* types = menu->addMenu(QObject::tr("From game type"));
    if (!ctx.catalogue) return;
    const std::vector<int> present = TypesInCatalogue(*ctx.catalogue);
    const ResourceLibrary* library = SelectionLibrary(ctx.paths.programDir);
    for (const TypeGroup& group : TypeGroups()) {
        if (std::find(present.begin(), present.end(), group.type) == present.end()) continue;
        add(types, VariantIcon(library, group.type, PlayMark::Plain),
            QString::fromUtf8(group.text.data(), static_cast<qsizetype>(group.text.size())),
            RandomKindOfType(group.type));
    }
}

RandomGameOutcome PlayRandomGameCommand(QWidget* parent, Context& ctx, int kind) {
    const RandomGameOutcome outcome = PlayRandomGame(ctx, kind);
    if (outcome != RandomGameOutcome::NoFavorites) return outcome;
    const QString question = QString::fromUtf8(kNoFavoritesQuestion.data(),
                                               static_cast<qsizetype>(kNoFavoritesQuestion.size()))
                                 .replace(QChar('\r'), QChar('\n'));
    if (QMessageBox::question(parent, QObject::tr("Random game"), question,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        OrganizeFavorites(parent, ctx);
    return outcome;
}

}  // namespace cardvale
