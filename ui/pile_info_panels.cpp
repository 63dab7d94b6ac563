#include "ui/pile_info_panels.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace cardvale {
namespace {

// The panels keep this far from the pointer and from the window's right and bottom edges.
constexpr int kEdgeRoom = 57;
constexpr int kFlipGap = 2;
constexpr int kExtraWidth = 10;
constexpr int kRedealGap = 5;

QFrame* NewPanel(QWidget* area, std::initializer_list<QLabel*> labels) {
    auto* panel = new QFrame(area);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    panel->setPalette(colours);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kExtraWidth / 2 - 1, 2, kExtraWidth / 2 - 1, 2);
    layout->setSpacing(0);
    for (QLabel* label : labels) {
        label->setParent(panel);
        layout->addWidget(label);
    }
    panel->hide();
    return panel;
}

}  // namespace

PileInfoPanels::PileInfoPanels(QWidget* area)
    : QObject(area),
      area_(area),
      lblPilesType_(new QLabel),
      lblPilesSize_(new QLabel),
      lblShowRedeals_(new QLabel) {
    lblPilesType_->setObjectName("lblPilesType");
    lblPilesSize_->setObjectName("lblPilesSize");
    lblShowRedeals_->setObjectName("lblShowRedeals");
    pnlPilesSize_ = NewPanel(area, {lblPilesType_, lblPilesSize_});
    pnlPilesSize_->setObjectName("pnlPilesSize");
    pnlShowRedeals_ = NewPanel(area, {lblShowRedeals_});
    pnlShowRedeals_->setObjectName("pnlShowRedeals");
    // The pointer moving onto a panel is a pointer move like any other.
    pnlPilesSize_->installEventFilter(this);
    pnlShowRedeals_->installEventFilter(this);
}

bool PileInfoPanels::showFor(const PileInfo& info, QPoint point) {
    hidePanels();
    if (!PanelWorthShowing(info)) return false;
    lblPilesType_->setText(QString::fromStdString(PanelTitle(info)));
    lblPilesSize_->setText(QString::fromStdString(info.cardText));
    const QFontMetrics metrics = lblPilesType_->fontMetrics();
    // The count line is usually the shorter; it sets the width only when it is not.
    const int textWidth = std::max(metrics.horizontalAdvance(lblPilesType_->text()),
                                   metrics.horizontalAdvance(lblPilesSize_->text()));
    const int width = textWidth + kExtraWidth;
    const int height = pnlPilesSize_->sizeHint().height();
    const bool withRedeals = info.isStock();
    int redealWidth = 0;
    int redealHeight = 0;
    if (withRedeals) {
        lblShowRedeals_->setText(QString::fromStdString(info.redealsLong));
        redealWidth = metrics.horizontalAdvance(lblShowRedeals_->text()) + kExtraWidth;
        redealHeight = pnlShowRedeals_->sizeHint().height();
    }
    // Below and to the right of the pointer, unless that passes the window's edges.
    int left = point.x();
    int top = point.y() - height + kEdgeRoom;
    // The redeal panel shares the left edge; when it is the wider one it decides the turn, so
    // that its text is not cut at the window's edge.
    const int widest = std::max(width, redealWidth);
    if (left + widest > area_->width() - kEdgeRoom) left = point.x() - widest - kFlipGap;
    const int below = withRedeals ? kRedealGap + redealHeight : 0;
    if (top + height + below > area_->height() - kEdgeRoom)
        top = withRedeals ? point.y() - height - redealHeight - kRedealGap - kFlipGap
                          : point.y() - height - kFlipGap;
    pnlPilesSize_->setGeometry(left, top, width, height);
    pnlPilesSize_->raise();
    pnlPilesSize_->show();
    if (withRedeals) {
        pnlShowRedeals_->setGeometry(left, top + height + kRedealGap, redealWidth, redealHeight);
        pnlShowRedeals_->raise();
        pnlShowRedeals_->show();
    }
    return true;
}

void PileInfoPanels::hidePanels() {
    pnlPilesSize_->hide();
    pnlShowRedeals_->hide();
}

bool PileInfoPanels::panelsShown() const {
    return !pnlPilesSize_->isHidden();
}

QString PileInfoPanels::typeText() const {
    return lblPilesType_->text();
}

QString PileInfoPanels::sizeText() const {
    return lblPilesSize_->text();
}

QString PileInfoPanels::redealText() const {
    return lblShowRedeals_->text();
}

bool PileInfoPanels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) hidePanels();
    return QObject::eventFilter(watched, event);
}

}  // namespace cardvale
