#pragma once
// Selection of drawing objects: which object a pick key designates (the
// nearest visible object of the wanted kind to the cursor, in view
// coordinates), the nearest knot of an outline, the show switches that make
// blanked and deleted objects visible and pickable, the selection marks (a
// selected object is drawn dotted), the selection list of the picks by
// cursor, the marking of objects by level, colour, kind, status or area,
// and the current set.
//
// The key dialogues around these (OBJECT_PICK, SELECT, the Blank, Delete and
// Screen menus) are the application's (app/drawing_ui/selection.h).
//
//   PickHit hit; int key = 0;
//   if (object_search(cursor, Kind::line, false, hit, key)) ... hit.addr ...
#include "drawing/layer.h"
#include <array>
#include <functional>

#include "base/point.h"
#include "base/text.h"

namespace drawing {

// What an object or knot search found.
struct PickHit {
  long addr = 0;        // the record, 0: none
  int kind = 0;         // its kind
  int polyline = 0;     // polyline of its outline in the picture buffer (0: its text)
  int vertex = 0;       // buffer vertex: end of the nearest segment, or the knot
  Pt point;             // point of the outline nearest to the cursor, or the knot
};

// Objects picked by cursor in one selection at most, and the room of the list.
constexpr int select_pick_max = 100;
constexpr int select_list_room = 400;

struct SelectState {
  // Show switches of the blanked (2) and deleted (3) objects: 1 shown.
  int show[4] = {0, 0, 0, 0};
  // Objects marked by the last selection; 0 once a command has used them.
  int count = 0;
  // Objects picked by cursor, in pick order: numbers and addresses.
  std::array<long, select_list_room + 1> list_number{};
  std::array<long, select_list_room + 1> list_addr{};
  int listed = 0;
  // The object (or knot) found by the last search; addr 0 when it found
  // nothing. The constructions read the picked object here after a position
  // pick answered with an object letter.
  PickHit picked;
};

extern SelectState g_select;

void select_reset();

// Visible: status 1, or the show switch of its status is on. Visible objects
// are drawn and can be picked.
bool status_visible(int status);

// The nearest object to the world point `cursor`: kind 0 any kind, 1..63 only
// that kind; selected objects are skipped unless selected_too (then a mark of
// 1 is allowed). Searches the whole window: the best squared distance starts
// at the square of the window width in world units; among equal distances
// the later record wins. After each record a waiting key is read into `key`;
// Esc ends the search with what was found so far. true: hit is set.
bool object_search(Pt cursor, int kind, bool selected_too, PickHit& hit, int& key);
// The nearest point of any polyline of an outline (the same filters, selected
// objects always skipped): the knot, its object and its world point.
bool knot_search(Pt cursor, int kind, PickHit& hit, int& key);

// The found object flashes: drawn once in exclusive-or, a pause of 300 ms,
// drawn again.
void flash_object(long addr);

// The searches in the shape of the cursor's pick hooks: the point p is the
// cursor point on entry and the point found on return; status 0 found, -1
// nothing found. g_select.picked tells the object.
void object_pick_search(int kind, Pt& p, int& status);
void knot_pick_search(int kind, Pt& p, int& status);

// Selection marks: the object is redrawn dotted (selected) or normally.
void select_object(long addr);
void unselect_object(long addr);
// Appends a pick by cursor to the selection list (false when it is full).
bool select_list_add(long addr);
// Unselects the last object of the list and takes it off; false when empty.
bool select_list_undo();
void select_list_clear();

// Every object that `take` accepts (and is not selected yet) is selected;
// the number marked is added to the count and returned. An object that is
// not visible is marked without being drawn.
int select_where(const std::function<bool(const struct ObjHeader&)>& take);
// The visible objects of kind (0 any) whose outline touches the rectangle
// x1 <= x2, y1 <= y2 of view coordinates are selected.
int select_in_rect(float x1, float y1, float x2, float y2, int kind);

// Every selected object (mark 1): mark 0 and status s; erased from the
// screen when it is no longer visible, else drawn anew. The count is reset.
int selection_set_status(int status);
// Every selected object whose status is 1: colour (1..15, other values keep
// the colour) and level (-1 keeps it, above 255 becomes 255); unselected and
// drawn anew. The count is reset.
int selection_set_colour_level(int colour, int level);
// Unselects every selected object (a selection nobody used).
void selection_clear();

// Show switch of status s (2 or 3) on or off; the objects of that status are
// drawn or erased and the status field is drawn again.
void show_status(int status, int on);
// The "H" / "D" field at the upper left of the drawing area, right of the
// label box. fresh: the picture has just been drawn (no old field to erase).
void draw_show_field(bool fresh);

// Current set: every visible object gets set mark 1 (others 0); the number in
// the set.
long set_from_visible();
// Every object of the set gets status 1 and is drawn; how many changed.
long set_restore();

}  // namespace drawing
