#include <memory>
#include <string>

#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "app/frame_ui/results_picture.h"
#include "frame/scheme_settings.h"
#include "frame/surface_load.h"
#include "frame/model.h"
#include "ui/menu.h"
#include "base/text.h"

namespace app {

namespace {

// Explains why a surface cannot be loaded and waits for a key.
void report(SurfaceResult r) {
  // Ok returns before the key wait, so callers can pass on a result without testing it first.
  switch (r) {
    case SurfaceResult::Ok: return;
    case SurfaceResult::BadNode: MSG_PRINT(0, T("*** Поверхность задана узлами, которых нет в схеме")); break;
    case SurfaceResult::TooFew: MSG_PRINT(0, T("*** Поверхность из одного сечения не нагружается")); break;
    case SurfaceResult::ZeroArea: MSG_PRINT(0, T("*** Площадь поверхности равна нулю")); break;
  }
  KEY_READ();
}

// Node j (1..4) of section i (1..K) of the surface as a point.
void node_point(int i, int j, float p[3]) {
  // The node list is flat and counted from 1: section 2, node 3 is entry 4 * 1 + 3 = 7.
  const Node& k = g_model.node[g_surface.node[4 * (i - 1) + j]];
  p[0] = k.x, p[1] = k.y, p[2] = k.z;
}

}  // namespace

void surface_show() {
  const int K = surface_sections();
  // The stored numbers index g_model.node directly, so they are checked before any point is read.
  if (K < 1 || !surface_nodes_valid()) return;
  constexpr int colour = 9;
  loads_picture_begin();
  std::unique_ptr<float[][3]> pts(new float[K][3]);
  // Four lines run along the surface, each joining the nodes of the same position j in successive
  // sections; the next loop draws across them, section by section.
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= K; ++i) {
      node_point(i, j, pts[i - 1]);
    }
    loads_polyline(colour, pts.get(), K);
  }
  for (int i = 1; i <= K; ++i) {
    float sec[4][3];
    for (int j = 1; j <= 4; ++j) {
      node_point(i, j, sec[j - 1]);
    }
    loads_polyline(colour, sec, 4);
  }
  float n[3];
  surface_normal(n);
  float tail[3];
  node_point(1, 1, tail);
  const float tip[3] = {tail[0] + 400 * n[0], tail[1] + 400 * n[1], tail[2] + 400 * n[2]};
  loads_arrow(colour, tail, tip);
  loads_picture_end();
}

bool surface_define() {
  static const char* const prompts[4] = {"Узел начала нервюры - Q :", "Узел конца нервюры - Q :",
                                         "Узел начала руля - Q :", "Узел конца руля - Q :"};
  // The old surface is dropped before the first prompt, so cancelling does not bring it back.
  g_surface.length = 0;
  for (;;) {
    if (g_surface.length + 4 > surface_cap) {
      MSG_PRINT(0, T("*** Много узлов поверхности (не более 2510)"));
      KEY_READ();
      return true;
    }
    for (int j = 0; j < 4; ++j) {
      int k = loads_pick_node(T(prompts[j]));
      // Stopping at the first prompt of a section ends the input normally. Stopping later returns
      // false, and the partial section stays uncounted because length grows only after four picks.
      if (k < 1) return j == 0;
      g_surface.node[g_surface.length + j + 1] = k;
    }
    g_surface.length += 4;
  }
}

void surface_menu(int& key) {
  for (;;) {
    // Read again on each pass, since item 1 can change the case that items 6 and 7 act on.
    const int c = load_case_current();
    MENU_ITEM(0, T("Нагрузка на поверхность"));
    MENU_ITEM_EDIT(1, T("Расчетный случай (") + T(std::to_string(g_loads.case_count)) + ")",
                   static_cast<float>(c), 3, 0);
    MENU_ITEM_EDIT(2, T("Уравновешивающая"), g_surface.balancing, 6, 3);
    MENU_ITEM_EDIT(3, T("Маневренная"), g_surface.manoeuvre, 6, 3);
    MENU_ITEM(4, T("Задать поверхность"));
    MENU_ITEM(5, T("Показать поверхность"));
    MENU_ITEM(6, T("Обнулить нагрузку"));
    MENU_ITEM(7, T("Приложить нагрузку"));
    MENU_ITEM_EDIT(8, T("Масштаб сил"), g_scheme_settings.force_scale, 6, 3);
    MENU_SHOW(8, key);
    switch (key) {
      case '1':
        load_case_from_menu(1);
        loads_redraw();
        break;
      case '2': g_surface.balancing = menu_value(2); break;
      case '3': g_surface.manoeuvre = menu_value(3); break;
      case '4':
        if (surface_define()) surface_show();
        break;
      case '5': surface_show(); break;
      case '6': {
        SurfaceResult r = surface_zero(c);
        report(r);
        if (r == SurfaceResult::Ok) loads_redraw();
        break;
      }
      case '7': report(surface_apply(c, loads_draw_node)); break;
      case '8':
        g_scheme_settings.force_scale = menu_value(8);
        g_results_view.scales_set |= 2;  // the user's scale is never fitted
        loads_redraw();
        break;
      default: return;
    }
  }
}

}  // namespace app
