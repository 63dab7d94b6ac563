#include "tools/resources/backgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "tools/resources/painting.h"

namespace cardvale::resources {
namespace {

constexpr int kTile = 192;
constexpr double kTau = 2 * M_PI;

// Step 1. Periodic noise: lattice values repeat every `period` cells, so a tile made from them
// repeats without a seam.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

double ValueNoise(double u, double v, int px, int py, int seed) {
    const double x = u * px, y = v * py;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto at = [&](int i, int j) {
        return Hash01(((i % px) + px) % px, ((j % py) + py) % py, seed);
    };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Fractal sum of octaves, 0..1; stretch > 1 makes streaks along x.
double Fbm(double u, double v, int period, int octaves, int seed, int stretch = 1) {
    double sum = 0, amp = 1, norm = 0;
    for (int k = 0; k < octaves; ++k) {
        const int p = period << k;
        sum += amp * ValueNoise(u, v, std::max(1, p / stretch), p, seed + 31 * k);
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

QColor Ramp(double t, const std::vector<QColor>& stops) {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    const std::size_t i = std::min(stops.size() - 2, static_cast<std::size_t>(t));
    return Mix(stops[i], stops[i + 1], t - static_cast<double>(i));
}

using PixelFn = std::function<QColor(double u, double v)>;

QImage Field(const PixelFn& fn) {
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    for (int y = 0; y < kTile; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < kTile; ++x) line[x] = fn((x + 0.5) / kTile, (y + 0.5) / kTile).rgb();
    }
    return tile;
}

// Draws something at the nine offsets of the tile, so shapes that cross an edge come back on
// the other side.
void Wrapped(QPainter& p, const std::function<void()>& draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            p.save();
            p.translate(dx * kTile, dy * kTile);
            draw();
            p.restore();
        }
    }
}

// Step 2. The kinds of texture, each with its colours.
struct Recipe {
    enum Kind {
        Marble,
        Granite,
        Wood,
        Cork,
        Clouds,
        Brushed,
        Surface,
        Water,
        Glass,
        Wax,
        Stars,
        Meadow,
        Fabric,
        Moquette,
        Swirl,
        Pebbles,
        Stones,
        Bricks,
        Parquet,
        Cane,
        Weave,
        Maze,
        Rows,
        Zigzag,
        Julia,
        Puzzle,
        Bubbles,
        Net,
        Floor,
        Letters,
        Spheres,
        Paper,
        Damask,
        Circles,
        Hexagons,
        StarGrid,
        Argyle,
        Ribbon
    } kind;
    std::vector<QColor> colours;
    int scale = 4;
    int seed = 1;
};

QColor Pick(const Recipe& r, std::size_t i) {
    return r.colours[std::min(i, r.colours.size() - 1)];
}

QImage NoiseKinds(const Recipe& r) {
    const int s = r.scale, seed = r.seed;
    switch (r.kind) {
        case Recipe::Marble:
            return Field([&](double u, double v) {
                const double turbulence = Fbm(u, v, s, 5, seed);
                const double t = 0.5 + 0.5 * std::sin(kTau * (2 * u + v + 2.2 * turbulence));
                return Ramp(std::pow(t, 3), r.colours);
            });
        case Recipe::Granite:
            return Field([&](double u, double v) {
                const double base = Fbm(u, v, s, 5, seed);
                const double speck = Hash01(int(u * kTile), int(v * kTile), seed + 7);
                const double t = speck > 0.93 ? 1.0 : speck < 0.08 ? 0.0 : base;
                return Ramp(t, r.colours);
            });
        case Recipe::Wood:
            return Field([&](double u, double v) {
                const double grain = v * s * 2 + 0.8 * Fbm(u, v, 2, 4, seed, 2);
                const double rings = grain - std::floor(grain);
                const double fine = Fbm(u, v, 8, 3, seed + 3, 8);
                return Ramp(0.6 * std::pow(rings, 2.5) + 0.4 * fine, r.colours);
            });
        case Recipe::Cork:
            return Field([&](double u, double v) {
                const double t = 0.55 * Fbm(u, v, s, 3, seed) +
                                 0.45 * Hash01(int(u * kTile / 2), int(v * kTile / 2), seed);
                return Ramp(t, r.colours);
            });
        case Recipe::Clouds:
            return Field([&](double u, double v) {
                return Ramp(std::pow(Fbm(u, v, s, 6, seed), 1.6) * 1.4, r.colours);
            });
        case Recipe::Brushed:
            return Field([&](double u, double v) {
                const double streak = Fbm(u, v, 32, 3, seed, 16);
                const double sheen =
                    0.5 + 0.5 * std::sin(kTau * (u + 0.3 * Fbm(u, v, 2, 2, seed + 1)));
                return Ramp(0.45 * streak + 0.55 * sheen, r.colours);
            });
        case Recipe::Surface:
            return Field([&](double u, double v) {
                const double warp = Fbm(u, v, s, 3, seed + 5);
                return Ramp(Fbm(u + 0.3 * warp, v + 0.3 * warp, s, 5, seed), r.colours);
            });
        case Recipe::Water:
            return Field([&](double u, double v) {
                const double ridge = 1 - std::abs(2 * Fbm(u, v, s, 4, seed) - 1);
                return Ramp(std::pow(ridge, 4), r.colours);
            });
        case Recipe::Glass:
            return Field([&](double u, double v) {
                const double n = Fbm(u, v, s, 3, seed);
                const double ripple = 0.5 + 0.5 * std::sin(kTau * (4 * v + 3 * n));
                return Ramp(0.6 * n + 0.4 * ripple, r.colours);
            });
        case Recipe::Wax:
            return Field([&](double u, double v) {
                const double n = Fbm(u, v, s, 4, seed);
                return Ramp(Smooth(Smooth(n)), r.colours);
            });
        case Recipe::Swirl:
            return Field([&](double u, double v) {
                const double a = Fbm(u, v, s, 4, seed), b = Fbm(u, v, s, 4, seed + 9);
                return Ramp(Fbm(u + 0.6 * a, v + 0.6 * b, s, 4, seed + 17), r.colours);
            });
        case Recipe::Moquette:
            return Field([&](double u, double v) {
                const double tuft = Hash01(int(u * kTile), int(v * kTile), seed);
                return Ramp(0.7 * Fbm(u, v, s, 4, seed + 2) + 0.3 * tuft, r.colours);
            });
        case Recipe::Fabric:
            return Field([&](double u, double v) {
                const int threads = s * 12;
                const double warp = 0.5 + 0.5 * std::sin(kTau * threads * u);
                const double weft = 0.5 + 0.5 * std::sin(kTau * threads * v);
                const bool over = (int(u * threads) + int(v * threads)) % 2 == 0;
                const double t = (over ? warp : weft) * 0.7 + 0.3 * Fbm(u, v, 8, 3, seed, 4);
                return Ramp(t, r.colours);
            });
        default:
            return {};
    }
}

// Cells around jittered points on a periodic grid: the nearest and second nearest distance.
std::pair<double, double> Cells(double u, double v, int n, int seed) {
    double f1 = 9, f2 = 9;
    const int cx = static_cast<int>(u * n), cy = static_cast<int>(v * n);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int wx = ((gx % n) + n) % n, wy = ((gy % n) + n) % n;
            const double px = (gx + 0.15 + 0.7 * Hash01(wx, wy, seed)) / n;
            const double py = (gy + 0.15 + 0.7 * Hash01(wx, wy, seed + 1)) / n;
            const double d = std::hypot(u - px, v - py) * n;
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    return {f1, f2};
}

QImage CellKinds(const Recipe& r) {
    if (r.kind == Recipe::Pebbles) {
        return Field([&](double u, double v) {
            const auto [f1, f2] = Cells(u, v, r.scale, r.seed);
            if (f2 - f1 < 0.08) return Pick(r, 0);
            const double shade = 1 - std::clamp(f1 * 0.9, 0.0, 1.0);
            const double tint = Hash01(int(u * r.scale), int(v * r.scale), r.seed + 4);
            return Mix(Mix(Pick(r, 1), Pick(r, 2), tint), Pick(r, 3), 1 - shade);
        });
    }
    return Field([&](double u, double v) {
        const auto [f1, f2] = Cells(u, v, r.scale, r.seed);
        const double grain = Fbm(u, v, 16, 3, r.seed + 8);
        if (f2 - f1 < 0.12) return Mix(Pick(r, 0), QColor(0, 0, 0), 0.2 * grain);
        return Ramp(0.5 * grain + 0.5 * Hash01(int(f1 * 3), int(f2 * 3), r.seed),
                    {Pick(r, 1), Pick(r, 2)});
    });
}

QImage Picture(const QColor& fill) {
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    tile.fill(fill);
    return tile;
}

void DrawBricks(QPainter& p, const Recipe& r) {
    const int bw = 48, bh = 24;
    for (int row = 0; row < kTile / bh; ++row) {
        for (int col = -1; col < kTile / bw + 1; ++col) {
            const double x = col * bw + (row % 2 ? bw / 2 : 0);
            const double t = Hash01(((col % 4) + 4) % 4, row, r.seed);
            QLinearGradient g(0, row * bh, 0, row * bh + bh);
            g.setColorAt(0, Lighter(Mix(Pick(r, 1), Pick(r, 2), t), 0.1));
            g.setColorAt(1, Darker(Mix(Pick(r, 1), Pick(r, 2), t), 0.15));
            p.setBrush(g);
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(x + 1.5, row * bh + 1.5, bw - 3, bh - 3));
        }
    }
}

void DrawPlank(QPainter& p, const QRectF& box, bool across, const Recipe& r, int seed) {
    QLinearGradient g(box.topLeft(), across ? box.bottomLeft() : box.topRight());
    const QColor base = Mix(Pick(r, 1), Pick(r, 2), Hash01(seed, 3, r.seed));
    g.setColorAt(0, Lighter(base, 0.08));
    g.setColorAt(1, Darker(base, 0.1));
    p.setBrush(g);
    p.setPen(QPen(Pick(r, 0), 1));
    p.drawRect(box);
    p.setPen(QPen(Darker(base, 0.18), 0.6));
    for (int k = 1; k < 4; ++k) {
        const double f = k / 4.0 + 0.05 * Hash01(seed, k);
        if (across)
            p.drawLine(QPointF(box.left(), box.top() + f * box.height()),
                       QPointF(box.right(), box.top() + f * box.height()));
        else
            p.drawLine(QPointF(box.left() + f * box.width(), box.top()),
                       QPointF(box.left() + f * box.width(), box.bottom()));
    }
}

// Basket-weave parquet: squares of three planks, turned alternately.
void DrawParquet(QPainter& p, const Recipe& r) {
    const double cell = 48;
    for (int i = 0; i < kTile / 48; ++i) {
        for (int j = 0; j < kTile / 48; ++j) {
            const bool across = (i + j) % 2 == 0;
            for (int k = 0; k < 3; ++k) {
                const QRectF plank = across ? QRectF(j * cell, i * cell + k * 16, cell, 16)
                                            : QRectF(j * cell + k * 16, i * cell, 16, cell);
                DrawPlank(p, plank, across, r, i * 31 + j * 7 + k);
            }
        }
    }
}

void DrawCanes(QPainter& p, const Recipe& r) {
    const double w = 24;
    for (int k = 0; k < kTile / 24; ++k) {
        QLinearGradient g(k * w, 0, k * w + w, 0);
        g.setColorAt(0, Darker(Pick(r, 1), 0.2));
        g.setColorAt(0.4, Lighter(Pick(r, 1), 0.25));
        g.setColorAt(1, Darker(Pick(r, 1), 0.35));
        p.fillRect(QRectF(k * w + 1, 0, w - 2, kTile), g);
        p.setPen(QPen(Darker(Pick(r, 2), 0.2), 2));
        for (int n = 0; n < 2; ++n) {
            const double y = kTile * (n * 0.5 + 0.4 * Hash01(k, n, r.seed));
            p.drawLine(QPointF(k * w + 1, y), QPointF(k * w + w - 1, y));
        }
    }
}

// A maze carved on a torus, so its passages run on across the tile's edges.
void DrawMaze(QPainter& p, const Recipe& r) {
    constexpr int n = 12;
    const double cell = double(kTile) / n;
    std::array<std::array<int, n>, n> open{};  // bit 1 right, bit 2 down
    std::array<std::array<bool, n>, n> seen{};
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    seen[0][0] = true;
    int step = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<int> ways;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d)
            if (!seen[(y + dy[d] + n) % n][(x + dx[d] + n) % n]) ways.push_back(d);
        if (ways.empty()) {
            stack.pop_back();
            continue;
        }
        const int d =
            ways[static_cast<std::size_t>(Hash01(x, y, r.seed + step++) * double(ways.size()))];
        const int nx = (x + dx[d] + n) % n, ny = (y + dy[d] + n) % n;
        if (d == 0) open[y][x] |= 1;
        if (d == 1) open[y][nx] |= 1;
        if (d == 2) open[y][x] |= 2;
        if (d == 3) open[ny][x] |= 2;
        seen[ny][nx] = true;
        stack.push_back({nx, ny});
    }
    p.setPen(QPen(Pick(r, 1), cell * 0.3, Qt::SolidLine, Qt::SquareCap));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!(open[y][x] & 1))
                p.drawLine(QPointF((x + 1) * cell, y * cell),
                           QPointF((x + 1) * cell, (y + 1) * cell));
            if (!(open[y][x] & 2))
                p.drawLine(QPointF(x * cell, (y + 1) * cell),
                           QPointF((x + 1) * cell, (y + 1) * cell));
        }
    }
}

