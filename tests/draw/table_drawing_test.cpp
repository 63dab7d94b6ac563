// Screenshots of dealt tables checked pixel by pixel against the layout: every card shows its
// own picture where nothing lies on it, corners show what lies beneath, stacks thicken, and
// partial redraws give the same picture as a full one.

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "play/moves.h"
#include "play/stock.h"
#include "rules/rule_params.h"

namespace cardvale::testing {
namespace {

struct DrawnCard {
    QRect rect;
    const QImage* picture;
};

// The thickness of a stack by its card count, as the table shows it.
int Thickness(int count, bool stockGroup) {
    if (count <= 1) return 0;
    const int d = count == 2 ? 1 : count / 7 + 1;
    return std::min(d, stockGroup ? 15 : 2);
}

// Every card the table shows, in the order it is drawn, worked out from the layout alone.
std::vector<DrawnCard> ExpectedCards(const Context& ctx, const CardPictures& pictures) {
    std::vector<DrawnCard> cards;
    const int w = pictures.width();
    const int h = pictures.height();
    for (PileId pile : TablePainter::DrawingOrder()) {
        const Point first = CardPositionInPile(ctx, pile, 0);
        const int size = ctx.table.size(pile);
        if (first.x < kPlacedMinimum || size == 0) continue;
        const int foundationStyle = ctx.param(param::FoundationStyle);
        const bool stacked =
            pile < 3 || (IsDest(pile) && foundationStyle != 2 && foundationStyle != 7);
        if (stacked) {
            const int d = Thickness(size, pile < 3);
            const CardCode top = ctx.table.top(pile);
            bool down = ctx.table.isFaceDown(top);
            if (pile == kStock) down = ctx.param(param::StockFaceDown) != 0;
            if (pile == kWaste) down = ctx.param(param::WasteFaceDown) != 0;
            cards.push_back({QRect(first.x - d, first.y - d, w, h),
                             down ? &pictures.back() : &pictures.face(top)});
            continue;
        }
        for (int k = 0; k < size; ++k) {
            const CardCode code = ctx.table.at(pile, k);
            if (code == 0) continue;
            const Point at = CardPositionInPile(ctx, pile, k);
            cards.push_back({QRect(at.x, at.y, w, h),
                             ctx.table.isFaceDown(code) ? &pictures.back() : &pictures.face(code)});
        }
    }
    return cards;
}

bool CoveredLater(const std::vector<DrawnCard>& cards, std::size_t i, QPoint p) {
    for (std::size_t j = i + 1; j < cards.size(); ++j)
        if (cards[j].rect.contains(p)) return true;
    return false;
}

// Checks one visible, opaque pixel of each card against its picture; returns how many cards
// could be checked.
int CheckVisibleFaces(const QImage& screen, const std::vector<DrawnCard>& cards) {
    int checked = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QRect& r = cards[i].rect;
        bool done = false;
        for (int dy = 1; dy < r.height() - 3 && !done; dy += 2) {
            for (int dx = r.width() / 2; dx < r.width() - 4 && !done; dx += 3) {
                const QPoint p = r.topLeft() + QPoint(dx, dy);
                if (!screen.rect().contains(p) || CoveredLater(cards, i, p)) continue;
                const QRgb expected = cards[i].picture->pixel(dx, dy);
                if (qAlpha(expected) != 255) continue;
                EXPECT_EQ(screen.pixel(p), expected | 0xFF000000u)
                    << "card " << i << " at " << r.x() << "," << r.y() << " pixel " << dx << ","
                    << dy;
                done = true;
            }
        }
        if (done) ++checked;
    }
    return checked;
}

struct TableCase {
    int gameId;
    const char* name;
    char size;
    int width;
    int height;
};

class DealtTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(DealtTable, EveryCardShowsItsPictureAndItsCornersShowTheTable) {
    const TableCase c = GetParam();
    PaintedGame game;
    ASSERT_TRUE(game.start(c.gameId, c.size, c.width, c.height));
    const QImage& screen = game.screen.image();
    SaveScreenshot(screen, std::string("table-") + c.name + "-" + c.size);
    // The corners of the first tableau pile's top card, four times as large.
    const PileId first = FilaPile(0);
    const Point top = CardPositionInPile(game.ctx, first, game.ctx.table.size(first) - 1);
    SaveScreenshot(
        screen.copy(top.x - 8, top.y - 8, game.pictures.width() + 16, game.pictures.height() + 16)
            .scaled(4 * (game.pictures.width() + 16), 4 * (game.pictures.height() + 16)),
        std::string("corners-") + c.name + "-" + c.size);
    const std::vector<DrawnCard> cards = ExpectedCards(game.ctx, game.pictures);
    ASSERT_GT(cards.size(), 10u);
    // Nearly every card keeps some part in view; a pyramid hides none completely either.
    EXPECT_GE(CheckVisibleFaces(screen, cards), static_cast<int>(cards.size()) * 8 / 10);
    // The bottom corners of a card that nothing covers show the clean table.
    const int corner = game.pictures.width() >= 50 ? 3 : 1;
    const QImage& background = game.painter.backgroundBitmap();
    int corners = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QRect& r = cards[i].rect;
        for (QPoint p : {r.bottomLeft(), r.bottomRight()}) {
            std::vector<QPoint> pixels = {p};
            if (corner == 3) {
                const int inward = p.x() == r.left() ? 1 : -1;
                pixels.push_back(p + QPoint(inward, 0));
                pixels.push_back(p + QPoint(0, -1));
            }
            for (QPoint q : pixels) {
                if (CoveredLater(cards, i, q) || !screen.rect().contains(q)) continue;
                bool underOther = false;
                for (std::size_t j = 0; j < i; ++j) underOther |= cards[j].rect.contains(q);
                if (underOther) continue;
                EXPECT_EQ(screen.pixel(q), background.pixel(q)) << "corner of card " << i;
                ++corners;
            }
        }
    }
    EXPECT_GT(corners, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, DealtTable,
                         ::testing::Values(TableCase{kKlondike, "klondike", 'N', 800, 560},
                                           TableCase{kKlondike, "klondike", 'B', 1024, 720},
                                           TableCase{kKlondike, "klondike", 'X', 1600, 1000},
                                           TableCase{kFreeCell, "freecell", 'N', 800, 560},
                                           TableCase{kFreeCell, "freecell", 'B', 1024, 720},
                                           TableCase{kFreeCell, "freecell", 'X', 1600, 1000},
                                           TableCase{kSpider, "spider", 'N', 800, 560},
                                           TableCase{kSpider, "spider", 'B', 1024, 720},
                                           TableCase{kSpider, "spider", 'X', 1600, 1000},
                                           TableCase{kPyramid, "pyramid", 'N', 800, 560},
                                           TableCase{kPyramid, "pyramid", 'B', 1024, 720},
                                           TableCase{kPyramid, "pyramid", 'X', 1600, 1000},
                                           TableCase{kTriPeaks, "tripeaks", 'B', 1024, 720},
                                           TableCase{kCanfield, "canfield", 'N', 800, 560},
                                           TableCase{kCanfield, "canfield", 'B', 1024, 720},
                                           TableCase{kCanfield, "canfield", 'X', 1600, 1000}),
                         [](const ::testing::TestParamInfo<TableCase>& param) {
                             return std::string(param.param.name) + "_" + param.param.size;
                         });

// Opaque square cards of one colour, read from a player's card set file, show exactly the
// corner pixels the table lets through: one per corner below 50 pixels of width, else three.
TEST(CardCorners, PlayerCardSetShowsOneOrThreeTablePixelsPerCorner) {
    struct Case {
        char size;
        int w;
        int h;
        int corner;
    };
    for (const Case c : {Case{'N', 49, 66, 1}, Case{'M', 59, 80, 3}, Case{'B', 71, 96, 3},
                         Case{'X', 102, 138, 3}}) {
        QTemporaryDir data;
        ASSERT_TRUE(QDir(data.path()).mkpath("custom card sets"));
        QImage sheet(5 * c.w, 12 * c.h, QImage::Format_RGB32);
        sheet.fill(QColor(200, 30, 40));
        ASSERT_TRUE(sheet.save(data.path() + "/custom card sets/opaque.crs", "BMP"));
        PaintedGame game;
        ChooseLooks(game.ctx, 'B');
        game.ctx.paths.dataDir = data.path().toStdString();
        LookChoice choice = LookFromSlots(game.ctx);
        choice.userCardSet = "opaque";
        std::vector<std::string> messages;
        game.pictures.load(*ShippedLibrary(), ProgramDir(), game.ctx.paths.dataDir, choice,
                           &messages);
        EXPECT_TRUE(messages.empty());
        // The file's size sets the card size, whatever the slot said.
        EXPECT_EQ(game.pictures.cardSize(), c.size);
        game.screen.image() = QImage(300, 300, QImage::Format_RGB32);
        game.painter.resize(300, 300);
        game.painter.drawCard(1, 50, 40, Surface::Table);
        const QImage& table = game.painter.tableBitmap();
        const QRgb green = qRgb(0, 128, 0);
        const QRgb card = qRgb(200, 30, 40);
        const QRect r(50, 40, c.w, c.h);
        for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            const int sx = corner.x() == r.left() ? 1 : -1;
            const int sy = corner.y() == r.top() ? 1 : -1;
            EXPECT_EQ(table.pixel(corner), green) << c.size;
            EXPECT_EQ(table.pixel(corner + QPoint(sx, 0)), c.corner == 3 ? green : card) << c.size;
            EXPECT_EQ(table.pixel(corner + QPoint(0, sy)), c.corner == 3 ? green : card) << c.size;
            EXPECT_EQ(table.pixel(corner + QPoint(2 * sx, 0)), card) << c.size;
            EXPECT_EQ(table.pixel(corner + QPoint(sx, sy)), card) << c.size;
        }
    }
}

