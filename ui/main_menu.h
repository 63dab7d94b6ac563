#pragma once
// The menus of the main window: the menu bar, the table menu (popMain) and the menus of the
// toolbar (popTB) and of the clock and score panels (popTime, popScore). Every item is a
// command of the CommandSet named as the engine knows it; the window connects the handlers.

#include <span>
#include <string>

#include "table/resource_library.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace cardvale {

class CommandSet;

void BuildMainMenu(QMenuBar* bar, CommandSet& commands);
QMenu* BuildTableMenu(QWidget* parent, CommandSet& commands);
QMenu* BuildToolBarMenu(QWidget* parent, CommandSet& commands);
QMenu* BuildTimeMenu(QWidget* parent, CommandSet& commands);
QMenu* BuildScoreMenu(QWidget* parent, CommandSet& commands);

// The menu pictures ("MN_NEW" ...) and the game-type icons of the random game menu.
void SetMenuPictures(CommandSet& commands, const ResourceLibrary& library);

// A variant type of the catalogue, as the random game menu offers it.
struct GameTypeItem {
    int type;
    const char* caption;
    const char* icon;
};
std::span<const GameTypeItem> GameTypes();
// The command of one type in the random game menu: "mnuRandomType05" for type 5.
std::string RandomTypeCommand(int type);

}  // namespace cardvale
