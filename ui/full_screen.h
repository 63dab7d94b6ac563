#pragma once
// The full-screen switch of a top-level window: on, it remembers the window's flags, state and
// normal geometry, drops the frame and covers the whole screen; off, it puts back what it
// remembered.

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace cardvale {

class FullScreen {
  public:
    explicit FullScreen(QWidget* window) : window_(window) {}

    // Asking for the mode already set does nothing, so a second "on" cannot overwrite the
    // remembered normal state with the full-screen one.
    void setFullScreen(bool on);
    bool isFullScreen() const { return on_; }

    // The window's normal (not maximised) geometry as it was when full screen began.
    QRect savedGeometry() const { return savedGeometry_; }
    bool savedMaximised() const { return savedState_.testFlag(Qt::WindowMaximized); }

  private:
    QPointer<QWidget> window_;
    bool on_ = false;
    Qt::WindowFlags savedFlags_;
    Qt::WindowStates savedState_;
    QRect savedGeometry_;
};

}  // namespace cardvale
