#include "ui/command_set.h"

#include <QMenu>
#include <QWidget>

#include "core/startup.h"

namespace cardvale {

CommandSet::CommandSet(QWidget* owner) : QObject(owner), owner_(owner) {}

QString CommandSet::WithProgramName(QString caption) {
    return caption.replace(
        QStringLiteral("[Program]"),
        QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size())));
}

QAction* CommandSet::add(QMenu* menu, std::string_view name, const QString& caption,
                         const QKeySequence& key, const QString& hint) {
    QList<QKeySequence> keys;
    if (!key.isEmpty()) keys.append(key);
    return add(menu, name, caption, keys, hint);
}

QAction* CommandSet::add(QMenu* menu, std::string_view name, const QString& caption,
                         const QList<QKeySequence>& keys, const QString& hint) {
    auto* action = new QAction(WithProgramName(caption), owner_);
    action->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    action->setShortcuts(keys);
    // A hint that begins with a blank takes the whole status bar while the item is highlighted.
    if (!hint.isEmpty()) action->setStatusTip(QLatin1Char(' ') + hint);
    if (menu != nullptr) menu->addAction(action);
    owner_->addAction(action);
    actions_[std::string(name)] = action;
    return action;
}

QAction* CommandSet::addUnavailable(QMenu* menu, std::string_view name, const QString& caption,
                                    const QKeySequence& key) {
    QAction* action = add(menu, name, caption, key);
    action->setEnabled(false);
    unavailable_.insert(std::string(name));
    return action;
}

void CommandSet::adopt(std::string_view name, QAction* action) {
    action->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    actions_[std::string(name)] = action;
}

QAction* CommandSet::action(std::string_view name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void CommandSet::link(std::string_view command, QAction* button) {
    buttons_.emplace(std::string(command), button);
    QAction* target = action(command);
    if (target == nullptr) return;
    button->setEnabled(target->isEnabled());
    if (target->isCheckable()) {
        button->setCheckable(true);
        button->setChecked(target->isChecked());
        connect(target, &QAction::toggled, button, &QAction::setChecked);
        // A checkable button flips itself before it triggers; the command flips the switch, and
        // the check mark follows what the command made of it.
        connect(button, &QAction::triggered, target, [target, button] {
            button->setChecked(target->isChecked());
            target->trigger();
        });
    } else {
        connect(button, &QAction::triggered, target, &QAction::trigger);
    }
}

QList<QAction*> CommandSet::linked(std::string_view command) const {
    QList<QAction*> found;
    const auto [first, last] = buttons_.equal_range(command);
    for (auto it = first; it != last; ++it) found.append(it->second);
    return found;
}

void CommandSet::enable(std::string_view name, bool on) {
    if (unavailable_.contains(name)) on = false;
    if (QAction* a = action(name)) a->setEnabled(on);
    for (QAction* button : linked(name)) button->setEnabled(on);
}

void CommandSet::check(std::string_view name, bool on) {
    QAction* a = action(name);
    if (a == nullptr) return;
    a->setCheckable(true);
    a->setChecked(on);
    for (QAction* button : linked(name)) button->setChecked(on);
}

bool CommandSet::isEnabled(std::string_view name) const {
    const QAction* a = action(name);
    return a != nullptr && a->isEnabled();
}

bool CommandSet::isChecked(std::string_view name) const {
    const QAction* a = action(name);
    return a != nullptr && a->isChecked();
}

bool CommandSet::isUnavailable(std::string_view name) const {
    return unavailable_.contains(name);
}

void CommandSet::suspendShortcuts(bool suspend) {
    if (suspend) {
        for (const auto& [name, action] : actions_) {
            if (action->shortcuts().isEmpty() || suspended_.contains(action)) continue;
            suspended_[action] = action->shortcuts();
            action->setShortcuts({});
        }
        return;
    }
    for (const auto& [action, keys] : suspended_) action->setShortcuts(keys);
    suspended_.clear();
}

void CommandSet::onTriggered(std::string_view name, std::function<void()> handler) {
    if (QAction* a = action(name))
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
}

}  // namespace cardvale
