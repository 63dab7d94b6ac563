#include "table/draw/table_painter.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>

#include "play/moves.h"
#include "play/stock.h"
#include "rules/rule_params.h"

namespace cardvale {
namespace {

constexpr std::array<QRgb, kPaletteSize> kPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 255),   qRgb(0, 255, 255),   qRgb(0, 255, 0),
    qRgb(255, 185, 220), qRgb(255, 70, 70), qRgb(255, 255, 128), qRgb(0, 0, 160),
    qRgb(0, 128, 128),   qRgb(0, 128, 64),  qRgb(255, 128, 255), qRgb(128, 0, 64),
    qRgb(128, 128, 0),   qRgb(128, 0, 0),   qRgb(192, 192, 192),
};

// The colour code of the pattern over face-down cards in the mode that shows all cards.
constexpr int kShowAllColour = 11;
// The lift of a picked-up card and the depth of its shadow.
constexpr int kShadowMargin = 9;
constexpr int kShadowDepth = 7;
// Stacks thicken by a pixel every seven cards, up to these limits.
constexpr int kStockStackLimit = 15;
constexpr int kFoundationStackLimit = 2;

// A premultiplied pixel laid over another.
inline QRgb Over(QRgb source, QRgb beneath) {
    const unsigned alpha = qAlpha(source);
    if (alpha == 255) return source;
    if (alpha == 0) return beneath;
    const unsigned keep = 255 - alpha;
    const auto channel = [&](unsigned s, unsigned d) { return s + (d * keep + 127) / 255; };
    return qRgba(static_cast<int>(channel(qRed(source), qRed(beneath))),
                 static_cast<int>(channel(qGreen(source), qGreen(beneath))),
                 static_cast<int>(channel(qBlue(source), qBlue(beneath))),
                 static_cast<int>(channel(alpha, qAlpha(beneath))));
}

inline QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
inline const QRgb* Row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

QRect CardRect(QPoint at, int w, int h) {
    return QRect(at.x(), at.y(), w, h);
}

// The foundation marks of the base ranks (rule parameter 55 + i); empty for ranks without one.
std::string RankMark(int code) {
    switch (code) {
        case 1:
        case 58:
        case 81:
        case 85:
            return "foundationa";
        case 2:
        case 90:
            return "foundation2";
        case 13:
        case 64:
        case 84:
            return "foundation13";
        default:
            break;
    }
    if (code >= 3 && code <= 12) return "foundation" + std::to_string(code);
    return {};
}

std::string ReserveMark(const Context& ctx, int i) {
    const int code = ctx.param(param::ReserveAccepts + i);
    if (code == 4) return "position";
    const int first = ctx.param(param::ReserveAccepts);
    if (first == 9) return "emptypositionjqk";
    if (first == 8) return "foundation13";
    switch (code) {
        case 88:
            return "foundation11";
        case 89:
        case 119:
            return "foundation12";
        case 90:
            return "foundation13";
        case 107:
        case 147:
            return "foundationa";
        case 148:
            return "foundation2";
        default:
            return "emptyposition";
    }
}

}  // namespace

QColor PaletteColour(int code, QColor otherwise) {
    if (code < 0 || code >= kPaletteSize) return otherwise;
    return QColor(kPalette[code]);
}

TablePainter::TablePainter(Context& ctx, const CardPictures& pictures, Screen& screen)
    : ctx_(ctx), pictures_(pictures), screen_(screen) {}

const std::array<PileId, kPileCount>& TablePainter::DrawingOrder() {
    static const std::array<PileId, kPileCount> order = [] {
        std::array<PileId, kPileCount> o{};
        int n = 0;
        for (PileId p = 0; p < 3; ++p) o[n++] = p;
        for (int i = 0; i < kFoundations; ++i) o[n++] = DestPile(i);
        for (int i = 0; i < kReserves; ++i) o[n++] = AppoggPile(i);
        for (int i = 0; i < kTableaus; ++i) o[n++] = FilaPile(i);
        return o;
    }();
    return order;
}

