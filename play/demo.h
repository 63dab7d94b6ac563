#pragma once
// The game demo: the hint search run again and again in demo mode, each move described, made
// through the ordinary move code and followed by a pause, until nothing is left to do or the
// player stops it.

#include "core/context.h"

namespace cardvale {

// The "Game Demo" command (and the demo window's Play button). It continues the game in
// progress, or deals a new one when none is. moveLimit > 0 stops it after that many moves of
// its own (0: until no move is left or the player stops it). Returns the moves it made.
int RunDemo(Context& ctx, int moveLimit = 0);

// The demo window's buttons. Pause and Stop end the loop after the current move; Close ends
// the tutor mode as well.
void PauseDemo(Context& ctx);
void StopDemo(Context& ctx);
void CloseDemo(Context& ctx);

}  // namespace cardvale