void DrawRows(QPainter& p, const Recipe& r) {
    double y = 0;
    int k = 0;
    while (y < kTile) {
        const double h = std::min(kTile - y, 2.0 + std::floor(5 * Hash01(k, 1, r.seed)));
        p.fillRect(QRectF(0, y, kTile, h), Mix(Pick(r, 1), Pick(r, 2), Hash01(k, 2, r.seed)));
        y += h;
        ++k;
    }
}

void DrawZigzag(QPainter& p, const Recipe& r) {
    const double band = 24, tooth = 24;
    for (int k = -1; k < kTile / 24 + 1; ++k) {
        QPainterPath zig;
        zig.moveTo(0, k * band);
        for (int i = 0; i <= kTile / 24; ++i)
            zig.lineTo(i * tooth, k * band + (i % 2 ? band / 2 : 0));
        zig.lineTo(kTile, k * band + band);
        for (int i = kTile / 24; i >= 0; --i)
            zig.lineTo(i * tooth, k * band + band + (i % 2 ? band / 2 : 0));
        zig.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Pick(r, static_cast<std::size_t>(((k % 3) + 3) % 3)));
        p.drawPath(zig);
    }
}

// A Julia set drawn in one quarter and mirrored into the others, which makes the tile seamless.
QImage DrawJulia(const Recipe& r) {
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    const double cr = r.seed == 1 ? -0.8 : 0.285, ci = r.seed == 1 ? 0.156 : 0.01;
    const int half = kTile / 2;
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            double zr = -1.6 + 1.6 * x / half, zi = -1.0 + 1.0 * y / half;
            int n = 0;
            while (n < 48 && zr * zr + zi * zi < 4) {
                const double t = zr * zr - zi * zi + cr;
                zi = 2 * zr * zi + ci;
                zr = t;
                ++n;
            }
            const QRgb c = Ramp(std::sqrt(n / 48.0), r.colours).rgb();
            tile.setPixel(x, y, c);
            tile.setPixel(kTile - 1 - x, y, c);
            tile.setPixel(x, kTile - 1 - y, c);
            tile.setPixel(kTile - 1 - x, kTile - 1 - y, c);
        }
    }
    return tile;
}

