#pragma once
// The window's commands by the names the engine knows them by ("mnuUndo", "mnuAutoPlay"):
// each menu action, the toolbar buttons that stand for the same command, and the commands whose
// dialogs the program does not have yet, which stay disabled whatever the engine asks.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

class QMenu;
class QWidget;

namespace cardvale {

class CommandSet : public QObject {
    Q_OBJECT

  public:
    // Actions are added to owner as well as to their menu, so that their shortcuts keep working
    // while the menu bar is hidden (full screen).
    explicit CommandSet(QWidget* owner);

    // A menu item named name; a caption's "[Program]" reads "Cardvale 2003".
    QAction* add(QMenu* menu, std::string_view name, const QString& caption,
                 const QKeySequence& key = {}, const QString& hint = {});
    QAction* add(QMenu* menu, std::string_view name, const QString& caption,
                 const QList<QKeySequence>& keys, const QString& hint);
    // A command that has no dialog yet: shown, and disabled for good.
    QAction* addUnavailable(QMenu* menu, std::string_view name, const QString& caption,
                            const QKeySequence& key = {});

    // Registers an action made elsewhere (the item of a submenu) under name.
    void adopt(std::string_view name, QAction* action);

    // The action of a command; nullptr for a name the window does not have.
    QAction* action(std::string_view name) const;
    // Every command, by name.
    const std::map<std::string, QAction*, std::less<>>& actions() const { return actions_; }

    // A toolbar button's action follows the command: triggering it runs the command, and it is
    // enabled and checked with it.
    void link(std::string_view command, QAction* button);
    QList<QAction*> linked(std::string_view command) const;

    // By name; unknown names are ignored, and unavailable commands stay disabled.
    void enable(std::string_view name, bool on);
    void check(std::string_view name, bool on);
    bool isEnabled(std::string_view name) const;
    bool isChecked(std::string_view name) const;
    bool isUnavailable(std::string_view name) const;

    // Takes every shortcut away (the keys then reach the window as plain key presses), or
    // gives them back.
    void suspendShortcuts(bool suspend);

    // Runs handler when the command is chosen (menu, shortcut or toolbar button).
    void onTriggered(std::string_view name, std::function<void()> handler);

    static QString WithProgramName(QString caption);

  private:
    QWidget* owner_;
    std::map<std::string, QAction*, std::less<>> actions_;
    std::multimap<std::string, QAction*, std::less<>> buttons_;
    std::set<std::string, std::less<>> unavailable_;
    std::map<QAction*, QList<QKeySequence>> suspended_;
};

}  // namespace cardvale
