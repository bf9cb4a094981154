/*
 * Finds the drawing object or knot nearest a cursor, keeps selection marks on records, and changes
 * the status, colour or level of the marked ones. Nearly everything walks the store with
 * drawing_start and drawing_next, which share g_objects.head and g_objects.next with the rest of
 * the drawing code, so loops that mark, draw or rewrite records save next and put it back. The
 * searches outline one candidate after another into the shared picture buffer, carry the best
 * squared distance along, and empty the buffer at the end. The switches in g_select.show decide
 * whether blanked and deleted records take part.
 */
#include "drawing/select.h"

#include <algorithm>
#include <cmath>

#include "base/key_codes.h"
#include "display/buffer.h"
#include "display/buffer_pick.h"
#include "display/redraw.h"
#include "display/render.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "platform/platform.h"

namespace drawing {

SelectState g_select;

void select_reset() { g_select = SelectState{}; }

bool status_visible(int status) {
  if (status == Status::shown) return true;
  // The status is tested before it is used as an index, so show is read only at 2 and 3; any other
  // value counts as not visible.
  return (status == Status::blanked || status == Status::deleted) && g_select.show[status] == 1;
}

namespace {

// Squared window width in world units: the reach of a search.
float reach2() {
  // Squared to match the squared distances of the searches: a window 640 wide at a scale of 0.5
  // gives r = 320 and a reach of 102400.
  const float r = static_cast<float>(g_view.w) * g_view.sx;
  return r * r;
}

// Whether the search looks at this record.
bool candidate(const ObjHeader& h, int kind, bool selected_too) {
  // Mark 0 passes, mark 1 passes only with selected_too, and any other mark value is refused.
  if (h.sel != 0 && !(selected_too && h.sel == 1)) return false;
  if (!status_visible(h.status)) return false;
  return kind <= 0 || h.kind == kind;
}

// A key typed while searching is read; true when it is Esc.
bool stopped(int& key) {
  if (!g_platform.PF_KEY_WAITING()) return false;
  // The waiting key is consumed even when it is not Esc; the search then goes on and key holds the
  // last one typed. With no key waiting, key is left alone, so the caller must give it a starting
  // value.
  key = cp1251_to_cp866(g_platform.PF_READ_KEY() & 0xFF);
  return key == Key::esc;
}

void view_point(int n, float w[3], float& xv, float& yv) {
  BUF_GET(n, w[0], w[1], w[2]);
  view_world_to_view(w[0], w[1], w[2], xv, yv);
}

// The point of segment a-b (buffer vertices) nearest to (px, py) in view
// coordinates; the projection is parallel, so the same parameter gives the
// world point. d2: its squared distance.
void nearest_on_segment(int a, int b, float px, float py, Pt& out, float& d2) {
  float A[3], B[3], ax, ay, bx, by;
  view_point(a, A, ax, ay);
  view_point(b, B, bx, by);
  const float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  // Projection of the cursor onto the segment: from (0,0) to (10,0) with the cursor at (4,3), t =
  // 40 / 100 = 0.4 and d2 = 9. A segment of no length in the view would divide by zero, so it
  // takes t = 0, its first end.
  float t = l2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) out[i] = A[i] + t * (B[i] - A[i]);
  const float qx = ax + t * dx - px, qy = ay + t * dy - py;
  d2 = qx * qx + qy * qy;
}

// The point of the found element (polyline k, vertex v of BUF_NEAREST) that
// lies nearest to the cursor.
void nearest_point(int k, int v, float px, float py, Pt& out) {
  if (k == 0) {  // a text: its base line or its top line
    // For a text, v is its 1-based number in the buffer, not a vertex; outside 1..nt the caller's
    // point stays as it was.
    if (v < 1 || v > g_buffer.nt) return;
    const float* p = g_buffer.text[v].p;
    // Only three corners are stored; the fourth completes the parallelogram. Corners (0,0), (10,0)
    // and (0,2) give D = (10,2), the far end of the top line.
    const float D[3] = {p[3] + p[6] - p[0], p[4] + p[7] - p[1], p[5] + p[8] - p[2]};
    const float* ends[2][2] = {{p, p + 3}, {p + 6, D}};
    float best = -1.0f;
    for (auto& e : ends) {
      float ax, ay, bx, by;
      view_world_to_view(e[0][0], e[0][1], e[0][2], ax, ay);
      view_world_to_view(e[1][0], e[1][1], e[1][2], bx, by);
      const float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
      const float t = l2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0f, 1.0f) : 0.0f;
      const float qx = ax + t * dx - px, qy = ay + t * dy - py, d2 = qx * qx + qy * qy;
      if (best >= 0.0f && d2 > best) continue;
      best = d2;
      for (int i = 0; i < 3; ++i) out[i] = e[0][i] + t * (e[1][i] - e[0][i]);
    }
    return;
  }
  int first, last, kind, colour;
  buf_polyline(k, first, last, kind, colour);
  if (last < first) return;
  float d2 = 0.0f;
  if (last == first) {
    nearest_on_segment(first, first, px, py, out, d2);
  } else if (kind == BufKind::triangle || kind == BufKind::quad || kind == BufKind::strip) {
    // A face: its nearest corner.
    float best = -1.0f;
    for (int n = first; n <= last; ++n) {
      float w[3], x, y;
      view_point(n, w, x, y);
      const float d = (x - px) * (x - px) + (y - py) * (y - py);
      if (best >= 0.0f && d > best) continue;
      best = d;
      out = {w[0], w[1], w[2]};
    }
  } else {
    // The segment examined ends at v, and the first vertex has none before it, so it is moved up
    // by one: in a polyline 5..9, v = 5 gives segment 5-6 and v = 9 gives 8-9.
    const int b = std::clamp(v, first + 1, last);
    nearest_on_segment(b - 1, b, px, py, out, d2);
  }
}

}  // namespace

