#pragma once
// What the engine asks of the program around it: messages, sounds, redraws and waits. The
// window implements it; tests plug in a recording fake. Every method has a quiet default so a
// headless caller only overrides what it cares about.

#include <string_view>

#include "core/piles.h"
#include "util/message_sink.h"

namespace cardvale {

enum class Answer { Yes, No, Cancel };

class Host : public MessageSink {
public:
    virtual ~Host() = default;

    // An information box with one OK button; file routines report their errors here too.
    void showInfo(std::string_view /*text*/) override {}
    // A question; the default answer is what a headless run assumes.
    virtual Answer ask(std::string_view /*text*/, bool /*warning*/) { return Answer::Yes; }
    // The short beep of a refused click.
    virtual void beep() {}
    // Plays a named sound of the picture and sound library ("Shuffle", "Eddy", ...).
    virtual void playSound(std::string_view /*name*/) {}
    virtual void redrawPile(PileId /*pile*/) {}
    virtual void redrawTable() {}
    // A pause; processMessages lets the window handle input meanwhile.
    virtual void wait(int /*milliseconds*/, bool /*processMessages*/) {}
};

}  // namespace cardvale