TEST(CardCorners, BrokenPlayerCardSetFallsBackWithItsMessage) {
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("custom card sets"));
    QImage sheet(356, 1152, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    ASSERT_TRUE(sheet.save(data.path() + "/custom card sets/wide.crs", "BMP"));
    CardPictures pictures;
    LookChoice choice;
    choice.cardSize = 'N';
    choice.userCardSet = "wide";
    std::vector<std::string> messages;
    pictures.load(*ShippedLibrary(), ProgramDir(), data.path().toStdString(), choice, &messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The format of the Customized card set image is not valid.", 0),
              0u);
    EXPECT_NE(messages[0].find("wide.crs"), std::string::npos);
    EXPECT_TRUE(pictures.fallbacks().cardSet);
    EXPECT_EQ(pictures.cardSize(), 'B');
    EXPECT_FALSE(pictures.face(1).isNull());

    choice.userCardSet = "missing";
    messages.clear();
    pictures.load(*ShippedLibrary(), ProgramDir(), data.path().toStdString(), choice, &messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Customized cards set image not found: ", 0), 0u);
}

TEST(CardFaces, JokerAndSecondDeckCodesDrawTheirFaces) {
    PaintedGame game;
    ChooseLooks(game.ctx, 'B');
    game.loadPictures();
    game.screen.image() = QImage(400, 200, QImage::Format_RGB32);
    game.painter.resize(400, 200);
    game.painter.drawCard(1, 10, 10, Surface::Table);
    game.painter.drawCard(53, 110, 10, Surface::Table);
    game.painter.drawCard(209, 210, 10, Surface::Table);
    const QImage& table = game.painter.tableBitmap();
    const QImage one = table.copy(10, 10, 71, 96);
    EXPECT_EQ(table.copy(110, 10, 71, 96), one);
    const QImage joker = table.copy(210, 10, 71, 96);
    EXPECT_NE(joker, one);
    const QImage& picture = game.pictures.joker();
    EXPECT_EQ(joker.pixel(35, 48), picture.pixel(35, 48) | 0xFF000000u);
    EXPECT_EQ(&game.pictures.face(212), &game.pictures.joker());
    EXPECT_EQ(&game.pictures.face(105), &game.pictures.face(1));
    EXPECT_TRUE(game.pictures.face(0).isNull());
}

TEST(Stacks, StockThickensByAPixelEverySevenCardsUpToFifteen) {
    struct Case {
        int cards;
        int thickness;
    };
    for (const Case c : {Case{22, 4}, Case{200, 15}, Case{2, 1}, Case{1, 0}}) {
        PaintedGame game;
        ASSERT_TRUE(game.start(kKlondike, 'B', 1024, 720));
        Table& table = game.ctx.table;
        table.clearAll();
        std::vector<CardCode> stock;
        for (int code = 1; code <= c.cards; ++code) stock.push_back(code);
        table.assign(kStock, stock);
        game.painter.fullRedraw();
        const QImage& screen = game.screen.image();
        SaveScreenshot(screen.copy(0, 0, 130, 140).scaled(520, 560),
                       "stock-" + std::to_string(c.cards) + "-zoomed");
        const Point place = CardPositionInPile(game.ctx, kStock, 0);
        const int d = c.thickness;
        const QImage& back = game.pictures.back();
        const QPoint raised(place.x - d, place.y - d);
        // The raised back, and the band below it down to one row under the pile's place.
        EXPECT_EQ(screen.pixel(raised + QPoint(35, 48)), back.pixel(35, 48) | 0xFF000000u);
        EXPECT_EQ(screen.pixel(raised + QPoint(35, 2)), back.pixel(35, 2) | 0xFF000000u);
        const QRgb green = qRgb(0, 128, 0);
        EXPECT_EQ(screen.pixel(place.x + 35, place.y - d - 1), green);
        if (d > 0) {
            const QImage& strip = game.pictures.borderBottom();
            EXPECT_EQ(screen.pixel(place.x + 35, place.y + 96), strip.pixel(35, 15) | 0xFF000000u);
            EXPECT_NE(screen.pixel(place.x + 35, place.y + 96), green);
        }
        EXPECT_EQ(screen.pixel(place.x + 35, place.y + 96 + 1), green) << c.cards;
    }
}

TEST(Foundations, CompletedFoundationIsCoveredByTheChosenPattern) {
    PaintedGame game;
    ASSERT_TRUE(game.start(kFreeCell, 'B', 1024, 720));
    Table& table = game.ctx.table;
    std::vector<CardCode> hearts;
    for (CardCode c = 1; c <= 13; ++c) {
        if (const auto pile = table.pileOf(c)) table.erase(*pile, table.positionOf(c));
        hearts.push_back(c);
    }
    table.assign(DestPile(0), hearts);
    for (CardCode c : hearts) table.setFace(c, '1');
    const Point at = CardPositionInPile(game.ctx, DestPile(0), 0);
    const QRect card(at.x - 2, at.y - 2, 71, 96);
    game.painter.setFoundationMarks({2, 3});
    game.painter.fullRedraw();
    SaveScreenshot(game.screen.image(), "freecell-foundation-marked");
    const QImage& screen = game.screen.image();
    for (int y = card.top(); y <= card.bottom(); y += 5)
        for (int x = card.left(); x <= card.right(); x += 5)
            ASSERT_EQ(screen.pixel(x, y), qRgb(0, 255, 0)) << x << "," << y;
    // An incomplete foundation and pattern 0 stay plain.
    game.painter.setFoundationMarks({0, 3});
    game.painter.redrawPile(DestPile(0));
    EXPECT_NE(screen.pixel(card.center()), qRgb(0, 255, 0));
    game.painter.setFoundationMarks({2, 3});
    table.erase(DestPile(0), 12);
    game.painter.redrawPile(DestPile(0));
    EXPECT_NE(screen.pixel(card.center()), qRgb(0, 255, 0));
}

// The mark of an empty pile blended over the clean table, as the screen must show it.
QImage ExpectedMark(const QImage& background, const QImage& mark, QPoint at) {
    QImage expected = background.copy(QRect(at, mark.size()));
    QPainter p(&expected);
    p.drawImage(0, 0, mark);
    return expected;
}

// Blending rounds in its own way; a channel may differ by one.
bool NearlyEqual(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    }
    return true;
}

