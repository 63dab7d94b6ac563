#include "tools/resources/window_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "table/card_sizes.h"
#include "tools/resources/card_backs.h"
#include "tools/resources/card_faces.h"
#include "tools/resources/painting.h"
#include "tools/resources/suits.h"

namespace cardvale::resources {
namespace {

const QColor kMagenta(255, 0, 255);
const QColor kPauseGreen(0, 128, 0);

// Step 1. Icon glyphs, drawn on a 32 × 32 design grid. The classic look uses flat colours
// with black outlines; the modern one soft gradients.
struct Ink {
    bool classic = false;
    QBrush fill(const QColor& c, double top = 0, double bottom = 32) const {
        if (classic) return QBrush(c);
        QLinearGradient g(0, top, 0, bottom);
        g.setColorAt(0, Lighter(c, 0.35));
        g.setColorAt(1, Darker(c, 0.1));
        return QBrush(g);
    }
    QPen edge(const QColor& c) const {
        return QPen(classic ? QColor(0, 0, 0) : Darker(c, 0.45), classic ? 1.4 : 1.2, Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin);
    }
};

using Glyph = std::function<void(QPainter&, const Ink&)>;

void Card(QPainter& p, const Ink& ink, const QRectF& r, double turn = 0, bool face = true) {
    p.save();
    p.translate(r.center());
    p.rotate(turn);
    const QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(ink.edge(QColor(120, 120, 130)));
    p.setBrush(face ? QBrush(QColor(255, 255, 255))
                    : ink.fill(QColor(40, 90, 180), box.top(), box.bottom()));
    p.drawRoundedRect(box, 2.5, 2.5);
    if (face) DrawSuit(p, Suit::Hearts, QPointF(0, 0), r.width() * 0.45, QColor(210, 30, 50));
    p.restore();
}

void Arrow(QPainter& p, const Ink& ink, bool backwards, const QColor& colour) {
    QPainterPath a;
    a.moveTo(8, 20);
    a.cubicTo(8, 10, 22, 8, 25, 17);
    p.save();
    if (backwards) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(ink.classic ? colour : Darker(colour, 0.1), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
    p.setPen(ink.edge(colour));
    p.setBrush(ink.fill(colour, 14, 28));
    p.drawPolygon(QPolygonF({QPointF(19, 17), QPointF(30, 15), QPointF(26, 27)}));
    p.restore();
}

void Circle(QPainter& p, const Ink& ink, QPointF c, double r, const QColor& colour) {
    p.setPen(ink.edge(colour));
    p.setBrush(ink.fill(colour, c.y() - r, c.y() + r));
    p.drawEllipse(c, r, r);
}

void Text(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, double px) {
    p.setFont(SansFont(px));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void Folder(QPainter& p, const Ink& ink, bool open) {
    const QColor yellow(240, 190, 60);
    p.setPen(ink.edge(yellow));
    p.setBrush(ink.fill(Darker(yellow, 0.1), 6, 28));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11),
                             QPointF(29, 27), QPointF(3, 27)}));
    p.setBrush(ink.fill(yellow, 12, 28));
    if (open)
        p.drawPolygon(
            QPolygonF({QPointF(7, 15), QPointF(31, 15), QPointF(27, 27), QPointF(3, 27)}));
    else
        p.drawRect(QRectF(3, 14, 26, 13));
}

void Star(QPainter& p, const Ink& ink, QPointF c, double r, const QColor& colour) {
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, rad = k % 2 ? r * 0.45 : r;
        star << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setPen(ink.edge(colour));
    p.setBrush(ink.fill(colour, c.y() - r, c.y() + r));
    p.drawPolygon(star);
}

void Plus(QPainter& p, QPointF c, const QColor& colour) {
    p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
}

void Person(QPainter& p, const Ink& ink, double x, const QColor& colour) {
    Circle(p, ink, QPointF(x, 10), 5, QColor(240, 200, 160));
    p.setPen(ink.edge(colour));
    p.setBrush(ink.fill(colour, 16, 30));
    p.drawRoundedRect(QRectF(x - 8, 17, 16, 13), 6, 6);
}

void Bulb(QPainter& p, const Ink& ink) {
    Circle(p, ink, QPointF(16, 13), 9, QColor(250, 220, 70));
    p.setPen(ink.edge(QColor(150, 150, 150)));
    p.setBrush(ink.fill(QColor(170, 170, 176)));
    p.drawRoundedRect(QRectF(11.5, 21, 9, 8), 2, 2);
}

void Book(QPainter& p, const Ink& ink, const QColor& cover) {
    p.setPen(ink.edge(cover));
    p.setBrush(ink.fill(cover, 3, 29));
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
    p.setBrush(QColor(250, 250, 244));
    p.drawRect(QRectF(9, 25, 17, 3));
}

