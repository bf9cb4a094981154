#pragma once
// What the load dialogues need from the rest of the program: the drawing of
// nodes, of the whole picture and of the surface outline. Each hook has a
// default that uses the program's own drawing: the model's node drawing, the
// display's REDRAW and the picture buffer. The node pick is the frame menu's
// POINT_PICK (app/shell/commands.h), so that every node is picked alike.
#include "app/layer.h"
#include <string_view>

#include "base/hook.h"
#include "base/text.h"

namespace app {

// Defaults of the hooks below.
void loads_default_draw_node(int node);
void loads_default_redraw();
void loads_default_polyline(int colour, const float (*pts)[3], int n);
void loads_default_arrow(int colour, const float tail[3], const float tip[3]);

struct LoadsHooks {
  // Draws node k again after its loads or mass changed.
  Hook<void(int node), loads_default_draw_node> draw_node;
  // Redraws the whole picture.
  Hook<void(), loads_default_redraw> redraw;
  // A polyline of n world points in a logical colour.
  Hook<void(int colour, const float (*pts)[3], int n), loads_default_polyline> polyline;
  // An arrow from tail to tip in a logical colour.
  Hook<void(int colour, const float tail[3], const float tip[3]), loads_default_arrow> arrow;
};

extern LoadsHooks g_loads_hooks;

void loads_hooks_reset();

// Prints the prompt in line 0 and picks through POINT_PICK; returns the node
// picked, or 0 when the pick was refused or did not name a node of the scheme.
int loads_pick_node(const Cp866& prompt);

// The hooks, called by the dialogues.
void loads_draw_node(int node);
void loads_redraw();
// A drawing of the load dialogues between these two goes to the screen at
// the end (picture buffer emptied, filled, flushed).
void loads_picture_begin();
void loads_picture_end();
void loads_polyline(int colour, const float (*pts)[3], int n);
void loads_arrow(int colour, const float tail[3], const float tip[3]);

}  // namespace app