void TablePainter::resize(int width, int height) {
    const QSize size(std::max(width, 1) + 30, std::max(height, 1) + 30);
    if (table_.size() == size) return;
    table_ = QImage(size, QImage::Format_RGB32);
    background_ = QImage(size, QImage::Format_RGB32);
    paintBackground();
}

void TablePainter::growHeight(int rows) {
    if (rows <= 0) return;
    const QSize size(table_.width(), table_.height() + rows);
    table_ = QImage(size, QImage::Format_RGB32);
    background_ = QImage(size, QImage::Format_RGB32);
    paintBackground();
}

void TablePainter::picturesChanged() {
    sprites_.clear();
}

void TablePainter::paintBackground() {
    if (background_.isNull()) return;
    pictures_.paintBackground(background_);
    table_ = background_.copy();
}

TablePainter::Sprite TablePainter::MakeSprite(const QImage& image) {
    Sprite s;
    s.image = image.format() == QImage::Format_ARGB32_Premultiplied
                  ? image
                  : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = s.image.width();
    s.left.assign(s.image.height(), w);
    s.right.assign(s.image.height(), 0);
    for (int y = 0; y < s.image.height(); ++y) {
        const QRgb* row = Row(s.image, y);
        int first = 0;
        while (first < w && qAlpha(row[first]) != 255) ++first;
        int last = w - 1;
        while (last >= first && qAlpha(row[last]) != 255) --last;
        bool opaqueMiddle = first < w;
        for (int x = first; opaqueMiddle && x <= last; ++x) opaqueMiddle = qAlpha(row[x]) == 255;
        // A row with holes in its middle is blended whole.
        if (!opaqueMiddle) continue;
        s.left[y] = first;
        s.right[y] = w - 1 - last;
    }
    return s;
}

const TablePainter::Sprite& TablePainter::sprite(const QImage& image) {
    const auto found = sprites_.find(image.cacheKey());
    if (found != sprites_.end()) return found->second;
    return sprites_.emplace(image.cacheKey(), MakeSprite(image)).first->second;
}

void TablePainter::blit(QImage& target, const QImage& picture, QPoint at, const QRect& clip,
                        const QImage* bottomBeneath, QPoint beneathOffset) {
    if (picture.isNull()) return;
    blitSprite(target, sprite(picture), at, clip, bottomBeneath, beneathOffset);
}

void TablePainter::blitOnce(QImage& target, const QImage& picture, QPoint at, const QRect& clip) {
    if (picture.isNull()) return;
    blitSprite(target, MakeSprite(picture), at, clip, nullptr, {});
}

// Copies a picture onto a surface: the opaque middle of each row as a block, the transparent
// edges blended over what lies beneath. In the lower half, when bottomBeneath is given, the
// edges take that picture's pixels (the clean background) instead of the surface's: no card of
// a downward fan lies under another card's bottom corners.
void TablePainter::blitSprite(QImage& target, const Sprite& s, QPoint at, const QRect& clip,
                              const QImage* bottomBeneath, QPoint beneathOffset) {
    const QImage& picture = s.image;
    if (picture.isNull()) return;
    const QRect area = CardRect(at, picture.width(), picture.height())
                           .intersected(clip)
                           .intersected(target.rect());
    if (area.isEmpty()) return;
    const int half = picture.height() / 2;
    for (int ty = area.top(); ty <= area.bottom(); ++ty) {
        const int py = ty - at.y();
        const QRgb* src = Row(s.image, py);
        QRgb* dst = Row(target, ty);
        const QRgb* under = dst;
        bool fromBackground = false;
        if (bottomBeneath && py >= half) {
            const int by = ty + beneathOffset.y();
            if (by >= 0 && by < bottomBeneath->height()) {
                under = Row(*bottomBeneath, by) + beneathOffset.x();
                fromBackground = true;
            }
        }
        const int x0 = area.left() - at.x();
        const int x1 = area.right() - at.x() + 1;
        const int opaqueFrom = std::max(x0, s.left[py]);
        const int opaqueTo = std::min(x1, picture.width() - s.right[py]);
        const auto blend = [&](int from, int to) {
            for (int px = from; px < to; ++px) {
                const int tx = at.x() + px;
                const bool inside =
                    !fromBackground || (tx + beneathOffset.x() >= 0 &&
                                        tx + beneathOffset.x() < bottomBeneath->width());
                dst[tx] = Over(src[px], inside ? under[tx] : dst[tx]);
            }
        };
        if (opaqueFrom >= opaqueTo) {
            blend(x0, x1);
            continue;
        }
        blend(x0, opaqueFrom);
        std::memcpy(dst + at.x() + opaqueFrom, src + opaqueFrom,
                    sizeof(QRgb) * static_cast<std::size_t>(opaqueTo - opaqueFrom));
        blend(opaqueTo, x1);
    }
}