void DrawPuzzle(QPainter& p, const Recipe& r) {
    const double cell = 48;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            p.fillRect(QRectF(j * cell, i * cell, cell, cell),
                       Pick(r, static_cast<std::size_t>(1 + (i + j) % 2)));
        }
    }
    // Knobs alternate in direction, each coloured like the piece it belongs to.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const bool out = (i * 3 + j) % 2 == 0;
            p.setBrush(Pick(r, static_cast<std::size_t>(1 + (i + j + (out ? 0 : 1)) % 2)));
            Wrapped(p, [&] {
                p.drawEllipse(QPointF((j + 1) * cell + (out ? 5 : -5), i * cell + cell / 2), 8, 8);
            });
            p.setBrush(Pick(r, static_cast<std::size_t>(1 + (i + j + (out ? 1 : 0)) % 2)));
            Wrapped(p, [&] {
                p.drawEllipse(QPointF(j * cell + cell / 2, (i + 1) * cell + (out ? -5 : 5)), 8, 8);
            });
        }
    }
    p.setPen(QPen(Pick(r, 0), 1));
    for (int k = 0; k <= 4; ++k) {
        p.drawLine(QPointF(k * cell, 0), QPointF(k * cell, kTile));
        p.drawLine(QPointF(0, k * cell), QPointF(kTile, k * cell));
    }
}