bool object_search(Pt cursor, int kind, bool selected_too, PickHit& hit, int& key) {
  float px, py;
  view_world_to_view(cursor[0], cursor[1], cursor[2], px, py);
  // Carried from record to record, so a later object replaces the hit only by improving on the
  // best distance reached so far.
  float best = reach2();
  hit = PickHit{};
  int found1 = 0, found2 = 0, found3 = 0, polyline = 0, vertex = 0;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    if (candidate(h, kind, selected_too)) {
      const long a = h.addr;
      const int k = h.kind;
      object_outline_of(h);
      // The address is unique: the outputs name this record only when it
      // became the best.
      found1 = 0;
      BUF_NEAREST(px, py, static_cast<int>(a), k, 0, found1, found2, found3, polyline, vertex, best);
      if (found1 == static_cast<int>(a)) {
        hit.addr = a;
        hit.kind = k;
        hit.polyline = polyline;
        hit.vertex = vertex;
        nearest_point(polyline, vertex, px, py, hit.point);
      }
    }
    // Esc ends the walk but does not discard the result: a hit found before it is still returned
    // as true.
    if (stopped(key)) break;
  }
  buf_reset();
  return hit.addr != 0;
}

bool knot_search(Pt cursor, int kind, PickHit& hit, int& key) {
  float px, py;
  view_world_to_view(cursor[0], cursor[1], cursor[2], px, py);
  float best = reach2();
  hit = PickHit{};
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    if (candidate(h, kind, false)) {
      const long a = h.addr;
      const int k = h.kind;
      object_outline_of(h);
      // Declared inside the loop so that id is 0 again for each record; an address left from an
      // earlier one cannot pass the test below.
      int id = 0, polyline = 0, vertex = 0;
      float p[3];
      BUF_NEAREST_VERTEX(px, py, static_cast<int>(a), id, polyline, vertex, p, best);
      if (id == static_cast<int>(a)) {
        hit.addr = a;
        hit.kind = k;
        hit.polyline = polyline;
        hit.vertex = vertex;
        hit.point = {p[0], p[1], p[2]};
      }
    }
    if (stopped(key)) break;
  }
  buf_reset();
  return hit.addr != 0;
}

void flash_object(long a) {
  // Both draws must happen in write mode 1, and mode 0 has to be back before anything else is
  // drawn. The first PF_PRESENT puts the first draw on the screen before the delay starts.
  g_platform.PF_WRITE_MODE(1);
  draw_object(a);
  g_platform.PF_PRESENT();
  g_platform.PF_DELAY(300);
  draw_object(a);
  g_platform.PF_WRITE_MODE(0);
  g_platform.PF_PRESENT();
}