QPoint TablePainter::tablePosition(PileId pile, int k) const {
    const Point p = CardPositionInPile(ctx_, pile, k);
    return QPoint(p.x, p.y + scroll());
}

bool TablePainter::isStacked(PileId pile) const {
    if (pile < 3) return true;
    if (!IsDest(pile)) return false;
    const int type = ctx_.param(param::FoundationStyle);
    return type != 2 && type != 7;
}

bool TablePainter::sidewaysSpread(PileId pile) const {
    if (!IsFila(pile)) return false;
    const int type = SpreadTypeOfPile(ctx_, pile);
    return type == 2 || type == 6 || type == 10 || ctx_.param(param::PerPileStyle) != 0;
}

int TablePainter::visibleCount(PileId pile) const {
    int count = ctx_.table.size(pile);
    // The lifted card and the cards above it travel with the pointer until they are dropped
    // somewhere else or set back.
    const CardCode lifted = ctx_.state(gs::MovingCard);
    if (lifted > 0 && pile == dragSource_ && ctx_.table.pileOf(lifted) == pile) {
        count = std::min(count, ctx_.table.positionOf(lifted));
    }
    return std::max(0, std::min(count, ctx_.table.size(pile) - held_[pile]));
}

int TablePainter::stackThickness(PileId pile, int count) const {
    if (count <= 1) return 0;
    const int d = count == 2 ? 1 : count / 7 + 1;
    return std::min(d, pile < 3 ? kStockStackLimit : kFoundationStackLimit);
}

bool TablePainter::isSelected(CardCode card) const {
    if (card <= 0) return false;
    if (ctx_.play.pointer.selected == card) return true;
    const auto& selection = ctx_.play.selection;
    return std::find(selection.begin(), selection.end(), card) != selection.end();
}

bool TablePainter::foundationComplete(int i) const {
    int capacity = ctx_.param(param::FoundationComplete + i);
    if (capacity == -1) capacity = ctx_.param(param::FoundationCapacity);
    const PileId pile = DestPile(i);
    return capacity > 0 && ctx_.table.cardCount(pile) == capacity;
}

void TablePainter::raiseContentBottom(int bottom) {
    ctx_.geometry.contentBottom = std::max(ctx_.geometry.contentBottom, bottom);
}

QRect TablePainter::pileBounds(PileId pile) const {
    const Point first = CardPositionInPile(ctx_, pile, 0);
    if (first.x < kPlacedMinimum) return {};
    const int w = cardWidth();
    const int h = cardHeight();
    const QPoint origin(first.x, first.y + scroll());
    const int count = visibleCount(pile);
    if (isStacked(pile)) {
        const int d = stackThickness(pile, count);
        return QRect(origin.x() - d, origin.y() - d, w + d + 1, h + d + 1);
    }
    QRect bounds = CardRect(origin, w, h);
    for (int k = 1; k < count; ++k) bounds |= CardRect(tablePosition(pile, k), w, h);
    return bounds;
}