// The glyph of every command picture.
const std::map<QString, Glyph>& Glyphs() {
    static const std::map<QString, Glyph> glyphs = {
        {"NEW",
         [](QPainter& p, const Ink& i) {
             Card(p, i, QRectF(5, 6, 15, 21), -10, false);
             Card(p, i, QRectF(12, 5, 15, 21), 8);
             Star(p, i, QPointF(25, 8), 6, QColor(250, 200, 40));
         }},
        {"OPEN", [](QPainter& p, const Ink& i) { Folder(p, i, true); }},
        {"RESTART",
         [](QPainter& p, const Ink& i) {
             Card(p, i, QRectF(9, 7, 14, 19));
             Arrow(p, i, true, QColor(40, 150, 70));
         }},
        {"SAVE",
         [](QPainter& p, const Ink& i) {
             const QColor blue(40, 80, 170);
             p.setPen(i.edge(blue));
             p.setBrush(i.fill(blue));
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
             p.setBrush(QColor(245, 245, 245));
             p.drawRect(QRectF(8, 4, 16, 10));
             p.setBrush(QColor(200, 200, 210));
             p.drawRect(QRectF(9, 19, 14, 9));
         }},
        {"UNDO", [](QPainter& p, const Ink& i) { Arrow(p, i, true, QColor(40, 110, 200)); }},
        {"REDO", [](QPainter& p, const Ink& i) { Arrow(p, i, false, QColor(40, 110, 200)); }},
        {"AUTOPLAY",
         [](QPainter& p, const Ink& i) {
             Card(p, i, QRectF(4, 8, 14, 19), -8);
             const QColor green(40, 160, 70);
             p.setPen(i.edge(green));
             p.setBrush(i.fill(green));
             p.drawPolygon(QPolygonF({QPointF(17, 9), QPointF(30, 17), QPointF(17, 25)}));
         }},
        {"STAT",
         [](QPainter& p, const Ink& i) {
             const QColor colours[] = {QColor(220, 60, 60), QColor(60, 140, 220),
                                       QColor(60, 180, 90)};
             const double heights[] = {12, 22, 17};
             for (int k = 0; k < 3; ++k) {
                 p.setPen(i.edge(colours[k]));
                 p.setBrush(i.fill(colours[k], 28 - heights[k], 28));
                 p.drawRect(QRectF(5 + k * 8, 28 - heights[k], 6, heights[k]));
             }
             p.setPen(QPen(QColor(60, 60, 60), 1.5));
             p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
         }},
        {"RULES",
         [](QPainter& p, const Ink& i) {
             Book(p, i, QColor(150, 40, 60));
             Text(p, QRectF(6, 3, 20, 22), "?", QColor(255, 255, 255), 16);
         }},
        {"EXIT",
         [](QPainter& p, const Ink& i) {
             const QColor wood(150, 100, 60);
             p.setPen(i.edge(wood));
             p.setBrush(i.fill(wood));
             p.drawRect(QRectF(5, 4, 14, 25));
             Circle(p, i, QPointF(16, 17), 1.5, QColor(240, 200, 60));
             p.setPen(QPen(QColor(200, 40, 40), 3.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(18, 16), QPointF(29, 16));
             p.drawLine(QPointF(25, 11.5), QPointF(29.5, 16));
             p.drawLine(QPointF(25, 20.5), QPointF(29.5, 16));
         }},
        {"RESTORE",
         [](QPainter& p, const Ink& i) {
             const QColor blue(40, 90, 180);
             for (int k = 1; k >= 0; --k) {
                 p.setPen(i.edge(blue));
                 p.setBrush(QColor(250, 250, 250));
                 const QRectF w(4 + k * 8, 12 - k * 8, 18, 16);
                 p.drawRect(w);
                 p.setBrush(i.fill(blue, w.top(), w.top() + 4));
                 p.drawRect(QRectF(w.left(), w.top(), w.width(), 4));
             }
         }},
        {"SEARCH",
         [](QPainter& p, const Ink& i) {
             p.setPen(QPen(QColor(90, 90, 100), 4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(19, 19), QPointF(28, 28));
             p.setPen(i.edge(QColor(120, 160, 220)));
             p.setBrush(QColor(200, 225, 250));
             p.drawEllipse(QPointF(13, 13), 9, 9);
         }},
        {"NUMBER", [](QPainter& p,
                      const Ink&) { Text(p, QRectF(0, 0, 32, 32), "#", QColor(40, 80, 160), 26); }},
        {"RANDOM",
         [](QPainter& p, const Ink& i) {
             p.setPen(i.edge(QColor(230, 230, 230)));
             p.setBrush(i.fill(QColor(250, 250, 250)));
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 30, 30));
             for (QPointF d : {QPointF(10, 10), QPointF(16, 16), QPointF(22, 22), QPointF(22, 10),
                               QPointF(10, 22)})
                 p.drawEllipse(d, 2.3, 2.3);
         }},
        {"PLAYERS", [](QPainter& p, const Ink& i) { Person(p, i, 16, QColor(60, 110, 200)); }},
        {"MULTIPLAYER",
         [](QPainter& p, const Ink& i) {
             Person(p, i, 11, QColor(200, 70, 60));
             Person(p, i, 21, QColor(60, 110, 200));
         }},
        {"BOOKMARK",
         [](QPainter& p, const Ink& i) {
             const QColor red(210, 40, 50);
             p.setPen(i.edge(red));
             p.setBrush(i.fill(red));
             p.drawPolygon(QPolygonF({QPointF(9, 3), QPointF(23, 3), QPointF(23, 29),
                                      QPointF(16, 22), QPointF(9, 29)}));
         }},
        {"GOTO_BOOKMARK",
         [](QPainter& p, const Ink& i) {
             const QColor red(210, 40, 50);
             p.setPen(i.edge(red));
             p.setBrush(i.fill(red));
             p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(15, 3), QPointF(15, 26),
                                      QPointF(9.5, 20), QPointF(4, 26)}));
             Arrow(p, i, false, QColor(40, 150, 70));
         }},
        {"PAUSE",
         [](QPainter& p, const Ink& i) {
             const QColor blue(40, 100, 190);
             p.setPen(i.edge(blue));
             p.setBrush(i.fill(blue));
             p.drawRoundedRect(QRectF(8, 6, 6, 20), 1.5, 1.5);
             p.drawRoundedRect(QRectF(18, 6, 6, 20), 1.5, 1.5);
         }},
        {"QUIT",
         [](QPainter& p, const Ink& i) {
             p.setPen(QPen(QColor(90, 70, 50), 2.4));
             p.drawLine(QPointF(8, 4), QPointF(8, 29));
             p.setPen(i.edge(QColor(240, 240, 240)));
             p.setBrush(i.fill(QColor(250, 250, 250)));
             p.drawPolygon(QPolygonF({QPointF(9, 5), QPointF(27, 8), QPointF(9, 17)}));
         }},
        {"HINT", [](QPainter& p, const Ink& i) { Bulb(p, i); }},
        {"DEMO",
         [](QPainter& p, const Ink& i) {
             Circle(p, i, QPointF(16, 16), 13, QColor(40, 150, 80));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 255, 255));
             p.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(23, 16), QPointF(12, 23)}));
         }},
        {"FULLSCREEN",
         [](QPainter& p, const Ink&) {
             p.setPen(QPen(QColor(40, 80, 160), 3, Qt::SolidLine, Qt::SquareCap));
             for (QPointF c : {QPointF(5, 5), QPointF(27, 5), QPointF(5, 27), QPointF(27, 27)}) {
                 const double sx = c.x() < 16 ? 1 : -1, sy = c.y() < 16 ? 1 : -1;
                 p.drawLine(c, QPointF(c.x() + 7 * sx, c.y()));
                 p.drawLine(c, QPointF(c.x(), c.y() + 7 * sy));
             }
         }},
        {"SERIES",
         [](QPainter& p, const Ink& i) {
             for (int k = 0; k < 3; ++k)
                 Card(p, i, QRectF(4 + k * 6, 5 + k * 2, 13, 19), 0, k == 2);
         }},
        {"HISCORES",
         [](QPainter& p, const Ink& i) {
             const QColor gold(230, 180, 40);
             p.setPen(i.edge(gold));
             p.setBrush(i.fill(gold, 4, 20));
             QPainterPath cup;
             cup.moveTo(8, 4);
             cup.lineTo(24, 4);
             cup.cubicTo(24, 15, 20, 19, 16, 19);
             cup.cubicTo(12, 19, 8, 15, 8, 4);
             p.drawPath(cup);
             p.drawRect(QRectF(14, 19, 4, 5));
             p.drawRoundedRect(QRectF(9, 24, 14, 5), 1.5, 1.5);
         }},
        {"LOG",
         [](QPainter& p, const Ink& i) {
             p.setPen(i.edge(QColor(220, 220, 220)));
             p.setBrush(QColor(252, 252, 248));
             p.drawRect(QRectF(6, 3, 20, 26));
             p.setPen(QPen(QColor(90, 110, 160), 1.6));
             for (int k = 0; k < 5; ++k)
                 p.drawLine(QPointF(9, 8 + k * 4.5), QPointF(23, 8 + k * 4.5));
         }},
        {"INFO",
         [](QPainter& p, const Ink& i) {
             Circle(p, i, QPointF(16, 16), 13, QColor(40, 100, 200));
             Text(p, QRectF(0, 1, 32, 32), "i", QColor(255, 255, 255), 20);
         }},
        {"FAVORITES_ADD",
         [](QPainter& p, const Ink& i) {
             Star(p, i, QPointF(14, 16), 12, QColor(250, 200, 40));
             Plus(p, QPointF(25, 25), QColor(40, 150, 70));
         }},
        {"FAVORITES",
         [](QPainter& p, const Ink& i) {
             Folder(p, i, false);
             Star(p, i, QPointF(16, 20), 6, QColor(250, 200, 40));
         }},
        {"CUSTOMIZE",
         [](QPainter& p, const Ink& i) {
             p.setPen(i.edge(QColor(210, 180, 130)));
             p.setBrush(i.fill(QColor(240, 210, 160)));
             p.drawEllipse(QRectF(3, 5, 26, 22));
             const QColor dots[] = {QColor(220, 40, 40), QColor(40, 120, 220), QColor(40, 170, 70),
                                    QColor(250, 200, 40)};
             for (int k = 0; k < 4; ++k)
                 Circle(p, i, QPointF(9 + k * 5, 12 + (k % 2) * 5), 2.6, dots[k]);
         }},
        {"WIZARD",
         [](QPainter& p, const Ink& i) {
             p.setPen(QPen(QColor(60, 50, 40), 3.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(6, 27), QPointF(20, 13));
             Star(p, i, QPointF(23, 9), 7, QColor(250, 200, 40));
         }},
        {"COUNTER",
         [](QPainter& p, const Ink& i) {
             Card(p, i, QRectF(4, 4, 18, 24), 0, true);
             Text(p, QRectF(14, 14, 18, 18), "52", QColor(40, 80, 160), 11);
         }},
        {"COMMENTS",
         [](QPainter& p, const Ink& i) {
             p.setPen(i.edge(QColor(200, 200, 200)));
             p.setBrush(i.fill(QColor(250, 250, 250)));
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(3, 4, 26, 18), 5, 5);
             bubble.moveTo(9, 21);
             bubble.lineTo(8, 29);
             bubble.lineTo(16, 21);
             p.drawPath(bubble.simplified());
         }},
        {"CONTENTS", [](QPainter& p, const Ink& i) { Book(p, i, QColor(40, 90, 170)); }},
        {"TIP",
         [](QPainter& p, const Ink& i) {
             Bulb(p, i);
             Star(p, i, QPointF(26, 6), 4, QColor(255, 255, 255));
         }},
        {"ABOUT", [](QPainter& p, const Ink& i) { Card(p, i, QRectF(8, 4, 18, 25), 6); }},
        {"HOLD",
         [](QPainter& p, const Ink& i) {
             Card(p, i, QRectF(4, 6, 14, 20), 0, false);
             const QColor blue(40, 100, 190);
             p.setPen(i.edge(blue));
             p.setBrush(i.fill(blue));
             p.drawRoundedRect(QRectF(19, 10, 4, 14), 1, 1);
             p.drawRoundedRect(QRectF(25, 10, 4, 14), 1, 1);
         }},
    };
    return glyphs;
}

