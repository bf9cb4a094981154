#pragma once
// The frame scheme in the picture: nodes with their numbers, bars and
// supports, each put into the picture buffer by one procedure. The same
// procedures serve the picking of the node, element or support nearest to
// the cursor on the screen.
#include "app/layer.h"

#include "base/point.h"

namespace app {

struct SchemePicture {
  int show_nodes = 1;    // nodes and supports are drawn
  int node_numbers = 1;  // node and support numbers are written
};

extern SchemePicture g_scheme_picture;

void scheme_picture_reset();

// The whole scheme (the application's draw_scheme stage): the nodes, the
// bars, the supports. A waiting key stops it.
void scheme_draw();

// One object drawn in a colour (a new one, a highlighted one).
void scheme_draw_node(int k, int colour = 15);
void scheme_draw_bar(int e, int colour = 15);
void scheme_draw_support(int s, int colour = 15);

// A ring of four segments with arrowheads about the axis (0..2) through p,
// radius r, its sense given by the sign of turn: rotation supports and
// moment loads.
void ring_arrow(const float p[3], int axis, float r, float turn, float head);

enum class SchemeObject { Node, Element, Support };

// The object of that table nearest on the screen to the world point p, by
// the picking measures of the picture buffer; 0 when none lies within the
// window's width.
int scheme_nearest(SchemeObject kind, Pt p);
// The object drawn highlighted for 200 ms, then drawn again normally.
void scheme_flash(SchemeObject kind, int n);

// Installs the picture into the application's draw_scheme stage and the
// model's drawing of new nodes, bars and supports.
void scheme_picture_install();

}  // namespace app