namespace {
void answer(bool found, const PickHit& hit, Pt& p, int& status) {
  // Stored on failure too, so after a search without a hit picked has address 0 rather than the
  // previous object. The point p is overwritten only on success.
  g_select.picked = hit;
  if (!found) {
    status = -1;
    return;
  }
  flash_object(hit.addr);
  p = hit.point;
  status = 0;
}
}  // namespace

void object_pick_search(int kind, Pt& p, int& status) {
  PickHit hit;
  int key = 0;
  const bool found = object_search(p, kind, false, hit, key);
  answer(found, hit, p, status);
}

void knot_pick_search(int kind, Pt& p, int& status) {
  PickHit hit;
  int key = 0;
  const bool found = knot_search(p, kind, hit, key);
  answer(found, hit, p, status);
}

// --- marks ------------------------------------------------------------------------------

namespace {
// Visible objects are redrawn with their new mark; hidden ones only marked.
void set_sel(long a, int sel) {
  const long keep = g_objects.next;
  read_header(a);
  if (status_visible(g_objects.head.status)) {
    // read_header was needed only for the status; the iterator is put back before the redraw.
    // Callers inside a walk restore it again afterwards.
    g_objects.next = keep;
    if (sel == 1) mark_object(a);
    else unmark_object(a);
    return;
  }
  g_objects.head.sel = sel;
  write_header(a);
  g_objects.next = keep;
}
}  // namespace

void select_object(long a) { set_sel(a, 1); }

void unselect_object(long a) { set_sel(a, 0); }

bool select_list_add(long a) {
  SelectState& s = g_select;
  // The list is 1-based: listed is raised before storing, so the first entry goes to slot 1 and
  // the last to slot select_list_room. Adding neither marks the object nor changes g_select.count,
  // whereas select_list_undo does both in reverse.
  if (s.listed >= select_list_room) return false;
  const long keep = g_objects.next;
  read_header(a);
  ++s.listed;
  s.list_number[size_t(s.listed)] = g_objects.head.number;
  s.list_addr[size_t(s.listed)] = a;
  g_objects.next = keep;
  return true;
}

bool select_list_undo() {
  SelectState& s = g_select;
  if (s.listed <= 0) return false;
  unselect_object(s.list_addr[size_t(s.listed)]);
  --s.listed;
  // The floor at 0 matters because the count is kept apart from the list and can already be 0
  // while entries remain.
  if (s.count > 0) --s.count;
  return true;
}

void select_list_clear() { g_select.listed = 0; }

int select_where(const std::function<bool(const ObjHeader&)>& take) {
  int n = 0;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    // Records already marked are passed over, so n counts only new selections and can be added to
    // g_select.count without counting one twice.
    if (h.sel == 0 && take(h)) {
      select_object(h.addr);
      ++n;
    }
    g_objects.next = next;
  }
  g_select.count += n;
  return n;
}

int select_in_rect(float x1, float y1, float x2, float y2, int kind) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int n = select_where([&](const ObjHeader& h) {
    // The cheap tests come first, so that an outline is built only for visible records of the
    // wanted kind; a kind of 0 or less accepts every kind.
    if (!status_visible(h.status) || (kind > 0 && h.kind != kind)) return false;
    object_outline(h.addr);
    int hit = 0;
    BUF_TOUCHES_RECT(x1, y1, x2, y2, hit);
    return hit != 0;
  });
  buf_reset();
  return n;
}

namespace {
// Every selected record, in store order.
template <class F>
int for_selected(F&& f) {
  int n = 0;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    // The callback gets a copy of the header and next is saved, because callbacks read and write
    // headers through g_objects.head.
    const long next = g_objects.next;
    if (h.sel == 1) {
      f(h);
      ++n;
    }
    g_objects.next = next;
  }
  return n;
}
}  // namespace

int selection_set_status(int status) {
  const int n = for_selected([&](const ObjHeader& h) {
    // Erased while the record still has its old mark and status, since a selected object is drawn
    // dotted; changing the header first would erase a different pattern.
    if (status_visible(h.status)) draw_object(h.addr, true);
    // Drawing may have left another header in g_objects.head, and write_header stores what is
    // there, so the record is read afresh before its fields change.
    read_header(h.addr);
    g_objects.head.sel = 0;
    g_objects.head.status = status;
    write_header(h.addr);
    if (status_visible(status)) draw_object(h.addr);
  });
  g_select.count = 0;
  select_list_clear();
  return n;
}

