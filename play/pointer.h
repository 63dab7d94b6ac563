#pragma once
// The pointer on the table: presses, drags, releases and double clicks in view coordinates
// turned into moves, in drag-and-drop mode or in click mode.

#include <string>

#include "core/context.h"
#include "table/layout.h"

namespace cardvale {

enum class MouseButton { Left, Right };

struct Hit {
    // The card under the point; 0 on an empty pile outline or a placeholder.
    CardCode card = 0;
    // The pile's name ("Fila03"); empty when the point hits no pile.
    std::string pileName;
    PileId pile = -1;
    // The card's rectangle (the pile outline when it is empty).
    Rect rect;
};
Hit HitTest(const Context& ctx, int x, int y);

void MouseDown(Context& ctx, MouseButton button, bool ctrl, int x, int y);
// The press once the point has been hit-tested; MouseDown with the hit test done by the caller
// (the command-line play names cards, not points).
void PressOn(Context& ctx, MouseButton button, bool ctrl, const Hit& hit);
// What a hit test on a card, or on a pile's top place, would find.
Hit HitOfCard(const Context& ctx, CardCode card);
Hit HitOfPile(const Context& ctx, PileId pile);
void MouseMove(Context& ctx, int x, int y);
void MouseUp(Context& ctx, int x, int y);
// Arrives between the two presses of a double click.
void DoubleClick(Context& ctx);

// The card being dragged, 0 when none.
CardCode DraggedCard(const Context& ctx);
// Click mode: the preference says so and the family does not force drag and drop.
bool ClickMode(const Context& ctx);

}  // namespace cardvale
