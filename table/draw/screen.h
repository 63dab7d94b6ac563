#pragma once
// The window's side of the table drawing: a picture the size of the table area that the user
// sees, and a way to show part of it at once (animations cannot wait for the next paint).

#include <QImage>
#include <QRect>

namespace cardvale {

class Screen {
  public:
    virtual ~Screen() = default;
    // What the user sees, in view coordinates (table coordinates less the scroll offset).
    virtual QImage& image() = 0;
    // Shows that part of image() now.
    virtual void flush(const QRect& rect) = 0;
};

// A screen that only keeps its picture: headless drawing, tests and benchmarks.
class ImageScreen : public Screen {
  public:
    QImage& image() override { return image_; }
    void flush(const QRect& rect) override {
        ++flushes_;
        flushed_ |= rect;
    }
    int flushes() const { return flushes_; }
    QRect flushed() const { return flushed_; }
    void resetFlushes() {
        flushes_ = 0;
        flushed_ = QRect();
    }

  private:
    QImage image_;
    int flushes_ = 0;
    QRect flushed_;
};

}  // namespace cardvale