QImage Icon(const QString& glyph, int size, bool classic, bool disabled) {
    QImage icon = NewPicture(size, size);
    QPainter p(&icon);
    Prepare(p);
    p.scale(size / 32.0, size / 32.0);
    Glyphs().at(glyph)(p, Ink{classic});
    p.end();
    if (!disabled) return icon;
    // The disabled picture: grey, light and half transparent.
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const QColor c = QColor::fromRgba(line[x]);
            const int grey = (qGray(c.rgb()) + 255) / 2;
            line[x] = qPremultiply(qRgba(grey, grey, grey, c.alpha() / 2));
        }
    }
    return icon;
}

// Step 2. Toolbar and menu pictures.
void AddToolbar(std::vector<NamedPicture>& out) {
    struct Button {
        const char* name;
        const char* glyph;
        bool smallOnly, disabled;
    };
    const Button buttons[] = {
        {"NEW", "NEW", false, false},          {"OPEN", "OPEN", false, false},
        {"RESTART", "RESTART", false, true},   {"SAVE", "SAVE", true, true},
        {"UNDO", "UNDO", false, true},         {"REDO", "REDO", false, true},
        {"AUTOPLAY", "AUTOPLAY", false, true}, {"STAT", "STAT", false, false},
        {"RULES", "RULES", false, false},      {"EXIT", "EXIT", false, false},
    };
    for (bool classic : {false, true}) {
        const QString prefix = classic ? QStringLiteral("2000_TB_") : QStringLiteral("TB_");
        for (const Button& b : buttons) {
            for (bool large : {false, true}) {
                if (large && b.smallOnly) continue;
                const QString name = prefix + b.name + (large ? "_LARGE" : "_SMALL");
                const int size = large ? 32 : 16;
                out.push_back({name, Icon(b.glyph, size, classic, false), kMagenta, {}});
                if (b.disabled)
                    out.push_back(
                        {name + "_DIS", Icon(b.glyph, size, classic, true), kMagenta, {}});
            }
        }
        for (bool large : {false, true}) {
            out.push_back({prefix + (large ? "RESTORE_AFTER_F11_LARGE" : "RESTORE_AFTER_F11_SMALL"),
                           Icon("RESTORE", large ? 32 : 16, classic, false),
                           kMagenta,
                           {}});
        }
    }
}

