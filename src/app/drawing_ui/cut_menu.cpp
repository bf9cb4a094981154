// The Cut command: curves separated, or trimmed on one side, where a
// boundary curve crosses them, everything seen in the plane of the screen.
#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/copy_menu.h"
#include "app/drawing_ui/picks.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "platform/platform.h"
#include "ui/menu.h"

namespace app {

namespace {

// An object picked in mode 0: its address (0: none).
long pick_in_mode0(const Cp866& prompt, PointList& outline, Pt& at) {
  const long addr = pick_curve(prompt, 0, outline, at);
  return addr > 0 ? addr : 0;
}

struct Boundary {
  long addr = 0;
  PointList points;
};

// The boundary: asked again while its outline has fewer than 2 points;
// false when no object is picked.
bool pick_boundary(const Cp866& prompt, Boundary& b) {
  for (;;) {
    Pt at;
    b.addr = pick_in_mode0(prompt, b.points, at);
    if (b.addr == 0) return false;
    if (b.points.size() >= 2) return true;
  }
}

Pt screen(Pt p) { return geometry::to_view(g_view.m, p); }

// The side of Q (screen coordinates) relative to the boundary: the winding
// sum of the angles under which its segments are seen from Q; -1 outside
// (near 0), +1 inside (a full turn), else by the sign of the sum.
int side_of(Pt q, const PointList& boundary) {
  double w = 0;
  for (size_t i = 0; i + 1 < boundary.size(); ++i) {
    const Pt a = screen(boundary[i]), b = screen(boundary[i + 1]);
    const double ax = a.x - q.x, ay = a.y - q.y, bx = b.x - q.x, by = b.y - q.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0) {
      w = 100;  // on a boundary point
      break;
    }
    const double c = (ax * bx + ay * by) / (la * lb), s = (ax * by - ay * bx) / (la * lb);
    w += std::atan2(s, c);
  }
  if (std::fabs(w) < 0.3) return -1;
  if (std::fabs(w) > 6.1) return 1;
  return w > 0 ? 1 : -1;
}

// Cuts the picked curve at its crossing with the boundary nearest to the
// pick: the curve is deleted and its pieces drawn. The number of pieces.
// Called inside a construction group: Ctrl-D takes the pieces back and puts
// the curve back.
int cut_curve(long addr, const PointList& curve, Pt at, const Boundary& b, long pieces[2]) {
  if (addr == b.addr || curve.size() < 2) return 0;
  const float(*M)[3] = g_view.m;
  const Pt ref = screen(at);
  const geometry::Crossing x = geometry::curve_intersection(curve, smooth(addr), b.points, smooth(b.addr), M, ref.x, ref.y);
  if (!x.found) return 0;
  const Pt X = geometry::from_view(M, x.u, x.v, x.w1);
  int s, kind, colour, level;
  read_attributes(addr, s, kind, colour, level);
  if (kind < 1 || kind >= Kind::table_size) return 0;
  g_redraw.label_colour = colour;
  pieces[0] = pieces[1] = 0;
  const int n = g_objects.kind[kind].cut(addr, X, pieces);
  if (n <= 0) return 0;
  construction_keep(addr);
  delete_object(addr);
  for (int i = 0; i < n; ++i) {
    draw_object(pieces[i]);
    if (i == 0) g_platform.PF_DELAY(200);
  }
  return n;
}

// The side of a piece next to its cut end: the end of the first piece, the
// begin of the second.
int piece_side(long piece, bool first, const PointList& boundary) {
  const PointList l = outline_of(piece);
  if (l.empty()) return 0;
  const size_t n = l.size();
  const Pt end = first ? l[n - 1] : l[0];
  const Pt near = n >= 2 ? (first ? l[n - 2] : l[1]) : end;
  return side_of(screen(0.1 * near + 0.9 * end), boundary);
}

// Separate (trim false) or trim: the boundary, for a trim the side to
// take away, then the curves cut one by one until a pick finds no object.
// A trim deletes each of the two pieces of a cut whose side is that side.
void cut_at_boundary(bool trim) {
  const Cp866 verb = trim ? T("Обрезать ") : T("Разрезать ");
  Boundary b;
  if (!pick_boundary(verb + (trim ? T("линию. Укажите границу;Cut curve. Show margine")
                                  : T("линию. Укажите границу;Separate curve. Show margine")),
                     b))
    return;
  int side = 0;
  if (trim) {
    Pt q;
    if (!ask_position(T("Укажите сторону;Show side"), q)) return;
    side = side_of(screen(q), b.points);
  }
  for (;;) {
    PointList curve;
    Pt at;
    const long addr = pick_in_mode0(verb + (trim ? T("линию;Cut curve") : T("линию;Separate curve")), curve, at);
    if (addr == 0) return;
    long pieces[2];
    ConstructionGroup group;  // one cut (and its trim) is undone whole
    if (cut_curve(addr, curve, at, b, pieces) != 2 || !trim) continue;
    const int s1 = piece_side(pieces[0], true, b.points), s2 = piece_side(pieces[1], false, b.points);
    if (s1 == side) delete_object(pieces[0]);
    if (s2 == side) delete_object(pieces[1]);
  }
}

}  // namespace

void CUT_MENU(int& key) {
  const int colour = g_redraw.label_colour;
  for (;;) {
    MENU_ITEM(0, T("Обрезать ") + T(";Cut"));
    MENU_ITEM(1, T("Разрезать ") + T(";Separate"));
    MENU_ITEM(2, T("Обрезать ") + T(";Cut"));
    MENU_SHOW(2, key);
    if (key == '1' || key == '2') cut_at_boundary(key == '2');
    else break;
  }
  g_redraw.label_colour = colour;
}

}  // namespace app
