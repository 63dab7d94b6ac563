#include "ui/tool_bar_line.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <array>

#include "table/draw/resource_images.h"
#include "ui/command_set.h"

namespace cardvale {
namespace {

struct ToolButtonSpec {
    const char* baseName;  // "tbNew" + "_Large" / "_Small"
    const char* picture;   // "TB_" + picture + "_LARGE" / "_SMALL"
    const char* command;
    const char* tip;
    bool smallOnly;
    bool hasDisabledPicture;
    bool groupEnd;  // a separator follows
};

constexpr std::array kButtons = {
    ToolButtonSpec{"tbNew", "NEW", "mnuNew", "New game", false, false, false},
    ToolButtonSpec{"tbOpen", "OPEN", "mnuOpen", "Open a game", false, false, true},
    ToolButtonSpec{"tbRestart", "RESTART", "mnuRestart", "Restart game", false, true, false},
    ToolButtonSpec{"tbSave", "SAVE", "mnuSave", "Save", true, true, true},
    ToolButtonSpec{"tbUndo", "UNDO", "mnuUndo", "Undo", false, true, false},
    ToolButtonSpec{"tbRedo", "REDO", "mnuRedo", "Redo", false, true, false},
    ToolButtonSpec{"tbAutoplay", "AUTOPLAY", "mnuAutoPlay", "Autoplay", false, true, true},
    ToolButtonSpec{"tbStats", "STAT", "mnuGameStatistics", "Game statistics", false, false, false},
    ToolButtonSpec{"tbRules", "RULES", "mnuRules", "Rules", false, false, true},
    ToolButtonSpec{"tbExit", "EXIT", "mnuExit", "Exit", false, false, false},
};

constexpr int kLargeBandFlat = 50;
constexpr int kLargeBandRaised = 52;
constexpr int kSmallBandLess = 23;
constexpr int kLargeButtonWidth = 50;
constexpr int kNarrowLargeButtonWidth = 46;
constexpr int kNarrowScreen = 650;
constexpr int kSmallButtonWidth = 25;
constexpr int kPanelHeightLarge = 24;
constexpr int kPanelHeightSmall = 20;
constexpr int kClockRightMargin = 15;
constexpr int kPanelGap = 5;

QString Suffix(bool large) {
    return large ? QStringLiteral("_Large") : QStringLiteral("_Small");
}

QString PictureName(const char* picture, bool large, bool xp, bool disabled) {
    QString name = (xp ? QStringLiteral("TB_") : QStringLiteral("2000_TB_")) +
                   QLatin1String(picture) + (large ? "_LARGE" : "_SMALL");
    if (disabled) name += QStringLiteral("_DIS");
    return name;
}

QPixmap Picture(const ResourceLibrary& library, const QString& name) {
    return QPixmap::fromImage(ResourceImage(library, name.toStdString()));
}

const char* kLineStyle = R"(
cardvale--ToolBarLine {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fcfcfb, stop:1 #e6e9ec);
    border-bottom: 1px solid #aeb5bd;
}
QToolBar { background: transparent; border: none; spacing: 1px; }
QToolBar::separator { background: #c8cdd3; width: 1px; margin: 7px 5px; }
QFrame#pnlTempo, QFrame#pnlScore {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b7a4b, stop:1 #1c5634);
    border: 1px solid #174a2c;
    border-radius: 7px;
}
QFrame#pnlTempo QLabel, QFrame#pnlScore QLabel { color: #e6f4ea; background: transparent; }
QLabel#lblTempo, QLabel#lblScore { color: #ffffff; font-weight: bold; }
QFrame#pnlTBGrayLine { background: #8c9299; border: none; }
QFrame#pnlTBBlackLine { background: #ffffff; border: none; }
)";

const char* kFlatButtons = R"(
QToolButton { border: 1px solid transparent; border-radius: 6px; padding: 2px; }
QToolButton:hover { background: rgba(33, 105, 62, 0.10); border-color: rgba(33, 105, 62, 0.35); }
QToolButton:pressed, QToolButton:checked {
    background: rgba(33, 105, 62, 0.20); border-color: rgba(33, 105, 62, 0.50);
}
)";

const char* kRaisedButtons = R"(
QToolButton {
    border: 1px solid #b3b9c1; border-radius: 5px; padding: 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e1e5e9);
}
QToolButton:hover { border-color: #5b8f6e; }
QToolButton:pressed, QToolButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d3dbd5, stop:1 #eef2ef);
}
QToolButton:disabled { background: #eef0f2; border-color: #d3d7dc; }
QToolButton[popupMode="1"] { padding-right: 12px; }
QToolButton::menu-button {
    width: 12px; border: 1px solid #b3b9c1;
    border-top-right-radius: 5px; border-bottom-right-radius: 5px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e1e5e9);
}
)";

}  // namespace

