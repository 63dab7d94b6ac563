#pragma once
// The status bar of the main window: five owner-drawn panels describing the pile under the
// pointer (kind with its picture, number of piles, number of cards, building rule with suit
// pictures, redeals), each with its own hover hint. A menu hint that begins with a blank covers
// the whole bar until any other hint arrives.

#include <QImage>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <array>
#include <map>

#include "rules/pile_info.h"
#include "table/resource_library.h"

namespace cardvale {

class StatusPanel;

class StatusBar : public QStatusBar {
    Q_OBJECT

  public:
    enum Panel { KindPanel = 0, PilesPanel, CardsPanel, RulePanel, RedealsPanel, PanelCount };

    explicit StatusBar(QWidget* parent = nullptr);

    // Takes the pile-kind pictures ("STATUSBAR_*") and suit pictures ("SUIT_*") from the
    // library; missing pictures are simply not drawn.
    void setPictures(const ResourceLibrary& library);

    void showPile(const PileInfo& info);
    // Empties the panels (no pile under the pointer, no game).
    void clearPile();
    // A menu hint: one beginning with a blank is shown across the whole bar, any other hint
    // (the empty one too) brings the panels back. The main window routes its status tips here.
    void showSimpleText(const QString& text);
    bool simpleTextShown() const;

    // For tests and the accessibility layer: what a panel shows, and its hover hint.
    QString panelText(int panel) const;
    QString panelHint(int panel) const;
    QWidget* panelWidget(int panel) const;
    // Where a panel lies in the bar's own coordinates.
    QRect panelRect(int panel) const;

    // The picture drawn in the kind panel for a label ("STATUSBAR_TABLEAU" for "Tableau"),
    // chosen by the label's first characters; empty when none fits.
    static QString KindPictureName(const QString& label);

  private:
    std::array<StatusPanel*, PanelCount> panels_{};
    std::map<QString, QImage> kindPictures_;
    std::map<QChar, QImage> suitPictures_;
};

}  // namespace cardvale
