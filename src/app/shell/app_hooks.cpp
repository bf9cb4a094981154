#include "app/shell/app_hooks.h"

#include <malloc.h>

#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/report.h"
#include "app/shell/app_state.h"
#include "app/shell/app_exit.h"
#include "app/frame_ui/frame_menu.h"
#include "app/frame_ui/frame_picture.h"
#include "app/frame_ui/report_draw.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "frame/rmt.h"
#include "display/display_hooks.h"
#include "ui/reporter.h"
#include "base/text.h"

AppHooks APP_HOOKS;

namespace {
bool undefined(const char* name, Cp866& error) {
  error = T("Не определена процедура ") + T(name);
  return false;
}

// A procedure installed before start-up (by a test or a tool) is kept.
template <class H>
void install(H& slot, typename H::Proc proc) {
  if (slot.is_default()) install_hook(slot, proc);
}
}  // namespace

bool app_default_drawing_read(std::FILE*, std::string&, Cp866& e) {
  return undefined("DRAWING_READ", e);
}
bool app_default_drawing_write(std::FILE*, const std::string&, Cp866& e) {
  return undefined("DRAWING_WRITE", e);
}
bool app_default_scheme_read(std::FILE*, std::string&, Cp866& e) { return undefined("SCHEME_READ", e); }
bool app_default_scheme_write(std::FILE*, const std::string&, Cp866& e) {
  return undefined("SCHEME_WRITE", e);
}
bool app_default_nsc_read(std::FILE*, std::string&, Cp866& e) { return undefined("NSC_READ", e); }
bool app_default_nsc_write(std::FILE*, const std::string&, Cp866& e) {
  return undefined("NSC_WRITE", e);
}

long long app_default_matrix_reserve(int budget) {
  // The pages are served by mmap, so the reservation takes address space
  // and the system supplies memory only for the pages a solution writes
  // (otherwise the heap clears every page at once: seconds at start-up).
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  MAT_ALLOC(budget);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  APP_ON_EXIT(MAT_RELEASE);
  return MAT_CAPACITY();
}

void APP_HOOKS_RESET() { APP_HOOKS = AppHooks{}; }

void APP_HOOKS_INSTALL() {
  install(APP_HOOKS.APP_MENU, FRAME_MENU);
  // The files' remarks go to the message lines.
  install(APP_HOOKS.SCHEME_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    return RMT_READ_FILE(f, t, e, ui_reporter());
  });
  install(APP_HOOKS.SCHEME_WRITE, RMT_WRITE_FILE);
  install(APP_HOOKS.NSC_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    return NSC_READ_FILE(f, t, e, ui_reporter());
  });
  install(APP_HOOKS.NSC_WRITE, NSC_WRITE_FILE);
  // Another scheme replaces this one: its results describe a frame that is gone.
  install(APP_HOOKS.SCHEME_CLEAR, +[] {
    COUNTS_CLEAR();
    RESULTS_RESET();
  });
  install(APP_HOOKS.DRAW_REPORT, +[] { REPORT_DRAW(APP.text_height); });
  if (APP_HOOKS.APP_MENU_TEXT.empty()) APP_HOOKS.APP_MENU_TEXT = T("Расчет пространственной рамы");
  install_hook(display_hooks.WID_RIS, FRAME_PICTURE);
}