void DrawBubbles(QPainter& p, const Recipe& r, bool spheres) {
    for (int k = 0; k < (spheres ? 9 : 26); ++k) {
        const QPointF c(kTile * Hash01(k, 1, r.seed), kTile * Hash01(k, 2, r.seed));
        const double rad = (spheres ? 14 : 6) + (spheres ? 18 : 16) * Hash01(k, 3, r.seed);
        Wrapped(p, [&] {
            QRadialGradient g(c.x() - rad * 0.35, c.y() - rad * 0.35, rad * 1.3);
            if (spheres) {
                g.setColorAt(0, QColor(255, 255, 255));
                g.setColorAt(0.5, Pick(r, 2));
                g.setColorAt(1, Darker(Pick(r, 2), 0.5));
                p.setPen(Qt::NoPen);
            } else {
                g.setColorAt(0, QColor(255, 255, 255, 150));
                g.setColorAt(0.4, QColor(255, 255, 255, 20));
                g.setColorAt(1, QColor(255, 255, 255, 60));
                p.setPen(QPen(QColor(255, 255, 255, 120), 1));
            }
            p.setBrush(g);
            p.drawEllipse(c, rad, rad);
        });
    }
}

void DrawNet(QPainter& p, const Recipe& r) {
    p.setPen(QPen(Pick(r, 1), 2));
    const double step = 24;
    for (double d = -kTile; d <= kTile; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + kTile, kTile));
        p.drawLine(QPointF(d, kTile), QPointF(d + kTile, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Pick(r, 2));
    for (double y = 0; y <= kTile; y += step / 2)
        for (double x = (int(y / (step / 2)) % 2) * step / 2; x <= kTile; x += step)
            p.drawEllipse(QPointF(x, y), 2.5, 2.5);
}

void DrawFloor(QPainter& p, const Recipe& r) {
    const double cell = 48;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            QLinearGradient g(j * cell, i * cell, j * cell + cell, i * cell + cell);
            const QColor c = Pick(r, static_cast<std::size_t>(1 + (i + j) % 2));
            g.setColorAt(0, Lighter(c, 0.1));
            g.setColorAt(1, Darker(c, 0.1));
            p.fillRect(QRectF(j * cell + 1, i * cell + 1, cell - 2, cell - 2), g);
        }
    }
}

void DrawLetters(QPainter& p, const Recipe& r) {
    for (int k = 0; k < 40; ++k) {
        const QPointF c(kTile * Hash01(k, 1, r.seed), kTile * Hash01(k, 2, r.seed));
        const QString letter(QChar(u'A' + static_cast<int>(26 * Hash01(k, 3, r.seed))));
        p.setFont(SerifFont(12 + 22 * Hash01(k, 4, r.seed), k % 3 == 0, false));
        p.setPen(Pick(r, static_cast<std::size_t>(1 + k % 2)));
        Wrapped(p, [&] {
            p.save();
            p.translate(c);
            p.rotate(-30 + 60 * Hash01(k, 5, r.seed));
            p.drawText(QPointF(0, 0), letter);
            p.restore();
        });
    }
}

void DrawFolds(QPainter& p, const Recipe&) {
    for (int k = 0; k < 3; ++k) {
        const double y = kTile * (0.2 + 0.3 * k), x = kTile * (0.15 + 0.35 * k);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
        p.drawLine(QPointF(0, y), QPointF(kTile, y));
        p.drawLine(QPointF(x, 0), QPointF(x, kTile));
        p.setPen(QPen(QColor(0, 0, 0, 40), 1.5));
        p.drawLine(QPointF(0, y + 1.5), QPointF(kTile, y + 1.5));
        p.drawLine(QPointF(x + 1.5, 0), QPointF(x + 1.5, kTile));
    }
}

QPainterPath Ornament(double s) {
    QPainterPath o;
    o.moveTo(0, -s);
    o.cubicTo(s * 0.5, -s * 0.6, s * 0.3, -s * 0.1, s * 0.8, 0);
    o.cubicTo(s * 0.3, s * 0.1, s * 0.5, s * 0.6, 0, s);
    o.cubicTo(-s * 0.5, s * 0.6, -s * 0.3, s * 0.1, -s * 0.8, 0);
    o.cubicTo(-s * 0.3, -s * 0.1, -s * 0.5, -s * 0.6, 0, -s);
    o.closeSubpath();
    return o;
}

void DrawDamask(QPainter& p, const Recipe& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Pick(r, 1));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const QPointF c(j * 48 + (i % 2 ? 24 : 0), i * 48 + 24);
            Wrapped(p, [&] { p.drawPath(Ornament(16).translated(c)); });
            p.setBrush(Pick(r, 2));
            Wrapped(p, [&] { p.drawEllipse(QPointF(c.x() + 24, c.y()), 3, 3); });
            p.setBrush(Pick(r, 1));
        }
    }
}