std::string TablePainter::emptyMarkRole(PileId pile) const {
    const int family = ctx_.param(param::Family);
    if (pile == kStock) {
        if (family == 8 || family == 45 || family == 71 || family == 84) return "021";
        if (ctx_.play.pointer.stockPressed) return "stockdown";
        // The engine's own test: a redeal by gathering, or a waste that can be turned over.
        return RedealAllowed(ctx_) ? "stockup" : "stockstop";
    }
    if (pile == kWaste) {
        if (ctx_.param(param::StockMarker) == 1) return "stockvisible";
        if (ctx_.param(param::StockPasses) == 0) return "stockstop";
        if (ctx_.param(param::RedealType) <= 0) return {};
        return RedealAllowed(ctx_) ? "stockup" : "stockstop";
    }
    if (pile == kSecondWaste) return "stockvisible";
    const int i = IndexInKind(pile);
    if (IsDest(pile)) {
        if (ctx_.param(param::FoundationMethod + i) == 10) return "foundation12";
        const int base = ctx_.param(param::FoundationBase + i);
        if (base == 94) return {};
        const std::string mark = RankMark(base);
        return mark.empty() ? "foundation" : mark;
    }
    if (IsAppogg(pile)) return ReserveMark(ctx_, i);
    const int code = ctx_.param(param::TableauEmpty + i);
    const std::string mark = RankMark(code);
    if (!mark.empty()) return mark;
    return code != 0 ? "firsttableauall" : "position";
}

void TablePainter::drawMarkOnTable(PileId pile, QPoint at, const QRect& clip) {
    const std::string role = emptyMarkRole(pile);
    if (role.empty()) return;
    const QImage& mark = role == "021" ? pictures_.markBySuffix(role) : pictures_.mark(role);
    blit(table_, mark, at, clip, nullptr, {});
    raiseContentBottom(at.y() + cardHeight());
}

void TablePainter::drawOnTable(CardCode code, bool faceDown, QPoint at, PileId pile,
                               const QRect& clip) {
    if (code == 0) return;
    const bool showFace = !faceDown || showAll_;
    const QImage& picture = showFace ? pictures_.face(code) : pictures_.back();
    const QImage* beneath = sidewaysSpread(pile) ? nullptr : &background_;
    blit(table_, picture, at, clip, beneath, {});
    const QRect rect = CardRect(at, cardWidth(), cardHeight());
    // The top card of a squared-down reserve stays hidden even when all cards are shown.
    const bool reserveTop =
        IsAppogg(pile) && ctx_.param(param::ReserveStyle) == 5 && ctx_.table.top(pile) == code;
    if (faceDown && showAll_ && !reserveTop) {
        overlayPattern(table_, rect, 1, PaletteColour(kShowAllColour), clip);
    }
    if (isSelected(code)) invertRect(table_, rect, clip);
    raiseContentBottom(rect.bottom() + 1);
}

// The thickness of a stack: the two border strips fill what the raised top card leaves
// uncovered of the pile's place, below and to the right of it, with one line more for the
// outline of the lowest card. Line i of each band is the edge of the card i pixels further
// down the stack, so the edges run diagonally from the top card to the pile's place.
void TablePainter::drawStrips(QPoint place, int d, const QRect& clip) {
    const int w = cardWidth();
    const int h = cardHeight();
    const QImage& right = pictures_.borderRight();
    const QImage& bottom = pictures_.borderBottom();
    const QPoint top = place - QPoint(d, d);
    for (int i = 1; i <= d + 1 && i <= 16; ++i) {
        const int line = 15 - d - 1 + i;
        if (line < 0) continue;
        if (bottom.height() >= 16 && bottom.width() >= w + 1) {
            blitOnce(table_, bottom.copy(0, line, w, 1), top + QPoint(i, h - 1 + i), clip);
        }
        if (right.width() >= 16 && right.height() >= h) {
            blitOnce(table_, right.copy(line, 0, 1, h), top + QPoint(w - 1 + i, i), clip);
        }
    }
}

