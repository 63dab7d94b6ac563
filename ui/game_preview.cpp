#include "ui/game_preview.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "ui/browser_icons.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr std::string_view kBanner = "BROWSER_BANNER";
constexpr int kCardOffsetX = 3;
constexpr int kCardOffsetY = 8;
constexpr int kFallbackTop = 8;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

void FillBackground(QPainter& painter, const QRect& area, bool lowColour) {
    if (lowColour) {
        painter.fillRect(area, QColor(0, 128, 0));
        return;
    }
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, QColor(40, 150, 70));
    gradient.setColorAt(1.0, QColor(0, 70, 30));
    painter.fillRect(area, gradient);
}

}  // namespace

QImage PreviewPicture(const ResourceLibrary* library, const PreviewLayouts& layouts, int gameId,
                      bool lowColour) {
    const double scale = kPreviewScale;
    const QSize size(static_cast<int>(std::lround(kPreviewPictureWidth * scale)),
                     static_cast<int>(std::lround(kPreviewPictureHeight * scale)));
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    FillBackground(painter, image.rect(), lowColour);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const std::vector<PreviewCard>* cards = layouts.find(gameId)) {
        painter.scale(scale, scale);
        for (const PreviewCard& card : *cards) {
            const QImage picture = SmallCardPicture(library, card.picture);
            if (picture.isNull()) continue;
            painter.drawImage(QRectF(card.x + kCardOffsetX, card.y + kCardOffsetY,
                                     kPreviewLayoutCardWidth, kPreviewLayoutCardHeight),
                              picture);
        }
        return image;
    }
    // Without a layout, the variant's own picture of the library, if it has one.
    const QImage fallback = LibraryPicture(library, "GAME" + ZeroPadInt(gameId, 4));
    if (!fallback.isNull())
        painter.drawImage((size.width() - fallback.width()) / 2, kFallbackTop, fallback);
    return image;
}

GamePreview::GamePreview(const ResourceLibrary* library, const PreviewLayouts* layouts,
                         QWidget* parent)
    : QWidget(parent), library_(library), layouts_(layouts) {
    auto* layout = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setFixedSize(static_cast<int>(std::lround(kPreviewPictureWidth * kPreviewScale)),
                           static_cast<int>(std::lround(kPreviewPictureHeight * kPreviewScale)));
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_);

    facts_ = new QWidget(this);
    auto* grid = new QGridLayout(facts_);
    grid->setContentsMargins(0, 0, 0, 0);
    name_ = new QLabel(facts_);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    grid->addWidget(name_, 0, 0, 1, 3);
    auto addRow = [&](int row, const char* caption, QLabel** value, QLabel** bar) {
        grid->addWidget(new QLabel(tr(caption), facts_), row, 0);
        if (bar) {
            *bar = new QLabel(facts_);
            grid->addWidget(*bar, row, 1);
        }
        *value = new QLabel(facts_);
        grid->addWidget(*value, row, bar ? 2 : 1, 1, bar ? 1 : 2);
    };
    addRow(1, "Decks:", &decks_, nullptr);
    addRow(2, "Game time:", &gameTime_, &gameTimeBar_);
    addRow(3, "Difficulty level:", &difficulty_, &difficultyBar_);
    addRow(4, "Skill level:", &skill_, &skillBar_);
    addRow(5, "Chance of winning:", &chance_, &chanceBar_);
    addRow(6, "Redeals:", &redeals_, nullptr);
    grid->setColumnStretch(2, 1);
    layout->addWidget(facts_);
    layout->addStretch();
    showGroup();
}

void GamePreview::setBar(QLabel* label, const std::string& name) {
    const QImage bar = LibraryPicture(library_, name);
    label->setPixmap(bar.isNull() ? QPixmap() : QPixmap::fromImage(bar));
}

void GamePreview::showGame(const PreviewFacts& facts, bool withPicture) {
    facts_->setVisible(true);
    name_->setText(Text(facts.name));
    decks_->setText(facts.known ? QString::number(facts.decks) : QString());
    gameTime_->setText(Text(facts.gameTime));
    difficulty_->setText(Text(facts.difficulty));
    skill_->setText(Text(facts.skill));
    chance_->setText(Text(facts.chance));
    redeals_->setText(Text(facts.redeals));
    setBar(gameTimeBar_, facts.gameTimeBar);
    setBar(difficultyBar_, facts.difficultyBar);
    setBar(skillBar_, facts.skillBar);
    setBar(chanceBar_, facts.chanceBar);
    shown_ =
        withPicture && layouts_ ? PreviewPicture(library_, *layouts_, facts.pictureId) : QImage();
    picture_->setPixmap(shown_.isNull() ? QPixmap() : QPixmap::fromImage(shown_));
}

void GamePreview::showGroup() {
    facts_->setVisible(false);
    shown_ = LibraryPicture(library_, kBanner);
    picture_->setPixmap(shown_.isNull() ? QPixmap() : QPixmap::fromImage(shown_));
}

}  // namespace cardvale