void AddMenu(std::vector<NamedPicture>& out) {
    const std::pair<const char*, const char*> items[] = {
        {"MN_NEW", "NEW"},
        {"MN_OPEN", "OPEN"},
        {"MN_FAST_SEARCH", "SEARCH"},
        {"MN_RESTART", "RESTART"},
        {"MN_GAME_NUMBER", "NUMBER"},
        {"MN_RANDOM", "RANDOM"},
        {"MN_SAVE", "SAVE"},
        {"MN_PLAYERS", "PLAYERS"},
        {"MN_HOLD_EXIT", "HOLD"},
        {"MN_EXIT", "EXIT"},
        {"MN_UNDO", "UNDO"},
        {"MN_REDO", "REDO"},
        {"MN_BOOKMARK", "BOOKMARK"},
        {"MN_GOTO_BOOKMARK", "GOTO_BOOKMARK"},
        {"MN_PAUSE", "PAUSE"},
        {"MN_QUIT", "QUIT"},
        {"MN_AUTOPLAY", "AUTOPLAY"},
        {"MN_MULTIPLAYER", "MULTIPLAYER"},
        {"MN_HINT", "HINT"},
        {"MN_DEMO", "DEMO"},
        {"MN_FULL_SCREEN", "FULLSCREEN"},
        {"MN_SERIES", "SERIES"},
        {"MN_STATISTICS", "STAT"},
        {"MN_HISCORES", "HISCORES"},
        {"MN_LOG", "LOG"},
        {"MN_INFO", "INFO"},
        {"MN_FAVORITES_ADD", "FAVORITES_ADD"},
        {"MN_FAVORITES", "FAVORITES"},
        {"MN_CUSTOMIZE", "CUSTOMIZE"},
        {"MN_WIZARD", "WIZARD"},
        {"MN_COUNTER", "COUNTER"},
        {"MN_COMMENTS", "COMMENTS"},
        {"MN_RULES", "RULES"},
        {"MN_CONTENTS", "CONTENTS"},
        {"MN_TIP", "TIP"},
        {"MN_ABOUT", "ABOUT"},
    };
    for (const auto& [name, glyph] : items)
        out.push_back({name, Icon(glyph, 16, false, false), kMagenta, {}});
}

// Step 3. Browser and dialog trees: a small layout of cards for each game type.
struct TypeIcon {
    const char* name;
    QColor colour;
    std::vector<QRectF> cards;  // on a 16 × 16 grid
};

std::vector<QRectF> Columns(int count, double top, const std::vector<double>& heights) {
    std::vector<QRectF> cards;
    const double w = 14.0 / count;
    for (int k = 0; k < count; ++k)
        cards.emplace_back(1 + k * w, top, w - 0.8, heights[std::size_t(k) % heights.size()]);
    return cards;
}

