#pragma once
// The cover over the table while the game is paused: the green of the table faded into black,
// the pause title and the line "Click or press any key to continue", the title gliding to and
// fro above the line. Ending the pause is the window's business (any click or key anywhere).

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace cardvale {

class PauseScreen : public QWidget {
    Q_OBJECT

  public:
    explicit PauseScreen(QWidget* parent);

    // The pictures "BMP_PAUSE_1" and "BMP_PAUSE_2"; a missing one (a null image) is drawn as
    // text instead.
    void setPictures(const QImage& title, const QImage& line);

    // Shows the cover over the parent's whole area and sets the title moving.
    void start();
    void stop();

    // One step of the title: 3 pixels on, turning at either end of its course.
    void step();
    // Where the title's left edge lies now, in the widget.
    int titleLeft() const;
    // Where the title and the line are drawn now.
    QRect titleRect() const;
    QRect lineRect() const;

    static constexpr int kStepPixels = 3;
    static constexpr int kStepMs = 80;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int top() const;
    int lineLeft() const;
    // The title's course: its left edge runs from the left of the line's lettering until its
    // lettering ends where the line's does.
    int courseStart() const;
    int courseEnd() const;

    QImage title_;
    QImage line_;
    // The part of each picture that is not transparent.
    QRect titleInk_;
    QRect lineInk_;
    int offset_ = 0;
    int direction_ = kStepPixels;
    QTimer timer_;
};

}  // namespace cardvale