TEST(EmptyPiles, EachPileKindShowsTheMarkOfItsRules) {
    PaintedGame game;
    ASSERT_TRUE(game.start(kKlondike, 'B', 1024, 720));
    Table& table = game.ctx.table;
    // The first tableau pile, a foundation and the stock are emptied.
    const PileId fila = FilaPile(0);
    const CardCode moved = table.top(fila);
    table.erase(fila, 0);
    table.push(kWaste, moved, '1');
    while (!table.empty(kStock)) {
        const CardCode c = table.top(kStock);
        table.erase(kStock, table.size(kStock) - 1);
        table.push(kWaste, c, '1');
    }
    game.painter.fullRedraw();
    SaveScreenshot(game.screen.image(), "klondike-empty-marks");
    struct Case {
        PileId pile;
        const char* role;
    };
    for (const Case c :
         {Case{fila, "foundation13"}, Case{DestPile(0), "foundationa"}, Case{kStock, "stockup"}}) {
        EXPECT_EQ(game.painter.emptyMarkRole(c.pile), c.role);
        const Point at = CardPositionInPile(game.ctx, c.pile, 0);
        const QImage& mark = game.pictures.mark(c.role);
        const QImage expected =
            ExpectedMark(game.painter.backgroundBitmap(), mark, QPoint(at.x, at.y));
        const QImage shown = game.screen.image().copy(QRect(QPoint(at.x, at.y), mark.size()));
        EXPECT_TRUE(NearlyEqual(shown, expected)) << c.role;
        // The mark is really there: the shown place differs from the clean table.
        EXPECT_NE(shown,
                  game.painter.backgroundBitmap().copy(QRect(QPoint(at.x, at.y), mark.size())))
            << c.role;
    }
}

