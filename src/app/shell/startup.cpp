// Start-up, main loop and orderly exit of the program.
#include "app/shell/startup.h"

#include <algorithm>
#include <string>
#include <unistd.h>

#include "app/drawing_ui/calculator.h"
#include "app/drawing_ui/object_screens.h"
#include "app/common/app_exit.h"
#include "app/common/app_hooks.h"
#include "app/shell/install.h"
#include "app/common/app_state.h"
#include "app/shell/main_menu.h"
#include "ui/menu_keys.h"
#include "app/shell/node_limit.h"
#include "app/common/scheme_arg.h"
#include "app/frame_ui/scheme_files.h"
#include "app/shell/settings.h"
#include "app/shell/splash.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "display/render.h"
#include "display/view.h"
#include "base/text.h"

namespace app {

namespace {
// The node-limit message; returns the key that first enters the main menu.
int start_message() {
  g_app.matrix_top = g_app_hooks.matrix_reserve(matrix_budget);
  g_app.node_limit = node_limit_of(g_app.matrix_top);
  MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
  // No store at all shows as 0, never as a negative index.
  MSG_PRINT(1, T("Число узлов до  ") + NUM_TO_STR(g_app.node_limit, 9, 0) + " " +
                   NUM_TO_STR(node_cap, 9, 0) + " " +
                   NUM_TO_STR(static_cast<double>(std::max(g_app.matrix_top, 0LL)), 9, 0));
  // Memory that did not allow the whole reservation is named as the reason
  // of a lower node limit.
  if (g_app.node_limit < node_limit_of(static_cast<long long>(matrix_budget) * matrix_budget))
    MSG_PRINT(2, T(" Мало памяти: в памяти помещается расчет схемы до ") + NUM_TO_STR(g_app.node_limit, 1, 0) +
                     T(" узлов"));
  // The start-up picture waits for this key: it says so.
  MSG_PRINT(3, T(" Нажмите любую клавишу;Press any key"));
  return KEY_READ();
}

// Opens the scheme named on the command line, or follows "TEK.DAT".
void open_start_file(const char* file) {
  if (!file) {
    const Cp866 error = tek_apply();
    if (!error.empty()) {
      MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
      MSG_PRINT(1, error);
      KEY_READ();
    }
    return;
  }
  SchemeArg a = scheme_arg_split(file);
  if (!a.dir.empty() && ::chdir(a.dir.c_str()) != 0) {
    MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
    MSG_PRINT(1, T(" Нет каталога ") + T(a.dir));
    KEY_READ();
    return;
  }
  if (!a.opens || a.name.empty()) return;
  const std::string found = scheme_file_find(a.name, g_app.scheme_ext);
  if (found.empty()) {
    MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
    MSG_PRINT(1, T(" Нет файла ") + T(a.name + g_app.scheme_ext));
    KEY_READ();
    return;
  }
  // The scheme takes the name of the file as it is spelt on disk, so that
  // writing it goes back to that file.
  scheme_name_from_file(found.substr(0, found.size() - g_app.scheme_ext.size()));
  file_read_path(found, g_app_hooks.SCHEME_READ.proc(), g_model.title);
}
}  // namespace

void start_view() {
  grid_set_step(100.0f);
  view_fit(0.0f, -50.0f, 1000.0f, 1050.0f);
}

int app_main(const char* file) {
  // The program entry has bound the platform and opened the window.
  g_render.ramp_offset = 26;
  g_render.levels = 50;
  g_render.ramp_length = 64;
  layout_update();

  // Defaults of the core and of the application.
  g_ui_hooks.help_file = "RMT.HTM";  // PF_OPEN_HELP looks in the program's folder
  g_loads.case_count = 1;
  g_loads.current_case = 1;
  app_reset();
  g_model.title = T(" Рама ").bytes();
  menu_commands_install();
  formula_ui_install();
  // The drawing database: Ctrl-D undoes the last construction; its scratch
  // files go at the end of the run.
  install_hook(g_display_hooks.WID_DELLAST, undo_last_key);
  // Object letters under the cursor find the nearest drawing object.
  install_hook(g_ui_hooks.object_pick, object_pick_search);
  install_hook(g_ui_hooks.knot_pick, knot_pick_search);
  app_on_exit(store_release);
  object_screens_install();

  // The command line names the scheme.
  if (file) scheme_name_from_file(scheme_arg_split(file).name);

  splash_show();
  int key = start_message();

  app_hooks_install();
  start_view();

  open_start_file(file);
  g_app.text_height = 70.0f;
  if (file && !scheme_view_open()) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g_display_hooks.WID_GRAN(x1, y1, x2, y2);
    view_fit(x1, y1, x2, y2);
  }

  g_display_hooks.REDRAW();
  g_display_hooks.REDRAW();

  // Main loop: Esc or "~" back from the main menu ends the program.
  for (;;) {
    MAIN_MENU(key);
    if (key == Key::esc || key == '~') break;
    key = ']';
  }

  app_exit();
  return 0;
}

}  // namespace app