void DrawPattern(QPainter& p, const Recipe& r) {
    p.setBrush(Qt::NoBrush);
    if (r.kind == Recipe::Circles) {
        p.setPen(QPen(Pick(r, 1), 1.6));
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                p.drawEllipse(QPointF(j * 24 + (i % 2 ? 12 : 0), i * 24), 17, 17);
    } else if (r.kind == Recipe::Hexagons) {
        p.setPen(QPen(Pick(r, 1), 2));
        const double s = 16, h = s * std::sqrt(3.0);
        for (int i = -1; i <= kTile / 24 + 1; ++i) {
            for (int j = -1; j <= kTile / int(h) + 1; ++j) {
                const QPointF c(i * 24 + 0.0, j * 48 + (i % 2 ? 24 : 0));
                QPolygonF hex;
                for (int k = 0; k < 6; ++k)
                    hex << QPointF(c.x() + s * std::cos(k * M_PI / 3),
                                   c.y() + s * std::sin(k * M_PI / 3) * 1.5);
                p.setBrush(Pick(r, static_cast<std::size_t>(2 + (i + j) % 2)));
                p.drawPolygon(hex);
            }
        }
    } else if (r.kind == Recipe::StarGrid) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                QPainterPath star;
                for (int k = 0; k < 16; ++k) {
                    const double a = k * M_PI / 8, rad = k % 2 ? 4.5 : 11;
                    const QPointF pt(j * 24 + 12 + rad * std::cos(a),
                                     i * 24 + 12 + rad * std::sin(a));
                    if (k == 0)
                        star.moveTo(pt);
                    else
                        star.lineTo(pt);
                }
                p.setBrush(Pick(r, static_cast<std::size_t>(1 + (i + j) % 2)));
                p.drawPath(star);
            }
        }
    } else {
        p.setPen(QPen(Pick(r, 3), 1, Qt::DashLine));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const QPointF c(j * 48 + 24, i * 48 + 24);
                p.setBrush(Pick(r, static_cast<std::size_t>(1 + (i + j) % 2)));
                p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - 24), QPointF(c.x() + 24, c.y()),
                                         QPointF(c.x(), c.y() + 24), QPointF(c.x() - 24, c.y())}));
            }
        }
    }
}