void TablePainter::drawStack(PileId pile, int count, const QRect& clip) {
    const QPoint place = tablePosition(pile, 0);
    if (count == 0) {
        drawMarkOnTable(pile, place, clip);
        return;
    }
    const int d = stackThickness(pile, count);
    if (d > 0) drawStrips(place, d, clip);
    const CardCode top = ctx_.table.at(pile, count - 1);
    bool faceDown = ctx_.table.isFaceDown(top);
    if (pile == kStock) faceDown = ctx_.param(param::StockFaceDown) != 0;
    if (pile == kWaste) faceDown = ctx_.param(param::WasteFaceDown) != 0;
    if (pile == kSecondWaste) faceDown = ctx_.param(param::SecondWasteFaceDown) != 0;
    drawOnTable(top, faceDown, place - QPoint(d, d), pile, clip);
    raiseContentBottom(place.y() + cardHeight() + 1);
    if (IsDest(pile) && marks_.pattern != 0 && foundationComplete(IndexInKind(pile))) {
        overlayPattern(table_, CardRect(place - QPoint(d, d), cardWidth(), cardHeight()),
                       marks_.pattern, PaletteColour(marks_.colour), clip);
    }
}

void TablePainter::drawSpread(PileId pile, int count, const QRect& clip) {
    if (count == 0) {
        drawMarkOnTable(pile, tablePosition(pile, 0), clip);
        return;
    }
    for (int k = 0; k < count; ++k) {
        const CardCode code = ctx_.table.at(pile, k);
        drawOnTable(code, code != 0 && ctx_.table.isFaceDown(code), tablePosition(pile, k), pile,
                    clip);
    }
    if (IsDest(pile) && marks_.pattern != 0 && foundationComplete(IndexInKind(pile))) {
        overlayPattern(table_, CardRect(tablePosition(pile, count - 1), cardWidth(), cardHeight()),
                       marks_.pattern, PaletteColour(marks_.colour), clip);
    }
}

void TablePainter::drawPileClipped(PileId pile, const QRect& clip) {
    const QRect bounds = pileBounds(pile);
    // What the pile has left on the table bitmap. A clipped redraw replaces only what lies
    // inside the clip: the pixels of an earlier, larger extent outside it stay until the pile
    // itself is redrawn, so that extent is kept (a stock that thinned while a neighbour was
    // redrawn still has its old edge to erase).
    const QRect previous = drawn_[pile];
    drawn_[pile] = previous.isEmpty() || clip.contains(previous) ? bounds : previous | bounds;
    if (bounds.isEmpty() || !bounds.intersects(clip)) return;
    const int count = visibleCount(pile);
    if (isStacked(pile)) {
        drawStack(pile, count, clip);
    } else {
        drawSpread(pile, count, clip);
    }
}

void TablePainter::overlayPattern(QImage& target, const QRect& rect, int pattern, QColor colour,
                                  const QRect& clip) {
    const QRect area = rect.intersected(clip).intersected(target.rect());
    if (area.isEmpty() || pattern <= 0) return;
    if (pattern == 1) {
        // Every second diagonal, inset by a pixel, the card's corners left alone.
        const QRect inner = rect.adjusted(1, 1, -1, -1);
        const int corner = CornerPixels(rect.width());
        const QRgb c = colour.rgb();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* row = Row(target, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!inner.contains(x, y) || (x + y) % 2 != 0) continue;
                const int dx = std::min(x - inner.left(), inner.right() - x);
                const int dy = std::min(y - inner.top(), inner.bottom() - y);
                if (dx + dy < corner - 1) continue;
                row[x] = c;
            }
        }
        return;
    }
    static const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::BDiagPattern, Qt::CrossPattern,
                                             Qt::DiagCrossPattern};
    if (pattern > 5) return;
    QPainter p(&target);
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(colour, kStyles[pattern - 2]));
    p.drawRect(rect);
}

void TablePainter::invertRect(QImage& target, const QRect& rect, const QRect& clip) {
    const QRect area = rect.intersected(clip).intersected(target.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = Row(target, y);
        for (int x = area.left(); x <= area.right(); ++x) row[x] = row[x] ^ 0x00FFFFFFu;
    }
}