TEST(EmptyPiles, MarksFollowTheRuleParameters) {
    Context ctx;
    CardPictures pictures;
    ImageScreen screen;
    TablePainter painter(ctx, pictures, screen);
    struct Case {
        int param;
        int value;
        PileId pile;
        const char* role;
    };
    const Case cases[] = {
        {param::FoundationBase, 13, DestPile(0), "foundation13"},
        {param::FoundationBase, 1, DestPile(0), "foundationa"},
        {param::FoundationBase, 90, DestPile(0), "foundation2"},
        {param::FoundationBase, 7, DestPile(0), "foundation7"},
        {param::FoundationBase, 30, DestPile(0), "foundation"},
        {param::FoundationBase, 94, DestPile(0), ""},
        {param::ReserveAccepts, 4, AppoggPile(0), "position"},
        {param::ReserveAccepts, 9, AppoggPile(0), "emptypositionjqk"},
        {param::ReserveAccepts, 107, AppoggPile(0), "foundationa"},
        {param::ReserveAccepts, 0, AppoggPile(0), "emptyposition"},
        {param::TableauEmpty, 13, FilaPile(0), "foundation13"},
        {param::TableauEmpty, 0, FilaPile(0), "position"},
        {param::TableauEmpty, 200, FilaPile(0), "firsttableauall"},
        {param::Family, 8, kStock, "021"},
    };
    for (const Case& c : cases) {
        ctx.rules.clear();
        ctx.rules.set(c.param, c.value);
        EXPECT_EQ(painter.emptyMarkRole(c.pile), c.role) << c.param << "=" << c.value;
    }
    ctx.rules.clear();
    ctx.rules.set(param::FoundationMethod, 10);
    EXPECT_EQ(painter.emptyMarkRole(DestPile(0)), "foundation12");
    ctx.rules.set(param::StockMarker, 1);
    EXPECT_EQ(painter.emptyMarkRole(kWaste), "stockvisible");
    EXPECT_EQ(painter.emptyMarkRole(kSecondWaste), "stockvisible");
    std::vector<std::string> messages;
    EXPECT_TRUE(pictures.mark("nonsense", &messages).isNull());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error: nonsense");
}