void DrawRibbon(QPainter& p, const Recipe& r) {
    for (int k = 0; k < 6; ++k) {
        QPainterPath band;
        const double y0 = k * 32;
        band.moveTo(0, y0);
        for (int x = 0; x <= kTile; x += 8) band.lineTo(x, y0 + 8 * std::sin(kTau * x / kTile * 2));
        for (int x = kTile; x >= 0; x -= 8)
            band.lineTo(x, y0 + 24 + 8 * std::sin(kTau * x / kTile * 2));
        band.closeSubpath();
        QLinearGradient g(0, y0 - 8, 0, y0 + 32);
        g.setColorAt(0, Darker(Pick(r, 1), 0.3));
        g.setColorAt(0.5, Lighter(Pick(r, 1), 0.4));
        g.setColorAt(1, Darker(Pick(r, 1), 0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(band);
    }
}

void DrawGrass(QPainter& p, const Recipe& r) {
    for (int k = 0; k < 260; ++k) {
        const QPointF base(kTile * Hash01(k, 1, r.seed), kTile * Hash01(k, 2, r.seed));
        const double h = 6 + 10 * Hash01(k, 3, r.seed), lean = -3 + 6 * Hash01(k, 4, r.seed);
        p.setPen(QPen(Mix(Pick(r, 2), Pick(r, 3), Hash01(k, 5, r.seed)), 1.2, Qt::SolidLine,
                      Qt::RoundCap));
        Wrapped(p, [&] { p.drawLine(base, QPointF(base.x() + lean, base.y() - h)); });
    }
}

void DrawStars(QPainter& p, const Recipe& r) {
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 70; ++k) {
        const QPointF c(kTile * Hash01(k, 1, r.seed), kTile * Hash01(k, 2, r.seed));
        const double rad = 0.5 + 1.4 * std::pow(Hash01(k, 3, r.seed), 3);
        p.setBrush(QColor(255, 255, 255, 120 + int(135 * Hash01(k, 4, r.seed))));
        Wrapped(p, [&] { p.drawEllipse(c, rad, rad); });
    }
}

// Strips woven over and under each other.
void DrawPlaitTile(QPainter& p, const Recipe& r) {
    const double cell = 16, band = 12;
    for (int i = 0; i < kTile / 16; ++i) {
        for (int j = 0; j < kTile / 16; ++j) {
            const bool across = (i + j) % 2 == 0;
            const QColor c = across ? Pick(r, 1) : Pick(r, 2);
            const QRectF strip = across ? QRectF(j * cell, i * cell + 2, cell, band)
                                        : QRectF(j * cell + 2, i * cell, band, cell);
            QLinearGradient g(strip.topLeft(), across ? strip.bottomLeft() : strip.topRight());
            g.setColorAt(0, Lighter(c, 0.2));
            g.setColorAt(1, Darker(c, 0.25));
            p.fillRect(strip, g);
        }
    }
}

QImage PaintedKinds(const Recipe& r) {
    QImage tile;
    switch (r.kind) {
        case Recipe::Stars:
            tile = NoiseKinds({Recipe::Clouds, r.colours, 3, r.seed});
            break;
        case Recipe::Meadow:
            tile = NoiseKinds({Recipe::Surface, {Pick(r, 0), Pick(r, 1)}, 4, r.seed});
            break;
        case Recipe::Spheres:
            tile = NoiseKinds({Recipe::Clouds, {Pick(r, 0), Pick(r, 1)}, 3, r.seed});
            break;
        case Recipe::Paper:
            tile = NoiseKinds({Recipe::Surface, r.colours, 8, r.seed});
            break;
        case Recipe::Julia:
            return DrawJulia(r);
        default:
            tile = Picture(Pick(r, 0));
            break;
    }
    QPainter p(&tile);
    Prepare(p);
    switch (r.kind) {
        case Recipe::Stars:
            DrawStars(p, r);
            break;
        case Recipe::Meadow:
            DrawGrass(p, r);
            break;
        case Recipe::Spheres:
            DrawBubbles(p, r, true);
            break;
        case Recipe::Paper:
            DrawFolds(p, r);
            break;
        case Recipe::Bricks:
            DrawBricks(p, r);
            break;
        case Recipe::Parquet:
            DrawParquet(p, r);
            break;
        case Recipe::Cane:
            DrawCanes(p, r);
            break;
        case Recipe::Weave:
            DrawPlaitTile(p, r);
            break;
        case Recipe::Maze:
            DrawMaze(p, r);
            break;
        case Recipe::Rows:
            DrawRows(p, r);
            break;
        case Recipe::Zigzag:
            DrawZigzag(p, r);
            break;
        case Recipe::Puzzle:
            DrawPuzzle(p, r);
            break;
        case Recipe::Bubbles:
            DrawBubbles(p, r, false);
            break;
        case Recipe::Net:
            DrawNet(p, r);
            break;
        case Recipe::Floor:
            DrawFloor(p, r);
            break;
        case Recipe::Letters:
            DrawLetters(p, r);
            break;
        case Recipe::Damask:
            DrawDamask(p, r);
            break;
        case Recipe::Ribbon:
            DrawRibbon(p, r);
            break;
        default:
            DrawPattern(p, r);
            break;
    }
    return tile;
}

QImage Render(const Recipe& r) {
    if (r.kind <= Recipe::Swirl && r.kind != Recipe::Stars && r.kind != Recipe::Meadow)
        return NoiseKinds(r);
    if (r.kind == Recipe::Pebbles || r.kind == Recipe::Stones) return CellKinds(r);
    return PaintedKinds(r);
}

// Step 3. Every background with its recipe.
struct Entry {
    BackgroundInfo info;
    Recipe recipe;
};

QColor C(int r, int g, int b) {
    return QColor(r, g, b);
}

const std::vector<Entry>& Entries() {
    using R = Recipe;
    static const std::vector<Entry> entries = {
        {{279, {}, "Colors fantasy", "Fantasy"},
         {R::Swirl, {C(40, 10, 80), C(170, 40, 120), C(250, 150, 60), C(40, 140, 170)}, 2, 3}},
        {{271, {}, "Colors fantasy", "Fantasy 02"},
         {R::Swirl, {C(10, 40, 70), C(20, 120, 130), C(200, 220, 120), C(250, 120, 60)}, 2, 5}},
        {{283, {}, "Colors fantasy", "Fantasy 03"},
         {R::Swirl, {C(70, 10, 20), C(200, 60, 40), C(250, 200, 80), C(120, 30, 90)}, 3, 7}},
        {{275, {}, "Colors fantasy", "Fantasy 04"},
         {R::Swirl, {C(20, 50, 30), C(60, 150, 90), C(230, 230, 150), C(60, 90, 170)}, 2, 9}},
        {{316, {}, "Colors fantasy", "Puzzle"},
         {R::Puzzle, {C(30, 60, 40), C(60, 120, 80), C(90, 150, 100)}, 4, 1}},
        {{322, {}, "Fractal", "Fractal"},
         {R::Julia, {C(10, 10, 40), C(40, 60, 160), C(120, 200, 240), C(250, 250, 220)}, 1, 1}},
        {{286, {}, "Fractal", "Fractal 02"},
         {R::Julia, {C(30, 6, 10), C(150, 40, 20), C(250, 170, 60), C(255, 250, 210)}, 1, 2}},
        {{104, {}, "Geometricals", "Cane-brake"},
         {R::Cane, {C(60, 50, 20), C(190, 170, 90), C(120, 100, 50)}, 1, 3}},
        {{103, {}, "Geometricals", "Cloth"},
         {R::Weave, {C(40, 40, 60), C(80, 80, 130), C(140, 60, 60)}, 1, 2}},
        {{278, {}, "Geometricals", "Labyrinth"}, {R::Maze, {C(24, 70, 50), C(50, 120, 90)}, 1, 4}},
        {{102, {}, "Geometricals", "Moquette"},
         {R::Moquette, {C(60, 20, 30), C(110, 40, 50), C(140, 60, 70)}, 16, 5}},
        {{101, {}, "Geometricals", "Parquet"},
         {R::Parquet, {C(60, 36, 20), C(150, 100, 60), C(120, 76, 40)}, 1, 6}},
        {{105, {}, "Geometricals", "Thousand rows"},
         {R::Rows, {C(0, 0, 0), C(30, 60, 90), C(70, 110, 140)}, 1, 7}},
        {{276, {}, "Geometricals", "Zigzag"},
         {R::Zigzag, {C(30, 70, 60), C(50, 100, 80), C(80, 130, 100)}, 1, 8}},
        {{262, {}, "Marbles", "Granite"},
         {R::Granite, {C(40, 40, 44), C(110, 100, 100), C(190, 180, 176)}, 8, 2}},
        {{263, {}, "Marbles", "Marble"},
         {R::Marble, {C(230, 228, 220), C(180, 176, 170), C(90, 90, 96)}, 3, 3}},
        {{261, {}, "Marbles", "Marble 02"},
         {R::Marble, {C(30, 80, 60), C(60, 130, 100), C(200, 230, 210)}, 3, 4}},
        {{260, {}, "Marbles", "Marble 03"},
         {R::Marble, {C(90, 20, 24), C(150, 50, 50), C(230, 190, 170)}, 3, 5}},
        {{272, {}, "Metal", "Metal blue"},
         {R::Brushed, {C(40, 60, 100), C(90, 120, 170), C(180, 200, 230)}, 1, 6}},
        {{287, {}, "Metal", "Metal gold"},
         {R::Brushed, {C(110, 80, 20), C(200, 160, 60), C(250, 230, 160)}, 1, 7}},
        {{301, {}, "Metal", "Ribbon"}, {R::Ribbon, {C(30, 30, 50), C(120, 130, 170)}, 1, 8}},
        {{274, {}, "Nature", "Clouds"},
         {R::Clouds, {C(50, 100, 170), C(120, 170, 220), C(250, 250, 255)}, 3, 9}},
        {{324, {}, "Nature", "Meadow"},
         {R::Meadow, {C(40, 90, 30), C(80, 140, 50), C(110, 170, 60), C(60, 120, 40)}, 1, 10}},
        {{281, {}, "Nature", "River's stones"},
         {R::Pebbles, {C(40, 36, 30), C(150, 140, 120), C(110, 110, 120), C(30, 30, 30)}, 6, 11}},
        {{282, {}, "Nature", "Starry sky"},
         {R::Stars, {C(4, 6, 20), C(10, 16, 50), C(40, 30, 80)}, 1, 12}},
        {{257, {}, "Nature", "Water"},
         {R::Water, {C(10, 60, 110), C(30, 120, 170), C(200, 240, 250)}, 3, 13}},
        {{265, {}, "Others", "Bubbles"}, {R::Bubbles, {C(20, 70, 120)}, 1, 14}},
        {{273, {}, "Others", "Reticular"},
         {R::Net, {C(30, 50, 40), C(90, 120, 100), C(170, 190, 170)}, 1, 15}},
        {{285, {}, "Others", "Floor"},
         {R::Floor, {C(20, 20, 20), C(170, 160, 150), C(60, 56, 54)}, 1, 16}},
        {{284, {}, "Others", "Letters"},
         {R::Letters, {C(40, 50, 70), C(80, 96, 120), C(120, 130, 150)}, 1, 17}},
        {{307, {}, "Others", "Spheres in the sky"},
         {R::Spheres, {C(60, 110, 190), C(200, 220, 250), C(220, 90, 80)}, 1, 18}},
        {{299, {}, "Others", "Wax"},
         {R::Wax, {C(120, 50, 20), C(220, 140, 60), C(250, 220, 150)}, 2, 19}},
        {{310, {}, "Others", "Fantasy"},
         {R::Swirl, {C(30, 20, 60), C(90, 60, 160), C(250, 120, 200), C(250, 230, 160)}, 2, 20}},
        {{303, {}, "Paper", "Fold paper"}, {R::Paper, {C(200, 190, 160), C(230, 220, 196)}, 8, 21}},
        {{259, {}, "Paper", "Wall-paper"},
         {R::Damask, {C(110, 30, 40), C(150, 60, 60), C(200, 150, 90)}, 1, 22}},
        {{302, {}, "Patterns", "Pattern"}, {R::Circles, {C(30, 60, 90), C(90, 140, 180)}, 1, 23}},
        {{318, {}, "Patterns", "Pattern 02"},
         {R::Hexagons, {C(30, 30, 30), C(20, 20, 24), C(70, 90, 60), C(90, 110, 70)}, 1, 24}},
        {{319, {}, "Patterns", "Pattern 03"},
         {R::StarGrid, {C(40, 20, 60), C(200, 160, 60), C(150, 60, 110)}, 1, 25}},
        {{320, {}, "Patterns", "Pattern 04"},
         {R::Argyle, {C(30, 30, 40), C(60, 80, 130), C(120, 40, 50), C(220, 220, 220)}, 1, 26}},
        {{297, {}, "Surfaces", "Glass"},
         {R::Glass, {C(60, 100, 120), C(140, 190, 200), C(220, 240, 245)}, 2, 27}},
        {{264, {}, "Surfaces", "Surface"},
         {R::Surface, {C(30, 60, 40), C(80, 130, 90), C(170, 200, 160)}, 4, 28}},
        {{293, {}, "Surfaces", "Surface 02"},
         {R::Surface, {C(60, 40, 30), C(140, 100, 70), C(210, 180, 140)}, 4, 29}},
        {{291, {}, "Surfaces", "Surface 03"},
         {R::Surface, {C(30, 30, 70), C(80, 80, 150), C(160, 160, 220)}, 6, 30}},
        {{290, {}, "Surfaces", "Surface 04"},
         {R::Surface, {C(70, 20, 20), C(150, 50, 40), C(220, 140, 100)}, 3, 31}},
        {{292, {}, "Surfaces", "Surface 05"},
         {R::Surface, {C(40, 40, 40), C(100, 100, 96), C(180, 176, 170)}, 8, 32}},
        {{288, {}, "Surfaces", "Surface 06"},
         {R::Water, {C(20, 50, 30), C(50, 110, 70), C(170, 220, 170)}, 3, 33}},
        {{295, {}, "Surfaces", "Surface 07"},
         {R::Granite, {C(60, 50, 70), C(120, 110, 140), C(200, 190, 210)}, 4, 34}},
        {{306, {}, "Surfaces", "Surface 08"},
         {R::Glass, {C(70, 40, 20), C(160, 110, 60), C(230, 200, 150)}, 3, 35}},
        {{267, {}, "Tissue", "Carpet"},
         {R::Moquette, {C(70, 20, 20), C(140, 40, 30), C(180, 120, 50)}, 8, 36}},
        {{317, {}, "Tissue", "Cloth"}, {R::Fabric, {C(40, 50, 80), C(90, 100, 140)}, 2, 37}},
        {{258, {}, "Tissue", "Straw"}, {R::Fabric, {C(150, 120, 60), C(220, 190, 110)}, 1, 38}},
        {{268, {}, "Tissue", "Linen"}, {R::Fabric, {C(170, 160, 140), C(220, 214, 196)}, 3, 39}},
        {{296, {}, "Tissue", "Moquette"},
         {R::Moquette, {C(20, 50, 40), C(40, 90, 70), C(70, 120, 90)}, 16, 40}},
        {{321, {}, "Tissue", "Moquette 02"},
         {R::Moquette, {C(30, 30, 70), C(50, 60, 120), C(80, 90, 150)}, 16, 41}},
        {{266, {}, "Tissue", "Moquette 03"},
         {R::Moquette, {C(70, 50, 20), C(120, 90, 40), C(160, 130, 70)}, 16, 42}},
        {{304, {}, "Walls", "Brick wall"},
         {R::Bricks, {C(190, 180, 170), C(150, 60, 40), C(120, 50, 30)}, 1, 43}},
        {{305, {}, "Walls", "Brick wall 02"},
         {R::Bricks, {C(60, 60, 60), C(170, 140, 110), C(130, 110, 90)}, 1, 44}},
        {{308, {}, "Walls", "Stone wall"},
         {R::Stones, {C(60, 56, 50), C(140, 130, 116), C(100, 96, 90)}, 5, 45}},
        {{270, {}, "Wood", "Carved wood"},
         {R::Wood, {C(60, 30, 14), C(120, 70, 30), C(160, 100, 50)}, 3, 46}},
        {{309, {}, "Wood", "Cork"},
         {R::Cork, {C(110, 70, 30), C(170, 120, 70), C(210, 170, 110)}, 16, 47}},
        {{315, {}, "Wood", "Dark brown"},
         {R::Wood, {C(40, 20, 10), C(80, 44, 20), C(110, 64, 30)}, 4, 48}},
        {{314, {}, "Wood", "Dark brown 02"},
         {R::Wood, {C(50, 24, 16), C(90, 50, 30), C(120, 70, 40)}, 6, 49}},
        {{269, {}, "Wood", "Light"},
         {R::Wood, {C(170, 130, 80), C(210, 170, 110), C(230, 200, 150)}, 4, 50}},
        {{313, {}, "Wood", "Light 02"},
         {R::Wood, {C(180, 150, 110), C(220, 190, 150), C(240, 220, 190)}, 6, 51}},
        {{312, {}, "Wood", "Light brown"},
         {R::Wood, {C(120, 80, 40), C(170, 120, 70), C(200, 150, 90)}, 5, 52}},
        {{311, {}, "Wood", "Parquet"},
         {R::Parquet, {C(50, 30, 16), C(170, 120, 70), C(140, 90, 50)}, 1, 53}},
        {{289, {}, "Wood", "Ply-wood"},
         {R::Wood, {C(180, 140, 90), C(210, 170, 120), C(190, 150, 100)}, 2, 54}},
    };
    return entries;
}

const std::vector<Entry>& AddOnEntries() {
    using R = Recipe;
    static const std::vector<Entry> entries = {
        {{0, "BKG_FELT_GREEN", "Felt", "Green felt"},
         {R::Moquette, {C(10, 70, 36), C(20, 96, 50), C(30, 110, 60)}, 32, 60}},
        {{0, "BKG_FELT_BLUE", "Felt", "Blue felt"},
         {R::Moquette, {C(10, 36, 80), C(20, 56, 110), C(30, 70, 130)}, 32, 61}},
        {{0, "BKG_FELT_RED", "Felt", "Red felt"},
         {R::Moquette, {C(80, 10, 20), C(110, 20, 34), C(130, 30, 44)}, 32, 62}},
        {{0, "BKG_WALNUT", "Woods", "Walnut"},
         {R::Wood, {C(50, 30, 20), C(100, 66, 40), C(130, 90, 56)}, 5, 63}},
        {{0, "BKG_SLATE", "Stones", "Slate"},
         {R::Surface, {C(30, 34, 40), C(60, 66, 74), C(90, 96, 104)}, 6, 64}},
        {{0, "BKG_SANDSTONE", "Stones", "Sandstone"},
         {R::Granite, {C(150, 110, 70), C(200, 160, 110), C(230, 200, 160)}, 8, 65}},
        {{0, "BKG_NIGHT_SKY", "Skies", "Night sky"},
         {R::Stars, {C(2, 4, 16), C(8, 14, 40), C(30, 20, 60)}, 1, 66}},
        {{0, "BKG_OCEAN", "Skies", "Ocean"},
         {R::Water, {C(6, 40, 80), C(20, 90, 140), C(160, 220, 240)}, 2, 67}},
    };
    return entries;
}

}  // namespace

const std::vector<BackgroundInfo>& BuiltInBackgrounds() {
    static const std::vector<BackgroundInfo> infos = [] {
        std::vector<BackgroundInfo> list;
        for (const Entry& e : Entries()) list.push_back(e.info);
        return list;
    }();
    return infos;
}

const std::vector<BackgroundInfo>& AddOnBackgrounds() {
    static const std::vector<BackgroundInfo> infos = [] {
        std::vector<BackgroundInfo> list;
        for (const Entry& e : AddOnEntries()) list.push_back(e.info);
        return list;
    }();
    return infos;
}

QImage DrawBackground(const BackgroundInfo& info) {
    for (const auto* table : {&Entries(), &AddOnEntries()}) {
        for (const Entry& e : *table) {
            if (e.info.number == info.number && e.info.name == info.name) return Render(e.recipe);
        }
    }
    return Picture(QColor(0, 128, 0));
}

}  // namespace cardvale::resources
