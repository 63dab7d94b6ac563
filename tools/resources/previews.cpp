#include "tools/resources/previews.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "table/card_sizes.h"
#include "tools/resources/backgrounds.h"
#include "tools/resources/card_backs.h"
#include "tools/resources/card_faces.h"
#include "tools/resources/painting.h"
#include "tools/resources/table_pictures.h"
#include "tools/resources/window_pictures.h"

namespace cardvale::resources {
namespace {

const QColor kFelt(26, 102, 58);

// Thirteen faces per suit row, then the joker; gap pixels between the cards.
QImage FacesSheet(const CardStyle& style, char letter) {
    const CardSize size = *CardSizeByLetter(letter);
    const int gap = 6;
    const int w = size.width, h = size.height;
    QImage sheet(gap + 14 * (w + gap), gap + 4 * (h + gap), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kFelt);
    QPainter p(&sheet);
    for (Suit suit : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) {
            const int row = static_cast<int>(suit);
            p.drawImage(QPoint(gap + (rank - 1) * (w + gap), gap + row * (h + gap)),
                        DrawFace(style, rank, suit, w, h));
        }
    }
    p.drawImage(QPoint(gap + 13 * (w + gap), gap), DrawJoker(style, w, h));
    return sheet;
}

// A few cards blown up pixel for pixel, to judge the small sizes.
QImage ZoomSheet(const CardStyle& style, char letter, int zoom) {
    const CardSize size = *CardSizeByLetter(letter);
    const std::pair<int, Suit> picks[] = {{1, Suit::Spades},  {10, Suit::Hearts},
                                          {7, Suit::Clubs},   {11, Suit::Spades},
                                          {12, Suit::Hearts}, {13, Suit::Diamonds}};
    const int gap = 4;
    QImage row(gap + 7 * (size.width + gap), size.height + 2 * gap,
               QImage::Format_ARGB32_Premultiplied);
    row.fill(kFelt);
    QPainter p(&row);
    int x = gap;
    for (const auto& [rank, suit] : picks) {
        p.drawImage(QPoint(x, gap), DrawFace(style, rank, suit, size.width, size.height));
        x += size.width + gap;
    }
    p.drawImage(QPoint(x, gap), DrawJoker(style, size.width, size.height));
    p.end();
    return row.scaled(row.width() * zoom, row.height() * zoom);
}

// The twelve court cards, enlarged.
QImage CourtSheet(const CardStyle& style, char letter, int zoom) {
    const CardSize size = *CardSizeByLetter(letter);
    const int gap = 4;
    QImage sheet(gap + 6 * (size.width + gap), gap + 2 * (size.height + gap),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kFelt);
    QPainter p(&sheet);
    int k = 0;
    for (Suit suit : kSuits) {
        for (int rank = 11; rank <= 13; ++rank, ++k) {
            p.drawImage(
                QPoint(gap + (k % 6) * (size.width + gap), gap + (k / 6) * (size.height + gap)),
                DrawFace(style, rank, suit, size.width, size.height));
        }
    }
    p.end();
    return sheet.scaled(sheet.width() * zoom, sheet.height() * zoom, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

// The top-left corners of every rank at one size, eight times enlarged pixel for pixel.
QImage CornerSheet(const CardStyle& style, char letter) {
    const CardSize size = *CardSizeByLetter(letter);
    const int cw = size.width / 3, ch = size.height * 2 / 5;
    QImage sheet(14 * (cw + 1), 2 * (ch + 1), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kFelt);
    QPainter p(&sheet);
    for (int rank = 1; rank <= 13; ++rank) {
        for (int row = 0; row < 2; ++row) {
            const Suit suit = row == 0 ? Suit::Hearts : Suit::Spades;
            const QImage face = DrawFace(style, rank, suit, size.width, size.height);
            p.drawImage(QPoint((rank - 1) * (cw + 1), row * (ch + 1)), face.copy(0, 0, cw, ch));
        }
    }
    p.drawImage(QPoint(13 * (cw + 1), 0),
                DrawJoker(style, size.width, size.height).copy(0, 0, cw, 2 * ch));
    p.end();
    return sheet.scaled(sheet.width() * 8, sheet.height() * 8);
}

// Every built-in back at size B, then deck 011 at each size and the add-on backs.
QImage BacksSheet() {
    const CardSize b = *CardSizeByLetter('B');
    const int gap = 6;
    QImage sheet(gap + 10 * (b.width + gap), gap + 4 * (b.height + gap) + 138 + gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kFelt);
    QPainter p(&sheet);
    int k = 0;
    for (const DeckInfo& deck : BuiltInDecks()) {
        p.drawImage(QPoint(gap + (k % 10) * (b.width + gap), gap + (k / 10) * (b.height + gap)),
                    DrawBack(deck.number, b.width, b.height));
        ++k;
    }
    int x = gap;
    const int y = gap + 3 * (b.height + gap);
    for (const CardSize& size : kCardSizes) {
        p.drawImage(QPoint(x, y), DrawBack(11, size.width, size.height));
        x += size.width + gap;
    }
    x = gap;
    for (const DeckInfo& deck : AddOnDecks()) {
        p.drawImage(QPoint(x, y + 138 + gap), DrawBack(deck.number, b.width, b.height));
        x += b.width + gap;
    }
    return sheet;
}

// Each background tiled two by two and shrunk, so that seams would show.
QImage BackgroundsSheet(const std::vector<BackgroundInfo>& list) {
    const int cell = 128, gap = 4, cols = 10;
    const int rows = static_cast<int>((list.size() + cols - 1) / cols);
    QImage sheet(gap + cols * (cell + gap), gap + rows * (cell + gap), QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const QImage tile = DrawBackground(list[k]);
        QImage twice(2 * tile.width(), 2 * tile.height(), QImage::Format_RGB32);
        QPainter t(&twice);
        for (int i = 0; i < 4; ++i)
            t.drawImage(QPoint((i % 2) * tile.width(), (i / 2) * tile.height()), tile);
        t.end();
        const int i = static_cast<int>(k);
        p.drawImage(
            QRect(gap + (i % cols) * (cell + gap), gap + (i / cols) * (cell + gap), cell, cell),
            twice);
    }
    return sheet;
}

// Every window picture and pointer on a light ground, in rows of growing height.
QImage WindowSheet() {
    std::vector<NamedPicture> all = WindowPictures();
    for (NamedPicture& c : Cursors()) all.push_back(c);
    const int width = 1200, gap = 6;
    int x = gap, y = gap, rowHeight = 0;
    std::vector<QPoint> places;
    for (const NamedPicture& n : all) {
        if (x + n.picture.width() + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += n.picture.width() + gap;
        rowHeight = std::max(rowHeight, n.picture.height());
    }
    QImage sheet(width, y + rowHeight + gap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 233, 216));
    QPainter p(&sheet);
    for (std::size_t k = 0; k < all.size(); ++k) p.drawImage(places[k], all[k].picture);
    return sheet;
}

// The pile marks at size B, and a stacked pile with its borders and a card with its shadow.
QImage TableSheet(char letter) {
    const CardSize size = *CardSizeByLetter(letter);
    const int gap = 8;
    QImage sheet(gap + 12 * (size.width + gap), 3 * (size.height + gap) + 40,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kFelt);
    QPainter p(&sheet);
    int k = 0;
    for (const QString& suffix : MarkSuffixes()) {
        p.drawImage(
            QPoint(gap + (k % 12) * (size.width + gap), gap + (k / 12) * (size.height + gap)),
            DrawMark(suffix, size.width, size.height));
        ++k;
    }
    const int y = gap + 2 * (size.height + gap);
    // A stack four cards thick: the top card up and left by four, the strips in the gap.
    const int d = 4;
    const int px = gap + d, py = y + d;
    p.drawImage(QPoint(px - d, py - d + size.height),
                DrawBorder(2, size.width, size.height).copy(0, 15 - d, size.width + d + 1, d + 1));
    p.drawImage(QPoint(px - d + size.width, py - d),
                DrawBorder(1, size.width, size.height).copy(15 - d, 0, d + 1, size.height));
    p.drawImage(QPoint(px - d, py - d), DrawBack(11, size.width, size.height));
    const int x = gap + 2 * (size.width + gap);
    p.drawImage(QPoint(x, y), DrawFace(DefaultStyle(), 12, Suit::Hearts, size.width, size.height));
    p.drawImage(QPoint(x + size.width, y + 7), DrawShadow(1, size.width, size.height));
    p.drawImage(QPoint(x + 8, y + size.height), DrawShadow(2, size.width, size.height));
    return sheet;
}

bool Save(const QImage& picture, const QString& folder, const QString& name) {
    return picture.save(folder + QLatin1Char('/') + name, "png");
}

}  // namespace

bool WritePreviews(const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    for (const CardStyle* style : {&DefaultStyle(), &ClassicStyle(), &SixteenColourStyle()}) {
        for (char letter : {'N', 'B', 'X'}) {
            const QString name = QStringLiteral("faces-%1-%2.png")
                                     .arg(QString::fromStdString(style->code))
                                     .arg(QLatin1Char(letter));
            ok = Save(FacesSheet(*style, letter), folder, name) && ok;
        }
    }
    for (const CardStyle* style : {&FourColourStyle(), &ChildrenStyle(), &TraditionalStyle()}) {
        const QString name =
            QStringLiteral("faces-plus-%1-B.png").arg(QString::fromStdString(style->code));
        ok = Save(FacesSheet(*style, 'B'), folder, name) && ok;
    }
    for (char letter : {'N', 'M', 'L'}) {
        ok = Save(ZoomSheet(DefaultStyle(), letter, letter == 'L' ? 6 : 4), folder,
                  QStringLiteral("zoom-001-%1.png").arg(QLatin1Char(letter))) &&
             ok;
    }
    ok = Save(ZoomSheet(DefaultStyle(), 'B', 3), folder, QStringLiteral("zoom-001-B.png")) && ok;
    ok = Save(BacksSheet(), folder, QStringLiteral("backs.png")) && ok;
    ok = Save(WindowSheet(), folder, QStringLiteral("window-pictures.png")) && ok;
    ok = Save(TableSheet('B'), folder, QStringLiteral("table-B.png")) && ok;
    ok = Save(BackgroundsSheet(BuiltInBackgrounds()), folder, QStringLiteral("backgrounds.png")) &&
         ok;
    ok = Save(BackgroundsSheet(AddOnBackgrounds()), folder,
              QStringLiteral("backgrounds-plus.png")) &&
         ok;
    ok = Save(CornerSheet(DefaultStyle(), 'N'), folder, QStringLiteral("corners-001-N.png")) && ok;
    ok = Save(CornerSheet(ClassicStyle(), 'N'), folder, QStringLiteral("corners-002-N.png")) && ok;
    ok = Save(CourtSheet(DefaultStyle(), 'X', 2), folder, QStringLiteral("courts-001-X.png")) && ok;
    return ok;
}

}  // namespace cardvale::resources