void TablePainter::copyToScreen(const QRect& tableRect) {
    QImage& screen = screen_.image();
    const QRect view = tableToView(tableRect).intersected(screen.rect());
    if (view.isEmpty()) return;
    const int s = scroll();
    for (int y = view.top(); y <= view.bottom(); ++y) {
        if (y + s < 0 || y + s >= table_.height()) continue;
        const int width = std::min(view.width(), table_.width() - view.left());
        if (width <= 0) break;
        std::memcpy(Row(screen, y) + view.left(), Row(table_, y + s) + view.left(),
                    sizeof(QRgb) * static_cast<std::size_t>(width));
    }
    // A picture being dragged stays on top.
    if (dragShown_ && dragArea(dragAt_).intersects(view))
        drawDragAt(screen, dragAt_, dragShadow_, view);
    screen_.flush(view);
}

void TablePainter::repaintRegion(const QRect& tableRect) {
    const QRect region = tableRect.intersected(table_.rect());
    if (region.isEmpty()) return;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        std::memcpy(Row(table_, y) + region.left(), Row(background_, y) + region.left(),
                    sizeof(QRgb) * static_cast<std::size_t>(region.width()));
    }
    for (PileId p : DrawingOrder()) drawPileClipped(p, region);
    copyToScreen(region);
}

void TablePainter::drawPile(PileId pile) {
    const QRect bounds = pileBounds(pile);
    drawPileClipped(pile, table_.rect());
    copyToScreen(bounds);
}

void TablePainter::drawAllPiles() {
    for (PileId p : DrawingOrder()) drawPileClipped(p, table_.rect());
}

void TablePainter::redrawPile(PileId pile) {
    if (pile < 0 || pile >= kPileCount) return;
    repaintRegion(drawn_[pile] | pileBounds(pile));
}

void TablePainter::eraseRect(const QRect& rect) {
    const QRect region = viewToTable(rect).intersected(table_.rect());
    for (int y = region.top(); y <= region.bottom(); ++y) {
        std::memcpy(Row(table_, y) + region.left(), Row(background_, y) + region.left(),
                    sizeof(QRgb) * static_cast<std::size_t>(region.width()));
    }
    copyToScreen(region);
}

void TablePainter::removeTopCards(PileId pile, int count) {
    holdBack(pile, count);
    repaintRegion(drawn_[pile] | pileBounds(pile));
}

void TablePainter::showTable() {
    copyToScreen(QRect(0, scroll(), screen_.image().width(), screen_.image().height()));
}

void TablePainter::markCompletedFoundations(int first) {
    for (int i = std::max(first, 0); i < kFoundations; ++i) redrawPile(DestPile(i));
}

void TablePainter::fullRedraw() {
    paintBackground();
    ctx_.geometry.contentBottom = 0;
    drawAllPiles();
    showTable();
}

void TablePainter::relayoutAndRedraw(const TableMetrics& metrics) {
    LayOutTable(ctx_, metrics);
    fullRedraw();
}

void TablePainter::drawCard(CardCode code, int x, int y, Surface surface, PileId pile) {
    if (code == 0) return;
    const QImage& face = code < 0 ? pictures_.back() : pictures_.face(code);
    const QImage* beneath = sidewaysSpread(pile) ? nullptr : &background_;
    if (surface == Surface::Table) {
        blit(table_, face, QPoint(x, y + scroll()), table_.rect(), beneath, {});
        raiseContentBottom(y + scroll() + cardHeight());
        copyToScreen(QRect(x, y + scroll(), cardWidth(), cardHeight()));
    } else if (surface == Surface::Window) {
        QImage& screen = screen_.image();
        blit(screen, face, QPoint(x, y), screen.rect(), beneath, QPoint(0, scroll()));
        screen_.flush(QRect(x, y, cardWidth(), cardHeight()));
    } else {
        blit(drag_, face, QPoint(x, y), drag_.rect(), nullptr, {});
        dragSprite_ = MakeSprite(drag_);
    }
}

void TablePainter::drawBack(int x, int y, Surface surface, PileId pile) {
    drawCard(-1, x, y, surface, pile);
}

void TablePainter::drawEmptyMark(PileId pile, int x, int y, Surface surface) {
    const std::string role = emptyMarkRole(pile);
    if (role.empty()) return;
    const QImage& mark = role == "021" ? pictures_.markBySuffix(role) : pictures_.mark(role);
    if (surface == Surface::Window) {
        blit(screen_.image(), mark, QPoint(x, y), screen_.image().rect(), nullptr, {});
        screen_.flush(QRect(x, y, cardWidth(), cardHeight()));
        return;
    }
    blit(table_, mark, QPoint(x, y + scroll()), table_.rect(), nullptr, {});
    copyToScreen(QRect(x, y + scroll(), cardWidth(), cardHeight()));
}