const std::vector<TypeIcon>& TypeIcons() {
    static const std::vector<TypeIcon> icons = {
        {"ADDITION", QColor(200, 120, 40), {{2, 2, 5, 7}, {9, 2, 5, 7}, {5, 9, 5, 6}}},
        {"BAKERSDOZEN", QColor(180, 140, 80), Columns(7, 2, {12, 10, 12, 10})},
        {"BELEAGUEREDCASTLE",
         QColor(120, 120, 130),
         {{6, 1, 4, 14},
          {1, 2, 4, 3},
          {1, 6, 4, 3},
          {1, 10, 4, 3},
          {11, 2, 4, 3},
          {11, 6, 4, 3},
          {11, 10, 4, 3}}},
        {"CANFIELD",
         QColor(60, 130, 200),
         {{1, 2, 4, 12}, {6, 2, 2, 8}, {9, 2, 2, 10}, {12, 2, 2, 6}}},
        {"FAERIEQUEEN",
         QColor(190, 90, 180),
         {{2, 1, 5, 7}, {9, 1, 5, 7}, {2, 9, 5, 6}, {9, 9, 5, 6}}},
        {"FAN", QColor(230, 120, 60), {{1, 3, 6, 9}, {5, 4, 6, 9}, {9, 5, 6, 9}}},
        {"FLOWERGARDEN", QColor(220, 80, 120), Columns(6, 4, {10, 8})},
        {"FORTYTHIEVES", QColor(130, 80, 50), Columns(8, 2, {11, 9, 12})},
        {"FOURSEASONS",
         QColor(80, 160, 90),
         {{6, 1, 4, 4}, {1, 6, 4, 4}, {6, 6, 4, 4}, {11, 6, 4, 4}, {6, 11, 4, 4}}},
        {"FREECELL",
         QColor(40, 100, 190),
         {{1, 1, 3, 4},
          {5, 1, 3, 4},
          {9, 1, 3, 4},
          {13, 1, 2, 4},
          {1, 7, 3, 8},
          {5, 7, 3, 7},
          {9, 7, 3, 8},
          {13, 7, 2, 6}}},
        {"KLONDIKE", QColor(30, 140, 70), Columns(5, 2, {4, 6, 8, 10, 12})},
        {"MATHEMATICAL", QColor(90, 90, 200), {{2, 2, 5, 7}, {9, 7, 5, 7}}},
        {"MEMORY",
         QColor(170, 60, 60),
         {{1, 1, 4, 6}, {6, 1, 4, 6}, {11, 1, 4, 6}, {1, 9, 4, 6}, {6, 9, 4, 6}, {11, 9, 4, 6}}},
        {"NONBUILDERS", QColor(110, 110, 60), {{1, 5, 5, 7}, {6, 3, 5, 7}, {10, 6, 5, 7}}},
        {"PAIRING", QColor(200, 60, 90), {{2, 3, 6, 9}, {8, 4, 6, 9}}},
        {"PUZZLE", QColor(100, 160, 170), {{1, 1, 6, 6}, {9, 1, 6, 6}, {1, 9, 6, 6}, {9, 9, 6, 6}}},
        {"QUEENOFITALY", QColor(200, 160, 40), Columns(6, 6, {9})},
        {"ROW", QColor(80, 140, 160), Columns(5, 5, {7})},
        {"SIMPLEGAMES", QColor(120, 170, 70), {{4, 2, 8, 12}}},
        {"SIRTOMMY",
         QColor(150, 100, 170),
         {{1, 1, 4, 5}, {1, 8, 4, 7}, {6, 8, 4, 7}, {11, 8, 4, 7}}},
        {"SLYFOX",
         QColor(210, 110, 30),
         {{1, 1, 4, 4},
          {6, 1, 4, 4},
          {11, 1, 4, 4},
          {1, 6, 4, 4},
          {11, 6, 4, 4},
          {1, 11, 4, 4},
          {6, 11, 4, 4},
          {11, 11, 4, 4}}},
        {"SPIDER", QColor(60, 60, 70), Columns(7, 1, {14, 12, 13})},
        {"YUKON", QColor(70, 120, 180), Columns(5, 1, {14, 11, 14, 9})},
        {"1DECK", QColor(50, 120, 60), {{4, 2, 8, 12}}},
        {"2DECK", QColor(50, 90, 150), {{2, 1, 8, 11}, {6, 4, 8, 11}}},
        {"STRIPPEDDECK", QColor(150, 60, 60), {{4, 2, 8, 12}}},
        {"CUSTOMIZED", QColor(120, 120, 120), {{2, 3, 8, 11}}},
    };
    return icons;
}

void DrawBadge(QPainter& p, const QString& mark) {
    if (mark.isEmpty()) return;
    const QColor colour = mark == "_WIN"     ? QColor(40, 160, 60)
                          : mark == "_NOWIN" ? QColor(210, 50, 40)
                                             : QColor(150, 150, 150);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(12, 12), 3.6, 3.6);
    p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::SolidLine, Qt::RoundCap));
    if (mark == "_WIN")
        p.drawPolyline(QPolygonF({QPointF(10.4, 12), QPointF(11.6, 13.3), QPointF(13.8, 10.6)}));
    if (mark == "_NOWIN") {
        p.drawLine(QPointF(10.6, 10.6), QPointF(13.4, 13.4));
        p.drawLine(QPointF(13.4, 10.6), QPointF(10.6, 13.4));
    }
}

QImage TypePicture(const TypeIcon& type, const QString& mark) {
    QImage icon = NewPicture(16, 16);
    QPainter p(&icon);
    Prepare(p);
    p.setPen(QPen(Darker(type.colour, 0.4), 0.8));
    for (const QRectF& card : type.cards) {
        QLinearGradient g(card.topLeft(), card.bottomLeft());
        g.setColorAt(0, Lighter(type.colour, 0.45));
        g.setColorAt(1, type.colour);
        p.setBrush(g);
        p.drawRoundedRect(card.adjusted(0.4, 0.4, -0.4, -0.4), 1, 1);
    }
    const QString name = QString::fromLatin1(type.name);
    if (name == "1DECK" || name == "2DECK" || name == "MATHEMATICAL" || name == "ADDITION")
        Text(p, QRectF(0, 0, 16, 16),
             name == "2DECK"      ? "2"
             : name == "1DECK"    ? "1"
             : name == "ADDITION" ? "+"
                                  : "=",
             QColor(255, 255, 255), 9);
    if (name == "STRIPPEDDECK") {
        p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::DashLine));
        p.drawLine(QPointF(4, 9), QPointF(12, 7));
    }
    if (name == "CUSTOMIZED") Text(p, QRectF(0, 0, 12, 16), "*", QColor(255, 255, 255), 11);
    DrawBadge(p, mark);
    return icon;
}

