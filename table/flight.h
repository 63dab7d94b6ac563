#pragma once
// The path of a flying card: where its picture stands at each frame when it slides from one
// point of the table to another. Pure arithmetic, so the frames can be checked without pixels;
// the drawing side only shows each point and waits.

#include <vector>

#include "table/layout.h"

namespace cardvale {

enum class FlightSpeed {
    Normal,
    // Deals and autoplay: steps cut by a tenth.
    Fast,
    // The game demo: half steps, so the watcher can follow.
    Demo,
};

// Distance travelled along the major axis at each frame; never more than the distance itself.
int FlightStep(int distance, FlightSpeed speed);

// Where a card aimed at an unplaced pile goes: off the table at the top left.
Point FlightTarget(Point to, int cardWidth, int cardHeight);

// Every position of the picture after the start, the last one being the target. A flight of
// no length has the target as its only frame.
std::vector<Point> FlightFrames(Point from, Point to, FlightSpeed speed);

// Milliseconds to wait after each frame for a card speed (the "Speed_Move_Card" preference).
int FlightFrameDelay(int speedSetting, FlightSpeed speed);

}  // namespace cardvale