ToolBarLine::ToolBarLine(CommandSet& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("coolBarToolBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kLineStyle));

    largeBar_ = makeBar(true);
    smallBar_ = makeBar(false);
    pnlScore_ =
        makePanel("pnlScore", "lblScore2", QStringLiteral("Score:"), "lblScore", &lblScore_);
    pnlTempo_ = makePanel("pnlTempo", "lblTempo2", QStringLiteral("Time:"), "lblTempo", &lblTempo_);
    lblTempo_->setText(QStringLiteral("0:00:00"));
    lblScore_->setText(QStringLiteral("0"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(largeBar_);
    row->addWidget(smallBar_);
    row->addStretch(1);
    row->addWidget(pnlScore_, 0, Qt::AlignVCenter);
    clockGap_ = new QSpacerItem(kPanelGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addSpacerItem(clockGap_);
    row->addWidget(pnlTempo_, 0, Qt::AlignVCenter);
    row->addSpacing(kClockRightMargin);
    for (bool large : {true, false}) {
        auto* restore = new QToolButton(this);
        restore->setObjectName(QStringLiteral("tbRestoreAfterFS") + Suffix(large));
        restore->setToolTip(QStringLiteral("Restore the regular view (F11 or Esc)"));
        restore->setAutoRaise(true);
        restore->hide();
        connect(restore, &QToolButton::clicked, this, &ToolBarLine::restoreClicked);
        row->addWidget(restore, 0, Qt::AlignVCenter);
    }

    grayLine_ = new QFrame(this);
    grayLine_->setObjectName(QStringLiteral("pnlTBGrayLine"));
    blackLine_ = new QFrame(this);
    blackLine_->setObjectName(QStringLiteral("pnlTBBlackLine"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row, 1);
    for (QFrame* line : {grayLine_, blackLine_}) {
        line->setFixedHeight(1);
        column->addWidget(line);
    }
    for (QWidget* w : {static_cast<QWidget*>(largeBar_), static_cast<QWidget*>(smallBar_),
                       static_cast<QWidget*>(this)}) {
        w->installEventFilter(this);
    }
    pnlTempo_->installEventFilter(this);
    pnlScore_->installEventFilter(this);
    applyLook();
}

QToolBar* ToolBarLine::makeBar(bool large) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(large ? QStringLiteral("toolBarLarge") : QStringLiteral("toolBarSmall"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButtonSpec& entry : kButtons) {
        if (large && entry.smallOnly) continue;
        auto* action = new QAction(QString::fromLatin1(entry.tip), bar);
        action->setObjectName(QLatin1String(entry.baseName) + Suffix(large));
        bar->addAction(action);
        if (QWidget* w = bar->widgetForAction(action)) w->setObjectName(action->objectName());
        commands_.link(entry.command, action);
        if (entry.groupEnd && &entry != &kButtons.back()) bar->addSeparator();
    }
    return bar;
}

QFrame* ToolBarLine::makePanel(const char* name, const char* captionName, const QString& caption,
                               const char* valueName, QLabel** value) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(9, 0, 10, 0);
    layout->setSpacing(5);
    auto* captionLabel = new QLabel(caption, panel);
    captionLabel->setObjectName(QLatin1String(captionName));
    *value = new QLabel(panel);
    (*value)->setObjectName(QLatin1String(valueName));
    (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captionLabel->setAlignment(Qt::AlignVCenter);
    layout->addWidget(captionLabel);
    layout->addWidget(*value, 1);
    return panel;
}

void ToolBarLine::setPictures(const ResourceLibrary& library) {
    library_ = &library;
    applyPictures();
}

void ToolBarLine::applyPictures() {
    if (library_ == nullptr) return;
    const QString prefix = xp_ ? QStringLiteral("TB_") : QStringLiteral("2000_TB_");
    for (bool large : {true, false}) {
        QToolBar* bar = large ? largeBar_ : smallBar_;
        for (const ToolButtonSpec& entry : kButtons) {
            if (large && entry.smallOnly) continue;
            auto* action = bar->findChild<QAction*>(QLatin1String(entry.baseName) + Suffix(large));
            if (action == nullptr) continue;
            QIcon icon;
            const QPixmap normal = Picture(*library_, PictureName(entry.picture, large, xp_, false));
            if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
            if (entry.hasDisabledPicture) {
                const QPixmap off = Picture(*library_, PictureName(entry.picture, large, xp_, true));
                if (!off.isNull()) icon.addPixmap(off, QIcon::Disabled);
            }
            action->setIcon(icon);
        }
        auto* restore = findChild<QToolButton*>(QStringLiteral("tbRestoreAfterFS") + Suffix(large));
        const QString name =
            prefix + (large ? "RESTORE_AFTER_F11_LARGE" : "RESTORE_AFTER_F11_SMALL");
        restore->setIcon(QIcon(Picture(*library_, name)));
        restore->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    }
}

void ToolBarLine::applyLook() {
    largeBar_->setVisible(large_);
    smallBar_->setVisible(!large_);
    const int band = (flat_ ? kLargeBandFlat : kLargeBandRaised) - (large_ ? 0 : kSmallBandLess);
    const int buttonWidth =
        large_ ? (screenWidth_ < kNarrowScreen ? kNarrowLargeButtonWidth : kLargeButtonWidth)
               : kSmallButtonWidth;
    const QString buttons = QString::fromLatin1(flat_ ? kFlatButtons : kRaisedButtons);
    for (QToolBar* bar : {largeBar_, smallBar_}) {
        bar->setStyleSheet(buttons);
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            b->setAutoRaise(flat_);
            if (!b->objectName().startsWith(QLatin1String("tb"))) continue;
            b->setFixedWidth(buttonWidth);
            b->setFixedHeight(band - (large_ ? 8 : 4));
        }
    }
    const int panelHeight = large_ ? kPanelHeightLarge : kPanelHeightSmall;
    for (QFrame* panel : {pnlScore_, pnlTempo_}) {
        panel->setFixedHeight(panelHeight);
        QFont font = panel->font();
        font.setPointSizeF(large_ ? 10.0 : 9.0);
        for (QLabel* label : panel->findChildren<QLabel*>()) label->setFont(font);
    }
    const QFontMetrics metrics(lblTempo_->font());
    lblTempo_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 8);
    lblScore_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-0000")) + 8);
    grayLine_->setVisible(!xp_);
    blackLine_->setVisible(!xp_);
    setFixedHeight(bandHeight());
    for (bool large : {true, false}) {
        if (auto* b = findChild<QToolButton*>(QStringLiteral("tbRestoreAfterFS") + Suffix(large)))
            b->setVisible(restoreShown_ && large == large_);
    }
    setTimeVisible(timeShown_);
    pnlScore_->setVisible(scoreShown_);
}

int ToolBarLine::bandHeight() const {
    const int band = (flat_ ? kLargeBandFlat : kLargeBandRaised) - (large_ ? 0 : kSmallBandLess);
    return band + (xp_ ? 0 : 2);
}

void ToolBarLine::setLarge(bool large) {
    large_ = large;
    applyLook();
}

void ToolBarLine::setFlat(bool flat) {
    flat_ = flat;
    applyLook();
}

void ToolBarLine::setXpStyle(bool xp) {
    xp_ = xp;
    applyPictures();
    applyLook();
}

void ToolBarLine::setToolTipsShown(bool on) {
    for (QToolBar* bar : {largeBar_, smallBar_}) {
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            b->setToolTip(on && b->defaultAction() ? b->defaultAction()->text() : QString());
    }
}

void ToolBarLine::setScreenWidth(int width) {
    screenWidth_ = width;
    applyLook();
}

void ToolBarLine::setTimeVisible(bool on) {
    timeShown_ = on;
    pnlTempo_->setVisible(on);
    clockGap_->changeSize(on ? kPanelGap : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (layout() != nullptr) layout()->invalidate();
}

void ToolBarLine::setScoreVisible(bool on) {
    scoreShown_ = on;
    pnlScore_->setVisible(on);
}

void ToolBarLine::setRestoreVisible(bool on) {
    restoreShown_ = on;
    applyLook();
}

QToolButton* ToolBarLine::restoreButton() const {
    return findChild<QToolButton*>(QStringLiteral("tbRestoreAfterFS") + Suffix(large_));
}

QToolButton* ToolBarLine::button(std::string_view baseName) const {
    const QString name =
        QString::fromUtf8(baseName.data(), static_cast<qsizetype>(baseName.size()));
    return currentBar()->findChild<QToolButton*>(name + Suffix(large_));
}

bool ToolBarLine::setLabel(std::string_view name, const QString& text) {
    if (name == "lblTempo") {
        lblTempo_->setText(text);
        return true;
    }
    if (name == "lblScore") {
        lblScore_->setText(text);
        return true;
    }
    return false;
}

QString ToolBarLine::labelText(std::string_view name) const {
    if (name == "lblTempo") return lblTempo_->text();
    if (name == "lblScore") return lblScore_->text();
    return {};
}

bool ToolBarLine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return QWidget::eventFilter(watched, event);
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    if (watched == pnlTempo_) {
        emit timeMenuRequested(at);
    } else if (watched == pnlScore_) {
        emit scoreMenuRequested(at);
    } else {
        emit toolBarMenuRequested(at);
    }
    return true;
}

}  // namespace cardvale
