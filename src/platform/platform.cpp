/*
 * Holds the global operation table and the functions that answer for it until a backend installs
 * its own. The defaults either return a fixed neutral value or clear the caller's result, and
 * those that can fail also give a reason. Resetting replaces the table and the shared raster
 * together.
 */
#include "platform/platform.h"

#include "base/key_codes.h"
#include "platform/raster.h"

namespace platform {

int pf_default_read_key() { return Key::esc; }
bool pf_default_key_waiting() { return false; }
bool pf_default_wait_input(int) { return true; }
void pf_default_mouse(int& x, int& y, int& b) { x = y = b = 0; }
void pf_default_client_origin(int, int, int& x, int& y) { x = y = 0; }
std::string pf_default_open_help(const char*) { return {}; }
// Assigning a fresh result also clears a name or error left from an earlier search, and its found
// is -1.
void pf_default_find_first(const char*, int, PfFindResult& r) { r = PfFindResult{}; }
void pf_default_find_next(PfFindResult& r) { r = PfFindResult{}; }
int pf_default_width() { return 1; }
int pf_default_height() { return 1; }
int pf_default_get_color() { return 0; }
int pf_default_get_background() { return 0; }
std::string pf_default_current_dir() { return {}; }
bool pf_default_change_dir(const char*, std::string& reason) {
  reason = "no file system";
  return false;
}

void pf_default_prn_open(PrinterInfo& info) { info = PrinterInfo{}; }
bool pf_default_prn_begin_page(const char*, int, int, std::string& reason) {
  reason = "no printer";
  return false;
}
bool pf_default_prn_end_page(std::string& reason) {
  reason = "no printer";
  return false;
}

// constinit makes the defaults part of constant initialisation, so the table can be called even
// from constructors of other globals.
constinit PlatformOps g_platform;
constinit Hook<void(), hook_nothing<>> g_size_changed;

void pf_reset_defaults() {
  g_platform = PlatformOps{};
  raster_reset();
}

}  // namespace platform
