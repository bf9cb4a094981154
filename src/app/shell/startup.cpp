// Start-up, main loop and orderly exit of the program.
#include "app/shell/startup.h"

#include <climits>
#include <string>
#include <unistd.h>

#include "app/shell/app_exit.h"
#include "app/shell/app_hooks.h"
#include "app/shell/app_state.h"
#include "app/shell/commands.h"
#include "app/shell/main_menu.h"
#include "app/shell/menu_keys.h"
#include "app/shell/node_limit.h"
#include "app/shell/scheme_arg.h"
#include "app/frame_ui/scheme_files.h"
#include "app/shell/settings.h"
#include "app/shell/splash.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "display/render.h"
#include "display/view.h"
#include "base/text.h"

namespace {
// Folder of the running program ("" when unknown), with a trailing "/".
std::string program_folder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<size_t>(n));
  size_t cut = p.rfind('/');
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

// The node-limit message; returns the key that first enters the main menu.
int start_message() {
  APP.matrix_top = APP_HOOKS.MATRIX_RESERVE(MATRIX_BUDGET);
  APP.node_limit = NODE_LIMIT_OF(APP.matrix_top);
  MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
  MSG_PRINT(1, T("Число узлов до  ") + NUM_TO_STR(APP.node_limit, 9, 0) + " " +
                   NUM_TO_STR(NODE_CAP, 9, 0) + " " +
                   NUM_TO_STR(static_cast<double>(APP.matrix_top), 9, 0));
  return KEY_READ();
}

// Opens the scheme named on the command line, or follows "TEK.DAT".
void open_start_file(const char* file) {
  if (!file) {
    TEK_APPLY();
    return;
  }
  SchemeArg a = SCHEME_ARG_SPLIT(file);
  if (!a.dir.empty() && ::chdir(a.dir.c_str()) != 0) {
    MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
    MSG_PRINT(1, T(" Нет каталога ") + T(a.dir));
    KEY_READ();
    return;
  }
  if (!a.opens || a.name.empty()) return;
  if (SCHEME_FILE_FIND(a.name, APP.scheme_ext).empty()) {
    MSG_PRINT(0, T("Расчет пространственной рамы методом конечных элементов"));
    MSG_PRINT(1, T(" Нет файла ") + T(a.name + APP.scheme_ext));
    KEY_READ();
    return;
  }
  FILE_READ(T(a.name), APP.scheme_ext, APP_HOOKS.SCHEME_READ.proc(), MODEL.title);
}
}  // namespace

int APP_MAIN(const char* file) {
  // The program entry has bound the platform and opened the window.
  RND.ramp_offset = 26;
  RND.levels = 50;
  RND.ramp_length = 64;
  LAYOUT_UPDATE();

  // Defaults of the core and of the application.
  UI_HOOKS.HELP_FILE = program_folder() + "RMT.HTM";
  LOADS.case_count = 1;
  LOADS.current_case = 1;
  APP_RESET();
  MODEL.title = T(" Рама ").bytes();
  MENU_COMMANDS_INSTALL();

  // The command line names the scheme.
  if (file) APP.scheme_name = T(SCHEME_ARG_SPLIT(file).name);

  SPLASH_SHOW();
  int key = start_message();

  APP_HOOKS_INSTALL();
  APP.grid_step = 100.0f;
  VIEW_FIT(0.0f, -50.0f, 1000.0f, 1050.0f);

  open_start_file(file);
  APP.text_height = 70.0f;
  if (file) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    display_hooks.WID_GRAN(x1, y1, x2, y2);
    VIEW_FIT(x1, y1, x2, y2);
  }

  display_hooks.REDRAW();
  display_hooks.REDRAW();

  // Main loop: Esc or "~" back from the main menu ends the program.
  for (;;) {
    MAIN_MENU(key);
    if (key == Key::esc || key == '~') break;
    key = ']';
  }

  APP_EXIT();
  return 0;
}
