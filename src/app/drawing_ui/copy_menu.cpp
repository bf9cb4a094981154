#include "app/drawing_ui/copy_menu.h"

#include <cmath>

#include "app/drawing_ui/construct_ops.h"
#include "app/drawing_ui/selection.h"
#include "ui/menu_keys.h"
#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/render.h"
#include "display/view.h"
#include "drawing/copy.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "platform/platform.h"
#include "ui/cursor.h"
#include "ui/dialog.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {

constexpr double degrees_per_radian = 57.295779;

Cp866 msg_zero_scale() { return T(" ***  Масштаб равен 0. ;Scale is 0"); }

void set3(float dst[3], Pt p) {
  dst[0] = p.x;
  dst[1] = p.y;
  dst[2] = p.z;
}

// Asked after each record of a copy: a waiting Esc stops it. Any other key
// is kept for the next question (the repeat question or a menu), and no
// further key is read during this copy, so that keys typed ahead keep their
// order.
struct StopOnEsc {
  bool typed_ahead = false;
  bool operator()() {
    if (typed_ahead || !g_platform.PF_KEY_WAITING()) return false;
    const int k = KEY_READ();
    if (k == Key::esc) return true;
    g_dialog.pending.push_back(char(k));
    if (k == Key::extended) g_dialog.pending.push_back(char(KEY_READ()));
    typed_ahead = true;
    return false;
  }
};

