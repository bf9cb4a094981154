#include "app/shell/app_hooks.h"

#include <malloc.h>

#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/report.h"
#include "app/shell/app_state.h"
#include "app/shell/app_exit.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/frame_ui/frame_menu.h"
#include "app/frame_ui/frame_picture.h"
#include "app/frame_ui/report_draw.h"
#include "app/frame_ui/scheme_picture.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "frame/rmt.h"
#include "display/display_hooks.h"
#include "drawing/objects.h"
#include "ui/reporter.h"
#include "base/text.h"

namespace app {

AppHooks g_app_hooks;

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
  mat_alloc(budget);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  app_on_exit(mat_release);
  return mat_capacity();
}

void app_hooks_reset() { g_app_hooks = AppHooks{}; }

void app_hooks_install() {
  install(g_app_hooks.APP_MENU, FRAME_MENU);
  install(g_app_hooks.DRAWING_READ, drawing_read_file);
  install(g_app_hooks.DRAWING_WRITE, drawing_write_file);
  // The files' remarks go to the message lines.
  install(g_app_hooks.SCHEME_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    return rmt_read_file(f, t, e, ui_reporter());
  });
  install(g_app_hooks.SCHEME_WRITE, rmt_write_file);
  install(g_app_hooks.NSC_READ, +[](std::FILE* f, std::string& t, Cp866& e) {
    return nsc_read_file(f, t, e, ui_reporter());
  });
  install(g_app_hooks.NSC_WRITE, nsc_write_file);
  // Another scheme replaces this one: its results describe a frame that is gone.
  install(g_app_hooks.SCHEME_CLEAR, +[] {
    COUNTS_CLEAR();
    results_reset();
  });
  install(g_app_hooks.draw_report, +[] { report_draw(g_app.text_height); });
  scheme_picture_install();
  install(g_app_hooks.draw_objects, draw_all_objects);
  if (g_app_hooks.APP_MENU_TEXT.empty()) g_app_hooks.APP_MENU_TEXT = T("Расчет пространственной рамы");
  install_hook(g_display_hooks.WID_RIS, FRAME_PICTURE);
}

}  // namespace app
