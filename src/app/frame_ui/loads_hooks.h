#pragma once
// What the load dialogues need from the rest of the program: the point pick of
// the scheme editor and the drawing of nodes, of the whole picture and of the
// surface outline. Each hook has a default that works without a screen.
#include <string_view>

// Point pick: index -1 refused, 0 a new point at (x, y, z), >= 1 the number of
// the node, element or support picked (key Q, H or J tells which).
using PointPickFn = void (*)(int& index, float& x, float& y, float& z, int& key);

// Default pick: a node number typed with INT_INPUT at the prompt of message
// line 0. A number in 1..node count gives that node with key 'Q'; anything
// else (refused, empty, out of range) is a refusal.
void POINT_PICK_TYPED(int& index, float& x, float& y, float& z, int& key);

// Unset hooks (nullptr) fall back to the program's own drawing: the model's
// node drawing, the dialogue's REDRAW and the picture buffer.
struct LoadsHooks {
  // The cursor pick.
  PointPickFn POINT_PICK = POINT_PICK_TYPED;
  // Draws node k again after its loads or mass changed.
  void (*draw_node)(int node) = nullptr;
  // Redraws the whole picture.
  void (*redraw)() = nullptr;
  // A polyline of n world points in a logical colour.
  void (*polyline)(int colour, const float (*pts)[3], int n) = nullptr;
  // An arrow from tail to tip in a logical colour.
  void (*arrow)(int colour, const float tail[3], const float tip[3]) = nullptr;
};

extern LoadsHooks LOADS_HOOKS;

void LOADS_HOOKS_RESET();

// Prints the prompt in line 0 and picks; returns the node picked, or 0 when
// the pick was refused or did not name a node of the scheme.
int LOADS_PICK_NODE(std::string_view prompt);

// Hook wrappers that tolerate an unset hook.
void LOADS_DRAW_NODE(int node);
void LOADS_REDRAW();
// A drawing of the load dialogues between these two goes to the screen at
// the end (picture buffer emptied, filled, flushed).
void LOADS_PICTURE_BEGIN();
void LOADS_PICTURE_END();
void LOADS_POLYLINE(int colour, const float (*pts)[3], int n);
void LOADS_ARROW(int colour, const float tail[3], const float tip[3]);