void AddTrees(std::vector<NamedPicture>& out) {
    for (const TypeIcon& type : TypeIcons()) {
        const QString base =
            QString::fromLatin1(type.name) == "CUSTOMIZED"
                ? QStringLiteral("TREE5_CUSTOMIZED_GAMES")
                : QStringLiteral("TREE5_%1_TYPE").arg(QString::fromLatin1(type.name));
        for (const char* mark : {"", "_WIN", "_NOWIN", "_NOPLAYED"})
            out.push_back({base + mark, TypePicture(type, mark), kMagenta, {}});
    }
    auto folder = [](bool open) {
        QImage icon = NewPicture(16, 16);
        QPainter p(&icon);
        Prepare(p);
        p.scale(0.5, 0.5);
        Folder(p, Ink{}, open);
        return icon;
    };
    out.push_back({"S_TREE1", folder(false), kMagenta, {}});
    out.push_back({"CUSTOMIZE_TREE_0", folder(false), kMagenta, {}});
    out.push_back({"CUSTOMIZE_TREE_1", folder(true), kMagenta, {}});
    // Included (2, 3) and excluded (5, 6) items of the card-set, deck and background trees; 4 is
    // the speaker of a sound event.
    for (int k : {2, 3, 4, 5, 6}) {
        QImage icon = NewPicture(16, 16);
        QPainter p(&icon);
        Prepare(p);
        const bool excluded = k >= 5;
        const QColor colour = excluded ? QColor(170, 170, 170) : QColor(40, 150, 70);
        if (k == 4) {
            p.scale(0.5, 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 70, 90));
            p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(10, 12), QPointF(18, 5),
                                     QPointF(18, 27), QPointF(10, 20), QPointF(4, 20)}));
            p.setPen(QPen(QColor(60, 70, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(14, 8, 12, 16), -50 * 16, 100 * 16);
            p.drawArc(QRectF(14, 4, 18, 24), -50 * 16, 100 * 16);
        } else {
            p.setPen(QPen(Darker(colour, 0.3), 0.8));
            p.setBrush(k == 3 || k == 6 ? QBrush(Lighter(colour, 0.6))
                                        : QBrush(QColor(255, 255, 255)));
            p.drawRoundedRect(k == 3 || k == 6 ? QRectF(1.5, 2.5, 13, 11) : QRectF(3.5, 1.5, 9, 13),
                              1.5, 1.5);
            p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
            if (excluded) {
                p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
                p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            } else {
                p.drawPolyline(QPolygonF({QPointF(5, 8.5), QPointF(7.3, 11), QPointF(11.5, 5)}));
            }
        }
        out.push_back({QStringLiteral("CUSTOMIZE_TREE_%1").arg(k), icon, kMagenta, {}});
    }
}

// Step 4. Status bar, suit symbols and the feature bars of the browser.
void AddStatusAndBars(std::vector<NamedPicture>& out) {
    auto pile = [](int kind) {
        QImage icon = NewPicture(16, 16);
        QPainter p(&icon);
        Prepare(p);
        p.scale(0.5, 0.5);
        const Ink ink;
        if (kind == 0)
            for (int k = 3; k >= 0; --k) Card(p, ink, QRectF(7 + k, 6 - k, 16, 22), 0, false);
        if (kind == 1)
            for (int k = 0; k < 3; ++k) Card(p, ink, QRectF(3 + k * 5, 5, 15, 22), -10 + k * 10);
        if (kind == 2) {
            Card(p, ink, QRectF(8, 5, 16, 22));
            Text(p, QRectF(8, 3, 16, 14), "A", QColor(200, 30, 50), 10);
        }
        if (kind == 3)
            for (int k = 0; k < 3; ++k) Card(p, ink, QRectF(8, 2 + k * 5, 16, 20), 0, k == 2);
        if (kind == 4) {
            p.setPen(QPen(QColor(120, 120, 130), 1.4, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(4, 4, 17, 24), 3, 3);
            Card(p, ink, QRectF(11, 5, 16, 22));
        }
        return icon;
    };
    const char* piles[] = {"STATUSBAR_STOCK", "STATUSBAR_WASTE", "STATUSBAR_FOUNDATION",
                           "STATUSBAR_TABLEAU", "STATUSBAR_RESERVE"};
    for (int k = 0; k < 5; ++k) out.push_back({piles[k], pile(k), kMagenta, {}});
    const char* suits[] = {"SUIT_HEARTS", "SUIT_DIAMONDS", "SUIT_CLUBS", "SUIT_SPADES"};
    for (Suit s : kSuits) {
        QImage icon = NewPicture(10, 11);
        QPainter p(&icon);
        Prepare(p);
        DrawSuit(p, s, QPointF(5, 5.5), 10, IsRed(s) ? QColor(204, 20, 44) : QColor(24, 24, 30));
        out.push_back({suits[static_cast<int>(s)], icon, Qt::white, {}});
    }
    // Five segments; the filled ones say how much, the colour how good.
    auto bar = [](int filled, int of, QColor colour) {
        QImage icon = NewPicture(62, 10);
        QPainter p(&icon);
        Prepare(p);
        const double w = 60.0 / of;
        for (int k = 0; k < of; ++k) {
            p.setPen(QPen(QColor(120, 120, 120), 0.8));
            QLinearGradient g(0, 1, 0, 9);
            g.setColorAt(0, k < filled ? Lighter(colour, 0.4) : QColor(240, 240, 240));
            g.setColorAt(1, k < filled ? colour : QColor(210, 210, 210));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(1 + k * w, 1, w - 2, 8), 1.5, 1.5);
        }
        return icon;
    };
    const QColor green(50, 170, 70), amber(240, 170, 30), red(220, 60, 40), blue(50, 110, 210);
    out.push_back({"PROG_TIME_QUICK", bar(1, 3, green), kMagenta, {}});
    out.push_back({"PROG_TIME_MEDIUM", bar(2, 3, amber), kMagenta, {}});
    out.push_back({"PROG_TIME_LONG", bar(3, 3, red), kMagenta, {}});
    out.push_back({"PROG_DIFF_EASY", bar(1, 3, green), kMagenta, {}});
    out.push_back({"PROG_DIFF_MEDIUM", bar(2, 3, amber), kMagenta, {}});
    out.push_back({"PROG_DIFF_HARD", bar(3, 3, red), kMagenta, {}});
    const char* chances[] = {"VERYLOW", "LOW", "MEDIUM", "HIGH", "VERYHIGH"};
    const QColor chanceColours[] = {red, QColor(240, 120, 40), amber, QColor(140, 190, 50), green};
    for (int k = 0; k < 5; ++k)
        out.push_back({QStringLiteral("PROG_CHAN_%1").arg(chances[k]),
                       bar(k + 1, 5, chanceColours[k]),
                       kMagenta,
                       {}});
    const char* skills[] = {"CHANCEONLY", "MOSTLYCHANCE", "MODERATE", "MOSTLYSKILL", "DIFFICULT"};
    for (int k = 0; k < 5; ++k)
        out.push_back(
            {QStringLiteral("PROG_SKILL_%1").arg(skills[k]), bar(k + 1, 5, blue), kMagenta, {}});
    out.push_back({"PROG_DISABLED", bar(0, 5, blue), kMagenta, {}});
}

