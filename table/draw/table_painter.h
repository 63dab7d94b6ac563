#pragma once
// Paints the table off screen: the background, every pile with its cards, the marks of empty
// piles, the thickness of stacked piles, completed foundations, selected cards and the card
// being dragged. The table bitmap always holds the whole current picture in table coordinates;
// the screen shows it from the scroll offset down, so an expose needs nothing but ShowTable,
// and a change repaints only the rectangles it touches.

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/context.h"
#include "table/draw/card_pictures.h"
#include "table/draw/screen.h"

namespace cardvale {

// Where a card picture goes.
enum class Surface {
    Table,   // the table bitmap
    Window,  // the screen
    Drag,    // the drag bitmap (its own coordinates)
};

// The mark palette of the completed-foundation patterns and of the mode that shows all cards;
// any other code gives the caller's colour.
inline constexpr int kPaletteSize = 15;
QColor PaletteColour(int code, QColor otherwise = Qt::black);

// How complete foundations are marked ("HighLights_Foundations_Mark" and its colour): 0 none,
// 1 dotted diagonals, 2 solid, 3 backward diagonals, 4 cross hatch, 5 diagonal cross hatch.
struct FoundationMarkStyle {
    int pattern = 0;
    int colour = 0;
};

class TablePainter {
  public:
    TablePainter(Context& ctx, const CardPictures& pictures, Screen& screen);

    // Sizes the table bitmaps to the table area plus 30 pixels each way.
    void resize(int width, int height);
    // The bitmaps grow taller when the table scrolls.
    void growHeight(int rows);
    const QImage& tableBitmap() const { return table_; }
    const CardPictures& pictures() const { return pictures_; }
    const QImage& screenImage() const { return screen_.image(); }
    const QImage& backgroundBitmap() const { return background_; }
    const QImage& dragBitmap() const { return drag_; }
    // Forgets what was prepared from the pictures (after they were loaded again).
    void picturesChanged();

    void setFoundationMarks(FoundationMarkStyle style) { marks_ = style; }
    // The mode that shows all cards: face-down cards show their faces under a pattern.
    void setShowAllCards(bool on) { showAll_ = on; }
    bool showAllCards() const { return showAll_; }

    // Paints the background into both table bitmaps.
    void paintBackground();

    // One card at a position in view coordinates (the drag bitmap: its own coordinates). pile
    // is the pile the card lies in, for the corners of sideways spreads; -1 for none.
    void drawCard(CardCode code, int x, int y, Surface surface, PileId pile = -1);
    void drawBack(int x, int y, Surface surface, PileId pile = -1);
    // The mark of an empty pile at a position (view coordinates).
    void drawEmptyMark(PileId pile, int x, int y, Surface surface);
    // The role word of a pile's empty mark ("stockup", "foundation13"); "021" for the special
    // stock mark; empty for none.
    std::string emptyMarkRole(PileId pile) const;

    // Draws one pile on the table bitmap and the screen, bottom card first.
    void drawPile(PileId pile);
    // Everything: the stock group, foundations, reserves and tableau, in that order.
    void drawAllPiles();
    // The piles in drawing order.
    static const std::array<PileId, kPileCount>& DrawingOrder();
    // Copies a rectangle (view coordinates) of the background to the table bitmap and screen.
    void eraseRect(const QRect& rect);
    // Takes the top count cards of a pile off the picture, redrawing what lay under them.
    void removeTopCards(PileId pile, int count);
    // A pile drawn again after the engine changed it: its old and new places are repainted,
    // with every pile that overlaps them, so the picture is what a full redraw would give.
    void redrawPile(PileId pile);
    // Copies the table bitmap to the screen from the scroll offset down.
    void showTable();
    // Patterns over complete foundations, from foundation first (0-based; below 0: all).
    void markCompletedFoundations(int first);
    // The table laid out again for the metrics and drawn anew.
    void relayoutAndRedraw(const TableMetrics& metrics);
    // Background, every pile, the table shown.
    void fullRedraw();
    // The rectangle (table coordinates) a pile covers as it is now; empty when not placed.
    QRect pileBounds(PileId pile) const;
    // Where the top card of a pile is drawn (view coordinates): raised by the thickness of a
    // stack; the first place of an empty pile.
    QPoint topCardPosition(PileId pile) const;
    // As of the pile's last drawing.
    QRect drawnRect(PileId pile) const { return drawn_[pile]; }

