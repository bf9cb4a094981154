#include <string>

#include "frame/loads.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "frame/scheme_settings.h"
#include "frame/surface_load.h"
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

}  // namespace

void SURFACE_MENU(int& key) {
  for (;;) {
    const int c = LOAD_CASE_CURRENT();
    MENU_ITEM(0, T("Нагрузка на поверхность"));
    MENU_ITEM_EDIT(1, T("Расчетный случай (") + std::to_string(LOADS.case_count) + ")",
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
      case '7': report(SURFACE_APPLY(c)); break;
      case '8':
        SCHEME_SETTINGS.force_scale = MENU_VALUE(8);
        LOADS_REDRAW();
        break;
      default: return;
    }
  }
}