// Step 5. Pause, demo buttons, dialog previews and the editor's frames.
QImage PauseText(const QString& text, int width, int height, double px) {
    QImage picture = NewPicture(width, height);
    QPainter p(&picture);
    Prepare(p);
    QPainterPath path;
    const QFont font = SerifFont(px, true, false);
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    const double fit = std::min(1.0, (width - 8) / ink.width());
    p.translate(width / 2.0, height / 2.0);
    p.scale(fit, fit);
    p.translate(-ink.center());
    p.setPen(QPen(QColor(0, 40, 0, 160), px / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(px / 20, px / 20));
    QLinearGradient g(0, ink.top(), 0, ink.bottom());
    g.setColorAt(0, QColor(255, 250, 220));
    g.setColorAt(1, QColor(240, 200, 90));
    p.setPen(QPen(QColor(90, 60, 10), px / 30));
    p.setBrush(g);
    p.drawPath(path);
    return picture;
}

QImage MediaButton(int kind) {
    QImage icon = NewPicture(24, 24);
    QPainter p(&icon);
    Prepare(p);
    QLinearGradient g(0, 1, 0, 23);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(1, QColor(200, 204, 212));
    p.setPen(QPen(QColor(120, 124, 134), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kind == 0   ? QColor(40, 150, 70)
               : kind == 1 ? QColor(40, 100, 190)
                           : QColor(200, 50, 40));
    if (kind == 0) p.drawPolygon(QPolygonF({QPointF(9, 6.5), QPointF(17.5, 12), QPointF(9, 17.5)}));
    if (kind == 1) {
        p.drawRect(QRectF(8, 7, 3, 10));
        p.drawRect(QRectF(13, 7, 3, 10));
    }
    if (kind == 2) p.drawRect(QRectF(7.5, 7.5, 9, 9));
    return icon;
}

// A sample of the table for the customization dialog's effect switches.
QImage EffectPreview(int kind) {
    const int w = 120, h = 90;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(26, 102, 58));
    QPainter p(&picture);
    Prepare(p);
    const CardSize n = *CardSizeByLetter('N');
    const QImage king = DrawFace(DefaultStyle(), 13, Suit::Spades, n.width, n.height);
    const QImage ace = DrawFace(DefaultStyle(), 1, Suit::Hearts, n.width, n.height);
    if (kind <= 1) {
        p.drawImage(QPoint(10, 12), DrawBack(11, n.width, n.height));
        if (kind == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawRoundedRect(QRectF(62, 20, n.width, n.height), 4, 4);
        }
        p.drawImage(QPoint(kind == 0 ? 56 : 60, kind == 0 ? 14 : 12), king);
    } else {
        for (int k = 0; k < 4; ++k) {
            const double jitter = kind == 2 ? (Hash01(k, 1) - 0.5) * 6 : 0;
            p.save();
            p.translate(35 + jitter, 10 + k * 12);
            if (kind == 2) p.rotate((Hash01(k, 2) - 0.5) * 6);
            p.drawImage(QPoint(0, 0), k == 3 ? ace : king);
            p.restore();
        }
    }
    return picture;
}

// Frames of a card flying from left to right (animated) or jumping there (not animated).
QImage AnimationStrip(bool animated) {
    const int frame = 60, frames = 8;
    QImage strip(frame * frames, frame, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(26, 102, 58));
    QPainter p(&strip);
    Prepare(p);
    const QImage card = DrawFace(DefaultStyle(), 1, Suit::Spades, 25, 32);
    for (int k = 0; k < frames; ++k) {
        const double t = animated ? k / double(frames - 1) : (k < frames / 2 ? 0.0 : 1.0);
        p.drawImage(QPointF(k * frame + 4 + t * 27, 14 - std::sin(t * M_PI) * 8), card);
    }
    return strip;
}

QImage EditorBorder(const CardSize& size) {
    QImage frame(size.width + 16, size.height + 16, QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(212, 208, 200));
    QPainter p(&frame);
    Prepare(p);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawLine(QPointF(1, 1), QPointF(frame.width() - 1, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, frame.height() - 1));
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.drawLine(QPointF(1, frame.height() - 1), QPointF(frame.width() - 1, frame.height() - 1));
    p.drawLine(QPointF(frame.width() - 1, 1), QPointF(frame.width() - 1, frame.height() - 1));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(8, 8, size.width, size.height), Qt::transparent);
    return frame;
}

QImage BrowserBanner() {
    QImage banner(220, 150, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&banner);
    Prepare(p);
    QLinearGradient g(0, 0, 0, 150);
    g.setColorAt(0, QColor(30, 120, 66));
    g.setColorAt(1, QColor(10, 60, 30));
    p.fillRect(banner.rect(), g);
    const CardSize b = *CardSizeByLetter('B');
    const std::pair<int, Suit> fan[] = {
        {1, Suit::Spades}, {13, Suit::Hearts}, {12, Suit::Clubs}, {11, Suit::Diamonds}};
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate(110, 150);
        p.rotate(-27 + k * 18);
        p.drawImage(QPointF(-b.width / 2.0, -b.height - 30),
                    DrawFace(DefaultStyle(), fan[k].first, fan[k].second, b.width, b.height));
        p.restore();
    }
    p.setFont(SerifFont(20, true, false));
    p.setPen(QColor(255, 240, 200));
    p.drawText(QRectF(0, 4, 220, 28), Qt::AlignCenter, "Cardvale");
    return banner;
}

