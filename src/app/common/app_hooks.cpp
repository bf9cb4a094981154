#include "app/common/app_hooks.h"

#include <malloc.h>

#include "analysis/matrix.h"
#include "app/common/app_exit.h"
#include "base/text.h"

namespace app {

AppHooks g_app_hooks;

namespace {
bool undefined(const char* name, Cp866& error) {
  error = T("Не определена процедура ") + T(name);
  return false;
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

}  // namespace app
