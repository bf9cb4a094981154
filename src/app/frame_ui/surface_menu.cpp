#include <memory>
#include <string>

#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/scheme_settings.h"
#include "frame/surface_load.h"
#include "frame/model.h"
#include "ui/menu.h"
#include "base/text.h"

namespace {

// Explains why a surface cannot be loaded and waits for a key.
void report(SurfaceResult r) {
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
  const Node& k = MODEL.node[SURFACE.node[4 * (i - 1) + j]];
  p[0] = k.x, p[1] = k.y, p[2] = k.z;
}

}  // namespace

void SURFACE_SHOW() {
  const int K = SURFACE_SECTIONS();
  if (K < 1 || !surface_nodes_valid()) return;
  constexpr int colour = 9;
  LOADS_PICTURE_BEGIN();
  std::unique_ptr<float[][3]> pts(new float[K][3]);
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= K; ++i) {
      node_point(i, j, pts[i - 1]);
    }
    LOADS_POLYLINE(colour, pts.get(), K);
  }
  for (int i = 1; i <= K; ++i) {
    float sec[4][3];
    for (int j = 1; j <= 4; ++j) {
      node_point(i, j, sec[j - 1]);
    }
    LOADS_POLYLINE(colour, sec, 4);
  }
  float n[3];
  SURFACE_NORMAL(n);
  float tail[3];
  node_point(1, 1, tail);
  const float tip[3] = {tail[0] + 400 * n[0], tail[1] + 400 * n[1], tail[2] + 400 * n[2]};
  LOADS_ARROW(colour, tail, tip);
  LOADS_PICTURE_END();
}

bool SURFACE_DEFINE() {
  static const char* const prompts[4] = {"Узел начала нервюры - Q :", "Узел конца нервюры - Q :",
                                         "Узел начала руля - Q :", "Узел конца руля - Q :"};
  SURFACE.length = 0;
  for (;;) {
    if (SURFACE.length + 4 > SURFACE_CAP) {
      MSG_PRINT(0, T("*** Много узлов поверхности (не более 2510)"));
      KEY_READ();
      return true;
    }
    for (int j = 0; j < 4; ++j) {
      int k = LOADS_PICK_NODE(T(prompts[j]));
      if (k < 1) return j == 0;
      SURFACE.node[SURFACE.length + j + 1] = k;
    }
    SURFACE.length += 4;
  }
}

void SURFACE_MENU(int& key) {
  for (;;) {
    const int c = LOAD_CASE_CURRENT();
    MENU_ITEM(0, T("Нагрузка на поверхность"));
    MENU_ITEM_EDIT(1, T("Расчетный случай (") + T(std::to_string(LOADS.case_count)) + ")",
                   static_cast<float>(c), 3, 0);
    MENU_ITEM_EDIT(2, T("Уравновешивающая"), SURFACE.balancing, 6, 3);
    MENU_ITEM_EDIT(3, T("Маневренная"), SURFACE.manoeuvre, 6, 3);
    MENU_ITEM(4, T("Задать поверхность"));
    MENU_ITEM(5, T("Показать поверхность"));
    MENU_ITEM(6, T("Обнулить нагрузку"));
    MENU_ITEM(7, T("Приложить нагрузку"));
    MENU_ITEM_EDIT(8, T("Масштаб сил"), SCHEME_SETTINGS.force_scale, 6, 3);
    MENU_SHOW(8, key);
    switch (key) {
      case '1':
        LOAD_CASE_FROM_MENU(1);
        LOADS_REDRAW();
        break;
      case '2': SURFACE.balancing = MENU_VALUE(2); break;
      case '3': SURFACE.manoeuvre = MENU_VALUE(3); break;
      case '4':
        if (SURFACE_DEFINE()) SURFACE_SHOW();
        break;
      case '5': SURFACE_SHOW(); break;
      case '6': {
        SurfaceResult r = SURFACE_ZERO(c);
        report(r);
        if (r == SurfaceResult::Ok) LOADS_REDRAW();
        break;
      }
      case '7': report(SURFACE_APPLY(c, LOADS_DRAW_NODE)); break;
      case '8':
        SCHEME_SETTINGS.force_scale = MENU_VALUE(8);
        LOADS_REDRAW();
        break;
      default: return;
    }
  }
}