void AddDialogPictures(std::vector<NamedPicture>& out) {
    out.push_back({"BMP_PAUSE_1", PauseText("Pause", 360, 90, 64), kPauseGreen, {}});
    out.push_back({"BMP_PAUSE_2",
                   PauseText("Click or press any key to continue", 360, 40, 20),
                   kPauseGreen,
                   {}});
    out.push_back({"BTN_PLAY", MediaButton(0), kMagenta, {}});
    out.push_back({"BTN_PAUSE", MediaButton(1), kMagenta, {}});
    out.push_back({"BTN_STOP", MediaButton(2), kMagenta, {}});
    out.push_back({"CARD_WITH_SHADOW", EffectPreview(0), kMagenta, {}});
    out.push_back({"CARD_WITHOUT_SHADOW", EffectPreview(1), kMagenta, {}});
    out.push_back({"CARD_IRR_PILES_YES", EffectPreview(2), kMagenta, {}});
    out.push_back({"CARD_IRR_PILES_NO", EffectPreview(3), kMagenta, {}});
    out.push_back({"CARD_ANIMATED_YES", AnimationStrip(true), kMagenta, {}});
    out.push_back({"CARD_ANIMATED_NO", AnimationStrip(false), kMagenta, {}});
    for (const CardSize& size : kCardSizes) {
        if (size.letter == 'L') continue;
        out.push_back({QStringLiteral("EDITOR_BORDER_%1").arg(QLatin1Char(size.letter)),
                       EditorBorder(size),
                       kMagenta,
                       {}});
    }
    const CardSize b = *CardSizeByLetter('B');
    out.push_back({"WIZARD_SAMPLE_CARD",
                   DrawFace(DefaultStyle(), 13, Suit::Hearts, b.width, b.height),
                   Qt::white,
                   {}});
    out.push_back({"BROWSER_BANNER", BrowserBanner(), kMagenta, {}});
}

// Step 6. Pointers: arrows and hands, each with a variant for dragging cards.
QPainterPath ArrowPointer(double s) {
    QPainterPath a;
    a.moveTo(0, 0);
    a.lineTo(0, 17 * s);
    a.lineTo(4.2 * s, 13 * s);
    a.lineTo(7 * s, 19.5 * s);
    a.lineTo(9.6 * s, 18.4 * s);
    a.lineTo(6.9 * s, 12 * s);
    a.lineTo(12 * s, 12 * s);
    a.closeSubpath();
    return a;
}

QPainterPath HandPointer(bool pointing, bool closed) {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(5, 12, 14, 13), 4, 4);
    if (pointing) hand.addRoundedRect(QRectF(6, 1, 4, 14), 2, 2);
    const int fingers = pointing ? 3 : 4;
    for (int k = 0; k < fingers; ++k) {
        const double x = (pointing ? 10 : 5.5) + k * 3.4;
        const double top = closed ? 10 : (pointing ? 8 : 4 + std::abs(k - 1.5));
        hand.addRoundedRect(QRectF(x, top, 3.3, 14 - top + 2), 1.6, 1.6);
    }
    QPainterPath thumb;
    thumb.moveTo(5.5, 17);
    thumb.lineTo(1, 12.5);
    thumb.quadTo(0.5, 10.5, 2.5, 10.8);
    thumb.lineTo(7, 14);
    thumb.closeSubpath();
    return hand.united(thumb).simplified();
}

QImage Pointer(const QPainterPath& shape, bool mirrored, bool withCard, QPoint& hot, QPoint tip) {
    QImage cursor = NewPicture(32, 32);
    QPainter p(&cursor);
    Prepare(p);
    if (mirrored) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    if (withCard) {
        p.save();
        p.translate(14, 14);
        p.rotate(10);
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(QRectF(0, 0, 12, 16), 2, 2);
        DrawSuit(p, Suit::Spades, QPointF(6, 8), 7, QColor(24, 24, 30));
        p.restore();
    }
    p.translate(1.5, 1.5);
    p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(shape);
    hot = mirrored ? QPoint(31 - tip.x(), tip.y()) : tip;
    return cursor;
}

}  // namespace

const std::vector<QString>& GameTypeIconNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const TypeIcon& t : TypeIcons()) {
            const QString n = QString::fromLatin1(t.name);
            list.push_back(n == "CUSTOMIZED" ? QStringLiteral("TREE5_CUSTOMIZED_GAMES")
                                             : "TREE5_" + n + "_TYPE");
        }
        return list;
    }();
    return names;
}

std::vector<NamedPicture> WindowPictures() {
    std::vector<NamedPicture> out;
    AddToolbar(out);
    AddMenu(out);
    AddTrees(out);
    AddStatusAndBars(out);
    AddDialogPictures(out);
    return out;
}

std::vector<NamedPicture> Cursors() {
    std::vector<NamedPicture> out;
    struct Shape {
        const char* name;
        QPainterPath path;
        bool mirrored;
        QPoint tip;
    };
    const Shape shapes[] = {
        {"CUR_ARROW1", ArrowPointer(1.0), false, {2, 2}},
        {"CUR_ARROW2", ArrowPointer(1.4), false, {2, 2}},
        {"CUR_RIGHT_HAND1", HandPointer(true, false), false, {9, 2}},
        {"CUR_RIGHT_HAND2", HandPointer(false, false), false, {12, 6}},
        {"CUR_LEFT_HAND1", HandPointer(true, false), true, {9, 2}},
        {"CUR_LEFT_HAND2", HandPointer(false, false), true, {12, 6}},
    };
    for (const Shape& s : shapes) {
        QPoint hot;
        QImage table = Pointer(s.path, s.mirrored, false, hot, s.tip);
        out.push_back({QString::fromLatin1(s.name) + "A", table, Qt::white, hot});
        // While cards are dragged: the hands close, the arrows carry a card.
        const bool hand = QString::fromLatin1(s.name).contains("HAND");
        QImage drag =
            Pointer(hand ? HandPointer(false, true) : s.path, s.mirrored, !hand, hot, s.tip);
        out.push_back({QString::fromLatin1(s.name) + "B", drag, Qt::white, hot});
    }
    return out;
}

}  // namespace cardvale::resources
