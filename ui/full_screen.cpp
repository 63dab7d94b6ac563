#include "ui/full_screen.h"

#include <QScreen>

namespace cardvale {

void FullScreen::setFullScreen(bool on) {
    if (window_ == nullptr || on == on_) return;
    on_ = on;
    const bool wasVisible = window_->isVisible();
    if (on) {
        savedFlags_ = window_->windowFlags();
        savedState_ = window_->windowState();
        savedGeometry_ = window_->normalGeometry();
        if (!savedGeometry_.isValid()) savedGeometry_ = window_->geometry();
        const QRect screen = window_->screen()->geometry();
        // Changing the flags re-creates the native window, which hides it; the caller shows it
        // again once the rest of the window is laid out.
        window_->setWindowFlags(savedFlags_ | Qt::FramelessWindowHint);
        window_->setWindowState(Qt::WindowNoState);
        window_->setGeometry(screen);
    } else {
        window_->setWindowFlags(savedFlags_);
        window_->setWindowState(Qt::WindowNoState);
        window_->setGeometry(savedGeometry_);
        if (savedState_.testFlag(Qt::WindowMaximized)) window_->setWindowState(Qt::WindowMaximized);
    }
    if (wasVisible) window_->show();
}

}  // namespace cardvale