// "Повторить? (Y/N)": true for Y, false for N; other keys act as global
// command keys and the question is asked again.
bool repeat_asked() {
  for (;;) {
    MSG_PRINT(0, T("Повторить? (Y/N);Repeate? (Y/N)"));
    int key = 0;
    KEY_GET(key);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}

// The source-objects menu: the sources stay, are blanked or deleted, or the
// copies made since `mark` are dropped; then the drawing is regenerated.
void sources_menu(const DrawingMark& mark) {
  MENU_ITEM(0, T("Исходные объекты;Objects"));
  MENU_ITEM(1, T("Оставить;Stay"));
  MENU_ITEM(2, T("Погасить;Blank"));
  MENU_ITEM(3, T("Удалить;Delete"));
  MENU_ITEM(4, T("Отменить копирование;Delete copy"));
  int key = 0;
  MENU_SHOW(4, key);
  copy_sources_finish(key == '2' ? Status::blanked : key == '3' ? Status::deleted : Status::shown);
  if (key == '4') {
    drawing_rollback(mark);
    g_display_hooks.REDRAW();
  }
  g_select.count = 0;
  select_list_clear();
  const bool drawing_on = g_objects.drawing_on;
  g_objects.drawing_on = false;
  regenerate_drawing();
  g_objects.drawing_on = drawing_on;
  g_display_hooks.REDRAW();
}

// The copies of one transformation: repeated on "Y" for the move and the
// rotation; then the source-objects menu. The store as it was before is
// remembered here, for "Отменить копирование".
void copy_and_finish(int type, const DrawingMark& mark) {
  for (;;) {
    StopOnEsc stop;
    const CopyResult r = COPY_OBJECTS(type, ui_reporter(), stop);
    if (r.end != CopyEnd::Done || type == TransformType::mirror) break;
    if (!repeat_asked()) break;
  }
  sources_menu(mark);
}

// The selection under the title; false when nothing was selected.
bool selected(const Cp866& title) {
  int key = 0;
  return SELECT_MENU(title, key) > 0;
}

// A factor typed at the prompt; refused when the entry is refused or 0.
bool ask_factor(const Cp866& prompt, float& f) {
  if (!ask_number(prompt, f)) return false;
  if (f == 0) {
    refuse(msg_zero_scale());
    return false;
  }
  return true;
}

// The scale menu after the selection: true goes on to the copy; false drops
// the selection.
bool scale_menu() {
  TransformState& t = g_transform;
  t.s_across = t.s_along = 1;
  set3(t.u, {1, 0, 0});
  const Cp866 scale = T("Масштаб ");
  for (;;) {
    MENU_ITEM(0, scale + T(" (Enter - 1:1)"));
    MENU_ITEM(1, scale + T(";Scale"));
    MENU_ITEM(2, scale + T("по оси;Scale in axises"));
    int key = 0;
    MENU_SHOW(2, key);
    if (key == Key::enter || key == ']') return true;
    if (key == Key::esc || key == '[') return false;
    if (key == '1') {
      float f = 1;
      if (!ask_factor(scale, f)) continue;
      if (f != 1) {
        MSG_PRINT(0, T("Центр масштабирования :;Centre of scale"));
        long addr = 0;
        int element = 0, index = 0, end = 0;
        Pt p = g_cursor.point;
        OBJECT_PICK(-2, addr, element, index, p, end);
        if (addr <= 0) continue;
        for (int i = 0; i < 3; ++i) t.C[i] = p[i];
      }
      t.s_across = t.s_along = f;
      return true;
    }
    if (key == '2') {
      Pt a, b, c;
      if (!ask_position(T("Начало оси :;Axis begin"), a) || !ask_position(T("Конец оси :;Axis end"), b, &a)) continue;
      double len = 0;
      const Pt u = geometry::normalise(b - a, len);
      if (!(len > 0)) {
        refuse(msg_coincide());
        continue;
      }
      if (!ask_position(T("Центр масштабирования :;Centre of scale"), c)) continue;
      float along = t.s_along, across = t.s_across;
      if (!ask_factor(scale + T("вдоль оси;Scale on axis"), along) ||
          !ask_factor(scale + T("поперек оси;Scale perpto axis"), across))
        continue;
      set3(t.u, u);
      set3(t.C, c);
      t.s_along = along;
      t.s_across = across;
      return true;
    }
  }
}

void move_and_scale() {
  const DrawingMark mark = drawing_mark();
  Pt s, e;
  if (!ask_position(T("Исходная точка :;Start point"), s) || !ask_position(T("Конечная точка :;End point"), e, &s))
    return;
  TransformState& t = g_transform;
  set3(t.shift, e - s);
  set3(t.D, {0, 0, 0});
  if (!selected(T("Смещение и масштабирование"))) return;
  if (!scale_menu()) {
    selection_clear();
    return;
  }
  copy_and_finish(TransformType::move_scale, mark);
}

void rotate() {
  const DrawingMark mark = drawing_mark();
  const Cp866 pre = T("Поворот");
  Pt a, b;
  if (!ask_position(pre + T("- Начало оси :;Rotate. Axis begin"), a) ||
      !ask_position(pre + T("- Конец оси :;Rotate. Axis end"), b, &a))
    return;
  // Coinciding ends: the vertical through the point, turning counter-clockwise
  // seen from above.
  if (!(geometry::distance2(a, b) > 0)) b = {a.x, a.y, a.z - 1};
  float angle = 0;
  if (!ask_number(T("Угол (против часовой стрелки);Angle (not clockwise)"), angle)) return;
  TransformState& t = g_transform;
  set3(t.A, a);
  set3(t.B, b);
  t.step_angle = float(angle / degrees_per_radian);
  t.theta = 0;
  if (!selected(pre)) return;
  copy_and_finish(TransformType::rotate, mark);
}

// The mirror plane through a line and the normal of the working plane (the
// vertical for the default plane, which is what the message says): false,
// with the three-line message, when the line runs along that normal or its
// points coincide.
bool mirror_line_plane(const Cp866& title) {
  Pt p1, p2;
  if (!ask_position(title + T("- Начало прямой;Line begin"), p1) ||
      !ask_position(T("- Конец прямой;Line end"), p2, &p1))
    return false;
  const Pt up{float(g_view.Wp[2][0]), float(g_view.Wp[2][1]), float(g_view.Wp[2][2])};
  double len = 0;
  const Pt n = geometry::normalise(geometry::cross(p2 - p1, up), len);
  if (!(len > 1e-6 * geometry::distance(p1, p2))) {
    MSG_PRINT(0, T("*** Плоскость не определена;*** No plane"));
    MSG_PRINT(1, T("Плоскость строится через две точки;Plane moves in two piints"));
    MSG_PRINT(2, T("перпендикулярно рабочей плоскости;perpto working plane"));
    KEY_READ();
    return false;
  }
  set3(g_transform.N, n);
  g_transform.d = float(geometry::dot(n, p1));
  return true;
}

// The mirror plane of a picked PLS; its normal is shown as a line from the
// origin. false when refused or when its axes span no plane.
bool mirror_pls_plane(const Cp866& title) {
  long addr = 0;
  Pt pick;
  if (!ask_object(title, Kind::plane, addr, pick)) return false;
  const std::vector<float> g = geometry_of(addr);
  if (g.size() < 9) return false;
  const Pt O{g[0], g[1], g[2]}, U{g[3], g[4], g[5]}, V{g[6], g[7], g[8]};
  double len = 0;
  const Pt n = geometry::normalise(geometry::cross(U, V), len);
  if (!(len > 0)) {
    refuse(T("*** Плоскость не определена;*** No plane"));
    return false;
  }
  set3(g_transform.N, n);
  g_transform.d = float(geometry::dot(n, O));
  const Pt tip = O + 4.0 * double(g_platform.PF_WIDTH()) * n;
  buf_reset();
  buf_line(O.x, O.y, O.z, tip.x, tip.y, tip.z);
  BUF_FLUSH();
  return true;
}

void mirror() {
  const Cp866 title = T("Зеркальное отражение;Mirrow");
  const Cp866 about = T("Относительно ");
  for (;;) {
    const DrawingMark mark = drawing_mark();
    MENU_ITEM(0, title);
    MENU_ITEM(1, about + T("прямой;Line"));
    MENU_ITEM(2, about + T("плоскости;Plane"));
    int key = 0;
    MENU_SHOW(2, key);
    bool ok = false;
    if (key == '1') ok = mirror_line_plane(T("Зеркальное отражение"));
    else if (key == '2') ok = mirror_pls_plane(title);
    else return;
    if (!ok) continue;
    if (!selected(title)) return;
    MSG_PRINT(0, title);
    copy_and_finish(TransformType::mirror, mark);
    return;
  }
}

}  // namespace

void COPY_MENU(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Копирование;Copy"));
    MENU_ITEM(1, T("Смещение и масштабирование;Move and scale"));
    MENU_ITEM(2, T("Поворот;Rotate"));
    MENU_ITEM(3, T("Зеркальное отражение;Mirrow"));
    MENU_SHOW(3, key);
    if (key == '1') move_and_scale();
    else if (key == '2') rotate();
    else if (key == '3') mirror();
    else return;  // Enter, Esc, "[" and "]" end the command; other keys are the caller's
  }
}

}  // namespace app