    // The drag picture: a card (or the back, card -1) alone, or a card with the count - 1
    // cards above it in its pile, fanned as they lie.
    void prepareDragPicture(CardCode card);
    void prepareGroupPicture(CardCode card, PileId pile, int count);
    // Dragging: the picture of the lifted card or group at the drag rectangle, with its shadow
    // when shadowed.
    void beginDrag(CardCode card, PileId pile, const Rect& dragRect, bool shadowed);
    // Moves the picture (view coordinates); with drop it is also left on the table bitmap.
    // False when nothing was drawn: the position is unchanged and nothing dropped.
    bool moveDragImage(int x, int y, bool drop);
    // Takes the picture off the screen.
    void endDrag();
    bool dragShown() const { return dragShown_; }
    // The pile the dragged cards were lifted from; -1 when no drag is under way.
    PileId dragSource() const { return dragSource_; }
    QPoint dragPosition() const { return dragAt_; }
    void setDragShadow(bool on) { dragShadow_ = on; }
    bool dragShadow() const { return dragShadow_; }

    // Cards kept off the picture while they fly or wait to be dealt: the top count cards of a
    // pile; holdAll keeps every card of every pile off.
    void holdBack(PileId pile, int count);
    void holdAll();
    void releaseHeld();

    // A card face stamped on the table bitmap and the screen (winning animations).
    void stampCard(CardCode code, int x, int y);
    // The whole face of a covered card on the screen only, until restoreScreen.
    QRect showRaisedCard(CardCode card);
    // Copies a rectangle of the table bitmap (view coordinates) back to the screen.
    void restoreScreen(const QRect& viewRect);

  private:
    // A picture with the extent of its transparent edges per row, so that the opaque middle of
    // each row is one block copy.
    struct Sprite {
        QImage image;
        std::vector<int> left;
        std::vector<int> right;
    };
    static Sprite MakeSprite(const QImage& image);
    // The prepared form of a picture of the card pictures (they stay the same until the next
    // load); other pictures are prepared for each use.
    const Sprite& sprite(const QImage& image);
    void blit(QImage& target, const QImage& picture, QPoint at, const QRect& clip,
              const QImage* bottomBeneath, QPoint beneathOffset);
    void blitOnce(QImage& target, const QImage& picture, QPoint at, const QRect& clip);
    void blitSprite(QImage& target, const Sprite& s, QPoint at, const QRect& clip,
                    const QImage* bottomBeneath, QPoint beneathOffset);
    void drawPileClipped(PileId pile, const QRect& clip);
    void drawStack(PileId pile, int count, const QRect& clip);
    void drawSpread(PileId pile, int count, const QRect& clip);
    void drawOnTable(CardCode code, bool faceDown, QPoint at, PileId pile, const QRect& clip);
    void drawMarkOnTable(PileId pile, QPoint at, const QRect& clip);
    void drawStrips(QPoint place, int d, const QRect& clip);
    void overlayPattern(QImage& target, const QRect& rect, int pattern, QColor colour,
                        const QRect& clip);
    void invertRect(QImage& target, const QRect& rect, const QRect& clip);
    void repaintRegion(const QRect& tableRect);
    void copyToScreen(const QRect& tableRect);
    bool isSelected(CardCode card) const;
    bool foundationComplete(int i) const;
    bool isStacked(PileId pile) const;
    bool sidewaysSpread(PileId pile) const;
    int visibleCount(PileId pile) const;
    int stackThickness(PileId pile, int count) const;
    QPoint tablePosition(PileId pile, int k) const;
    void raiseContentBottom(int bottom);
    QRect dragArea(QPoint at) const;
    void drawDragAt(QImage& target, QPoint at, bool shadow, const QRect& clip);
    QRect viewToTable(const QRect& r) const { return r.translated(0, scroll()); }
    QRect tableToView(const QRect& r) const { return r.translated(0, -scroll()); }
    int scroll() const { return ctx_.geometry.scrollOffset; }
    int cardWidth() const { return pictures_.width(); }
    int cardHeight() const { return pictures_.height(); }

    Context& ctx_;
    const CardPictures& pictures_;
    Screen& screen_;
    QImage table_;
    QImage background_;
    QImage drag_;
    Sprite dragSprite_;
    QImage cornerShade_;
    std::unordered_map<qint64, Sprite> sprites_;
    std::array<QRect, kPileCount> drawn_{};
    FoundationMarkStyle marks_;
    bool showAll_ = false;
    bool dragShadow_ = true;
    bool dragShown_ = false;
    bool dragSingle_ = true;
    QPoint dragAt_;
    PileId dragSource_ = -1;
    QRect shownArea_;
    // Per pile, how many of its top cards are held back.
    std::array<int, kPileCount> held_{};
};

}  // namespace cardvale
