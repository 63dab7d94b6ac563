#include "tools/resources/painting.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace cardvale::resources {
namespace {

QString g_sans = QStringLiteral("DejaVu Sans");
QString g_sansCondensed = QStringLiteral("DejaVu Sans Condensed");
QString g_serif = QStringLiteral("DejaVu Serif");
QString g_serifCondensed = QStringLiteral("DejaVu Serif Condensed");

// The family a font file registers, or fallback when the file is missing or unreadable.
QString Register(const char* file, const QString& fallback) {
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file;
    if (!QFile::exists(path)) return fallback;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return fallback;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.front();
}

QFont MakeFont(const QString& family, double pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

std::vector<std::uint8_t> Bytes(const QByteArray& data) {
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace

QImage NewPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

std::vector<std::uint8_t> PngBytes(const QImage& picture, QColor key) {
    QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyed = qRgba(key.red(), key.green(), key.blue(), 0);
    for (int y = 0; y < straight.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            if (qAlpha(line[x]) == 0) line[x] = keyed;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(straight);
    return Bytes(data);
}

std::vector<std::uint8_t> JpegBytes(const QImage& picture, int quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(picture.convertToFormat(QImage::Format_RGB32));
    return Bytes(data);
}

void LoadFonts() {
    g_sans = Register("DejaVuSans-Bold.ttf", g_sans);
    Register("DejaVuSans.ttf", g_sans);
    g_sansCondensed = Register("DejaVuSansCondensed-Bold.ttf", g_sans);
    Register("DejaVuSansCondensed.ttf", g_sansCondensed);
    g_serif = Register("DejaVuSerif-Bold.ttf", g_serif);
    Register("DejaVuSerif.ttf", g_serif);
    g_serifCondensed = Register("DejaVuSerifCondensed-Bold.ttf", g_serif);
    Register("DejaVuSerifCondensed.ttf", g_serifCondensed);
}

QFont SansFont(double pixelSize, bool bold, bool condensed) {
    return MakeFont(condensed ? g_sansCondensed : g_sans, pixelSize, bold);
}

QFont SerifFont(double pixelSize, bool bold, bool condensed) {
    return MakeFont(condensed ? g_serifCondensed : g_serif, pixelSize, bold);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](int x, int y) {
        return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

QColor Lighter(const QColor& c, double t) {
    return Mix(c, QColor(255, 255, 255, c.alpha()), t);
}
QColor Darker(const QColor& c, double t) {
    return Mix(c, QColor(0, 0, 0, c.alpha()), t);
}

QPainterPath RoundedBox(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

double Hash01(int a, int b, int c) {
    // The splitmix64 finaliser over the three numbers: neighbouring inputs give unrelated values.
    std::uint64_t h =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) * 0x165667B19E3779F9ull;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

}  // namespace cardvale::resources
