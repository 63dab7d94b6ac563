#include "ui/pause_screen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace cardvale {
namespace {

// Gap between the two pictures, and the room the vertical centring leaves under them.
constexpr int kPictureGap = 15;
constexpr int kCentringAllowance = 45;
constexpr int kHighestTop = 100;
const QColor kPauseGreen(0, 128, 0);

QImage TextPicture(const QString& text, int width, int height, int pointSize) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QFont font = p.font();
    font.setPointSize(pointSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 240, 200));
    p.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect InkBounds(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return argb.rect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

PauseScreen::PauseScreen(QWidget* parent) : QWidget(parent) {
    setPictures(QImage(), QImage());
    setObjectName(QStringLiteral("pauseScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &PauseScreen::step);
    hide();
}

void PauseScreen::setPictures(const QImage& title, const QImage& line) {
    title_ = title.isNull() ? TextPicture(QStringLiteral("Pause"), 360, 90, 48) : title;
    line_ = line.isNull()
                ? TextPicture(QStringLiteral("Click or press any key to continue"), 360, 40, 14)
                : line;
    titleInk_ = InkBounds(title_);
    lineInk_ = InkBounds(line_);
    offset_ = 0;
    update();
}

void PauseScreen::start() {
    if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
    offset_ = 0;
    direction_ = kStepPixels;
    raise();
    show();
    timer_.start();
}

void PauseScreen::stop() {
    timer_.stop();
    hide();
}

int PauseScreen::top() const {
    const int centred = (height() - title_.height() - line_.height() - kCentringAllowance) / 2;
    return std::max(0, std::min(centred, kHighestTop));
}

int PauseScreen::lineLeft() const {
    return (width() - line_.width()) / 2;
}

int PauseScreen::courseStart() const {
    return lineLeft() + lineInk_.left() - titleInk_.left();
}

int PauseScreen::courseEnd() const {
    return std::max(courseStart(), lineLeft() + lineInk_.right() - titleInk_.right());
}

int PauseScreen::titleLeft() const {
    return courseStart() + offset_;
}

QRect PauseScreen::titleRect() const {
    return QRect(QPoint(titleLeft(), top()), title_.size());
}

QRect PauseScreen::lineRect() const {
    return QRect(QPoint(lineLeft(), top() + title_.height() + kPictureGap), line_.size());
}

void PauseScreen::step() {
    const int course = courseEnd() - courseStart();
    offset_ += direction_;
    if (offset_ >= course) {
        offset_ = course;
        direction_ = -kStepPixels;
    } else if (offset_ <= 0) {
        offset_ = 0;
        direction_ = kStepPixels;
    }
    update();
}

void PauseScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0.0, kPauseGreen);
    fade.setColorAt(1.0, Qt::black);
    p.fillRect(rect(), fade);
    p.drawImage(lineRect().topLeft(), line_);
    p.drawImage(titleRect().topLeft(), title_);
}

void PauseScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    offset_ = std::min(offset_, courseEnd() - courseStart());
}

}  // namespace cardvale
