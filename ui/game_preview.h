#pragma once
// The preview of the game browser: the variant's name and facts with their bar pictures, and a
// small picture of its first deal drawn from "solp.dat" with the small ("L") card pictures.

#include <QImage>
#include <QWidget>

#include "rules/browser_list.h"
#include "rules/preview_layouts.h"

class QLabel;

namespace cardvale {

class ResourceLibrary;

inline constexpr int kPreviewPictureWidth = kPreviewLayoutWidth + 6;
inline constexpr int kPreviewPictureHeight = kPreviewLayoutHeight + 16;
// The layouts place cards of 14 x 19; drawn larger, the "L" cards keep their own size and stay
// readable.
inline constexpr double kPreviewScale = 1.75;

// The picture of a variant, at kPreviewScale: the green background, then the layout's cards at
// (x + 3, y + 8);
// without a layout, the library's "GAME" + 4-digit id picture centred at the top, 8 pixels down.
// lowColour gives the plain green of displays with 256 colours or fewer.
QImage PreviewPicture(const ResourceLibrary* library, const PreviewLayouts& layouts, int gameId,
                      bool lowColour = false);

class GamePreview : public QWidget {
    Q_OBJECT

  public:
    GamePreview(const ResourceLibrary* library, const PreviewLayouts* layouts,
                QWidget* parent = nullptr);

    // A variant's facts, and its picture when pictures are on.
    void showGame(const PreviewFacts& facts, bool withPicture);
    // A group node: the banner picture and no facts.
    void showGroup();

    QLabel* nameLabel() const { return name_; }
    QLabel* decksLabel() const { return decks_; }
    QLabel* gameTimeLabel() const { return gameTime_; }
    QLabel* difficultyLabel() const { return difficulty_; }
    QLabel* skillLabel() const { return skill_; }
    QLabel* chanceLabel() const { return chance_; }
    QLabel* redealsLabel() const { return redeals_; }
    QLabel* pictureLabel() const { return picture_; }
    // The picture shown, null when none.
    QImage picture() const { return shown_; }

  private:
    void setBar(QLabel* label, const std::string& name);

    const ResourceLibrary* library_;
    const PreviewLayouts* layouts_;
    QWidget* facts_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* decks_ = nullptr;
    QLabel* gameTime_ = nullptr;
    QLabel* difficulty_ = nullptr;
    QLabel* skill_ = nullptr;
    QLabel* chance_ = nullptr;
    QLabel* redeals_ = nullptr;
    QLabel* gameTimeBar_ = nullptr;
    QLabel* difficultyBar_ = nullptr;
    QLabel* skillBar_ = nullptr;
    QLabel* chanceBar_ = nullptr;
    QLabel* picture_ = nullptr;
    QImage shown_;
};

}  // namespace cardvale
