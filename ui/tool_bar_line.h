#pragma once
// The line under the menu bar: the large or the small toolbar, the score and clock panels at
// its right end, and in full screen the "Restore" button beside them. The buttons stand for
// menu commands (CommandSet), so they are enabled and checked with them.

#include <QFrame>
#include <QLabel>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <string_view>

namespace cardvale {

class CommandSet;
class ResourceLibrary;

class ToolBarLine : public QWidget {
    Q_OBJECT

  public:
    ToolBarLine(CommandSet& commands, QWidget* parent);

    // The button pictures of both styles and sizes; a missing picture leaves its button with
    // its text.
    void setPictures(const ResourceLibrary& library);

    void setLarge(bool large);
    bool large() const { return large_; }
    void setFlat(bool flat);
    bool flat() const { return flat_; }
    // XP pictures, or the classic ("2000_") ones with the two separator lines.
    void setXpStyle(bool xp);
    bool xpStyle() const { return xp_; }
    void setToolTipsShown(bool on);
    // Large buttons are narrower on screens under 650 pixels wide.
    void setScreenWidth(int width);

    void setTimeVisible(bool on);
    void setScoreVisible(bool on);
    bool timeVisible() const { return timeShown_; }
    bool scoreVisible() const { return scoreShown_; }
    // The "Restore" button of full screen.
    void setRestoreVisible(bool on);

    // "lblTempo" and "lblScore"; false for other names.
    bool setLabel(std::string_view name, const QString& text);
    QString labelText(std::string_view name) const;

    QToolBar* largeBar() const { return largeBar_; }
    QToolBar* smallBar() const { return smallBar_; }
    QToolBar* currentBar() const { return large_ ? largeBar_ : smallBar_; }
    QFrame* timePanel() const { return pnlTempo_; }
    QFrame* scorePanel() const { return pnlScore_; }
    QToolButton* restoreButton() const;
    // The button of a command on the current toolbar ("tbUndo_Large" names it), or nullptr.
    QToolButton* button(std::string_view baseName) const;

    // The band's height: the large toolbar 50 pixels flat and 52 raised, the small one 23 less;
    // 2 more for the classic separator lines.
    int bandHeight() const;

  signals:
    void toolBarMenuRequested(QPoint globalPos);
    void timeMenuRequested(QPoint globalPos);
    void scoreMenuRequested(QPoint globalPos);
    void restoreClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolBar* makeBar(bool large);
    QFrame* makePanel(const char* name, const char* captionName, const QString& caption,
                      const char* valueName, QLabel** value);
    void applyPictures();
    void applyLook();

    CommandSet& commands_;
    const ResourceLibrary* library_ = nullptr;
    QToolBar* largeBar_;
    QToolBar* smallBar_;
    QFrame* pnlScore_;
    QFrame* pnlTempo_;
    QLabel* lblScore_ = nullptr;
    QLabel* lblTempo_ = nullptr;
    QAction* restoreLarge_ = nullptr;
    QAction* restoreSmall_ = nullptr;
    // The gap between score and clock, closed while the clock is hidden so that the score
    // takes the clock's place.
    QSpacerItem* clockGap_ = nullptr;
    QFrame* grayLine_;
    QFrame* blackLine_;
    bool large_ = true;
    bool flat_ = true;
    bool xp_ = true;
    bool timeShown_ = true;
    bool scoreShown_ = true;
    bool restoreShown_ = false;
    int screenWidth_ = 1280;
};

}  // namespace cardvale
