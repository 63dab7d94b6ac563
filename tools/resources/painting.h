#pragma once
// Small drawing helpers shared by every picture of the generator.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

namespace cardvale::resources {

// A transparent ARGB picture to draw on.
QImage NewPicture(int width, int height);
// A painter with antialiasing and smooth scaling switched on.
void Prepare(QPainter& painter);

// PNG bytes of a picture. Fully transparent pixels get the colour key, so that a reader that
// keys on a colour (white shadows, blue borders, the top-left pixel of toolbar pictures) sees
// the same transparency as one that reads the alpha channel.
std::vector<std::uint8_t> PngBytes(const QImage& picture, QColor key = Qt::white);
std::vector<std::uint8_t> JpegBytes(const QImage& picture, int quality);

// The families the generator draws text with; registered from the installed DejaVu files, or
// the platform default when they are missing.
void LoadFonts();
QFont SansFont(double pixelSize, bool bold = true, bool condensed = true);
QFont SerifFont(double pixelSize, bool bold = true, bool condensed = true);

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Lighter(const QColor& c, double t);  // toward white
QColor Darker(const QColor& c, double t);   // toward black

// A rectangle with rounded corners laid on pixel centres for a crisp one-pixel outline.
QPainterPath RoundedBox(const QRectF& rect, double radius);

// A value in [0, 1) that depends only on its arguments: the generator must draw the same
// pictures on every run.
double Hash01(int a, int b, int c = 0);

}  // namespace cardvale::resources