TEST(PartialRedraw, MovesRedrawToTheSamePictureAsAFullRedraw) {
    struct Forward : Host {
        TablePainter* painter = nullptr;
        void redrawPile(PileId pile) override { painter->redrawPile(pile); }
    };
    for (int id : {kKlondike, kFreeCell, kSpider, kCanfield}) {
        int moves = 0;
        for (const char* number : {"1234567", "42", "777", "31337", "9000"}) {
            PaintedGame game;
            ASSERT_TRUE(game.start(id, 'B', 1024, 720, number));
            Forward host;
            host.painter = &game.painter;
            game.ctx.host = &host;
            // Tableau top cards go wherever they may, until nothing moves.
            for (int round = 0; round < 30; ++round) {
                bool moved = false;
                for (int i = 0; i < kTableaus && !moved; ++i) {
                    const CardCode card = game.ctx.table.top(FilaPile(i));
                    if (card <= 0) continue;
                    for (PileId to = DestPile(0); to < kPileCount && !moved; ++to) {
                        if (to != FilaPile(i)) moved = DragCardTo(game.ctx, card, to);
                    }
                }
                if (!moved) break;
                ++moves;
            }
            const QImage partial = game.painter.tableBitmap().copy();
            game.painter.fullRedraw();
            EXPECT_EQ(partial, game.painter.tableBitmap()) << "variant " << id << " " << number;
            // Clicks on the stock thin it (and thicken the waste) through partial redraws only.
            for (int click = 0; click < 3 && !game.ctx.table.empty(kStock); ++click) {
                StockClick(game.ctx);
                StockRelease(game.ctx);
                const QImage dealt = game.painter.tableBitmap().copy();
                game.painter.fullRedraw();
                EXPECT_EQ(dealt, game.painter.tableBitmap())
                    << "variant " << id << " " << number << " stock click " << click;
            }
            if (moves > 0) break;
        }
        EXPECT_GT(moves, 0) << id;
    }
}

}  // namespace
}  // namespace cardvale::testing