int selection_set_colour_level(int colour, int level) {
  const int n = for_selected([&](const ObjHeader& h) {
    if (status_visible(h.status)) draw_object(h.addr, true);
    read_header(h.addr);
    ObjHeader& w = g_objects.head;
    w.sel = 0;
    // Blanked and deleted records lose their mark but keep status, colour and level; they still
    // count in the result.
    if (w.status != Status::blanked && w.status != Status::deleted) {
      w.status = Status::shown;
      if (colour >= 1 && colour <= 15) w.colour = colour;
      // The level has 256 values in the attributes word. Unclamped, 300 would spill over as colour
      // + 1 and level 44. A negative level, like a colour outside 1..15, means no change.
      if (level >= 0) w.level = std::min(level, 255);
    }
    write_header(h.addr);
    if (status_visible(w.status)) draw_object(h.addr);
  });
  g_select.count = 0;
  select_list_clear();
  return n;
}

void selection_clear() {
  for_selected([](const ObjHeader& h) { unselect_object(h.addr); });
  g_select.count = 0;
  select_list_clear();
}

// --- show switches and the set -------------------------------------------------------------

void show_status(int status, int on) {
  if (status != Status::blanked && status != Status::deleted) return;
  g_select.show[status] = on ? 1 : 0;
  drawing_start();
  while (drawing_next()) {
    const ObjHeader h = g_objects.head;
    const long next = g_objects.next;
    // With the switch turned off the same records are drawn in colour 0, which erases them.
    if (h.status == status) draw_object(h.addr, !on);
    g_objects.next = next;
  }
  draw_show_field(false);
  g_platform.PF_PRESENT();
}

void draw_show_field(bool fresh) {
  if (g_render.mode != OutputMode::screen) return;
  const bool blanked = g_select.show[Status::blanked] == 1, deleted = g_select.show[Status::deleted] == 1;
  if (fresh && !blanked && !deleted) return;  // nothing to show, nothing to erase
  int x0, y0, w, h;
  view_window_rect(g_view.window, x0, y0, w, h);
  // Right of the label box, which takes the first 24 pixels of the corner.
  const int x = x0 + 27, y = y0;
  // The field is placed in screen coordinates, so the viewport is opened to the whole screen
  // first; view_clip at the end sets the clipping for the view again.
  g_platform.PF_VIEWPORT(0, 0, g_platform.PF_WIDTH() - 1, g_platform.PF_HEIGHT() - 1);
  g_platform.PF_SET_COLOR(0);
  g_platform.PF_CLEAR_RECT(x, y, x + 14, y + 9);
  if (blanked || deleted) {
    g_platform.PF_SET_COLOR(15);
    screen_text(blanked && deleted ? "HD" : blanked ? "H" : "D", x + 2, y + 8, 7, 5);
  }
  g_platform.PF_SET_COLOR(15);
  view_clip();
}

long set_from_visible() {
  long n = 0;
  drawing_start();
  while (drawing_next()) {
    ObjHeader& h = g_objects.head;
    const long next = g_objects.next;
    const int mark = status_visible(h.status) ? 1 : 0;
    // Only records whose set mark changes are written back, while n counts every visible one. Here
    // h refers to g_objects.head itself, so the change is what write_header stores.
    if (mark != h.set) {
      h.set = mark;
      write_header(h.addr);
    }
    n += mark;
    g_objects.next = next;
  }
  return n;
}

long set_restore() {
  long n = 0;
  drawing_start();
  while (drawing_next()) {
    ObjHeader& h = g_objects.head;
    const long next = g_objects.next;
    // Set members that are blanked or deleted become shown again; the set mark stays, so the same
    // set can be restored later.
    if (h.set == 1 && h.status != Status::shown) {
      h.status = Status::shown;
      write_header(h.addr);
      draw_object(h.addr);
      ++n;
    }
    g_objects.next = next;
  }
  return n;
}

}  // namespace drawing
