#pragma once
// The small panels shown beside the pointer when it rests on a pile: the pile kind with the
// number of such piles and the number of cards, and for the stock a second panel with the
// redeals. They lie over the table and disappear at the next pointer move or key press.

#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include "rules/pile_info.h"

namespace cardvale {

class PileInfoPanels : public QObject {
    Q_OBJECT

  public:
    // The panels are children of area (the main window's client); points are in its
    // coordinates.
    explicit PileInfoPanels(QWidget* area);

    // Shows the panels for the pile at point; nothing is shown for a pile without cards
    // (other than the stock). True when the panels are shown.
    bool showFor(const PileInfo& info, QPoint point);
    void hidePanels();
    bool panelsShown() const;

    // pnlPilesSize with its two lines, and pnlShowRedeals.
    QFrame* sizePanel() const { return pnlPilesSize_; }
    QFrame* redealPanel() const { return pnlShowRedeals_; }
    QString typeText() const;
    QString sizeText() const;
    QString redealText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* area_;
    QFrame* pnlPilesSize_;
    QLabel* lblPilesType_;
    QLabel* lblPilesSize_;
    QFrame* pnlShowRedeals_;
    QLabel* lblShowRedeals_;
};

}  // namespace cardvale