void TablePainter::holdBack(PileId pile, int count) {
    if (pile >= 0 && pile < kPileCount) held_[pile] = std::max(count, 0);
}

void TablePainter::holdAll() {
    held_.fill(kLastCard);
}

void TablePainter::releaseHeld() {
    held_.fill(0);
}

QPoint TablePainter::topCardPosition(PileId pile) const {
    const int count = visibleCount(pile);
    if (isStacked(pile)) {
        const Point place = CardPositionInPile(ctx_, pile, 0);
        const int d = stackThickness(pile, count);
        return QPoint(place.x - d, place.y - d);
    }
    const Point p = CardPositionInPile(ctx_, pile, std::max(count - 1, 0));
    return QPoint(p.x, p.y);
}

void TablePainter::prepareDragPicture(CardCode card) {
    drag_ = QImage(cardWidth(), cardHeight(), QImage::Format_ARGB32_Premultiplied);
    drag_.fill(Qt::transparent);
    const QImage& picture = card < 0 ? pictures_.back() : pictures_.face(card);
    blit(drag_, picture, QPoint(0, 0), drag_.rect(), nullptr, {});
    dragSingle_ = true;
    dragSprite_ = MakeSprite(drag_);
}

void TablePainter::prepareGroupPicture(CardCode card, PileId pile, int count) {
    const int from = ctx_.table.positionOf(card);
    if (from < 0 || count <= 1) {
        prepareDragPicture(card);
        return;
    }
    const QPoint origin = tablePosition(pile, from);
    QRect bounds;
    for (int k = from; k < from + count; ++k) {
        bounds |= CardRect(tablePosition(pile, k) - origin, cardWidth(), cardHeight());
    }
    drag_ = QImage(bounds.right() + 1, bounds.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    drag_.fill(Qt::transparent);
    for (int k = from; k < from + count && k < ctx_.table.size(pile); ++k) {
        const CardCode c = ctx_.table.at(pile, k);
        if (c == 0) continue;
        const bool down = ctx_.table.isFaceDown(c) && !showAll_;
        blit(drag_, down ? pictures_.back() : pictures_.face(c), tablePosition(pile, k) - origin,
             drag_.rect(), nullptr, {});
    }
    dragSingle_ = drag_.height() <= cardHeight();
    dragSprite_ = MakeSprite(drag_);
}

QRect TablePainter::dragArea(QPoint at) const {
    const QRect picture(at, drag_.size());
    if (!dragShadow_) return picture;
    return picture.adjusted(0, 0, kShadowDepth, kShadowDepth);
}

// The picture with its shadow: for one card the shadow strips along the right and bottom edges
// (and the shade seen through the card's bottom right corner), for a group a dithered band of
// black pixels.
void TablePainter::drawDragAt(QImage& target, QPoint at, bool shadow, const QRect& clip) {
    const QPoint p = at;
    const QRect area = clip.intersected(target.rect());
    const int w = drag_.width();
    const int h = drag_.height();
    if (shadow && dragSingle_) {
        blit(target, pictures_.shadowRight(), p + QPoint(w, kShadowDepth), area, nullptr, {});
        blit(target, pictures_.shadowBottom(), p + QPoint(kShadowDepth + 1, h), area, nullptr, {});
        if (cornerShade_.isNull()) {
            cornerShade_ =
                QImage(kShadowDepth - 1, kShadowDepth - 1, QImage::Format_ARGB32_Premultiplied);
            cornerShade_.fill(QColor(0, 0, 0, 82));
        }
        blit(target, cornerShade_, p + QPoint(w - cornerShade_.width(), h - cornerShade_.height()),
             area, nullptr, {});
    } else if (shadow) {
        const QRect right(p.x() + w, p.y() + kShadowDepth, kShadowDepth, h - kShadowDepth);
        const QRect bottom(p.x() + kShadowDepth + 1, p.y() + h, w - 2, kShadowDepth);
        for (const QRect& band : {right, bottom}) {
            const QRect dots = band.intersected(area);
            for (int y = dots.top(); y <= dots.bottom(); ++y) {
                QRgb* row = Row(target, y);
                for (int x = dots.left(); x <= dots.right(); ++x)
                    if ((x + y) % 2 == 0) row[x] = qRgb(0, 0, 0);
            }
        }
    }
    blitSprite(target, dragSprite_, p, area, nullptr, {});
}

void TablePainter::beginDrag(CardCode card, PileId pile, const Rect& dragRect, bool shadowed) {
    const int count = ctx_.table.size(pile) - ctx_.table.positionOf(card);
    prepareGroupPicture(card, pile, count);
    dragShadow_ = shadowed;
    dragShown_ = false;
    dragSource_ = pile;
    redrawPile(pile);
    moveDragImage(dragRect.x, dragRect.y, false);
}

bool TablePainter::moveDragImage(int x, int y, bool drop) {
    const QPoint at(x, y);
    if (dragShown_ && at == dragAt_ && !drop) return false;
    QImage& screen = screen_.image();
    const QRect previous = dragShown_ ? shownArea_ : QRect();
    const QRect next = dragArea(at);
    dragAt_ = at;
    if (drop) {
        const QPoint onTable(x, y + scroll());
        blitSprite(table_, dragSprite_, onTable, table_.rect(), nullptr, {});
        raiseContentBottom(onTable.y() + drag_.height());
        dragShown_ = false;
        dragSource_ = -1;
    }
    // What the old picture covered and the new one does not (an L-shaped pair of rectangles)
    // comes back from the table bitmap; the new place is cleaned the same way before the
    // picture, with its transparent corners, goes on it.
    QRegion restore = QRegion(previous).subtracted(QRegion(next));
    restore += next;
    const int s = scroll();
    for (const QRect& r : restore) {
        const QRect view = r.intersected(screen.rect());
        for (int ty = view.top(); ty <= view.bottom(); ++ty) {
            if (ty + s < 0 || ty + s >= table_.height()) continue;
            const int width = std::min(view.width(), table_.width() - view.left());
            if (width > 0) {
                std::memcpy(Row(screen, ty) + view.left(), Row(table_, ty + s) + view.left(),
                            sizeof(QRgb) * static_cast<std::size_t>(width));
            }
        }
    }
    if (!drop) {
        drawDragAt(screen, at, dragShadow_, screen.rect());
        dragShown_ = true;
        shownArea_ = next;
    } else {
        shownArea_ = QRect();
    }
    screen_.flush((previous | next).intersected(screen.rect()));
    return true;
}

void TablePainter::endDrag() {
    dragSource_ = -1;
    if (!dragShown_) return;
    dragShown_ = false;
    const QRect area = shownArea_;
    shownArea_ = QRect();
    copyToScreen(viewToTable(area));
}

void TablePainter::stampCard(CardCode code, int x, int y) {
    const QImage& face = pictures_.face(code);
    blit(table_, face, QPoint(x, y + scroll()), table_.rect(), nullptr, {});
    QImage& screen = screen_.image();
    blit(screen, face, QPoint(x, y), screen.rect(), nullptr, {});
    screen_.flush(QRect(x, y, cardWidth(), cardHeight()));
}

QRect TablePainter::showRaisedCard(CardCode card) {
    const auto pile = ctx_.table.pileOf(card);
    if (!pile) return {};
    const Point at = CardPositionInPile(ctx_, *pile, ctx_.table.positionOf(card));
    QImage& screen = screen_.image();
    blit(screen, pictures_.face(card), QPoint(at.x, at.y), screen.rect(), nullptr, {});
    const QRect rect(at.x, at.y, cardWidth(), cardHeight());
    screen_.flush(rect);
    return rect;
}

void TablePainter::restoreScreen(const QRect& viewRect) {
    copyToScreen(viewToTable(viewRect));
}

}  // namespace cardvale
