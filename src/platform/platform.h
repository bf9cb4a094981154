#pragma once
// The platform operation table: the only way the core reaches the window,
// the keyboard and mouse, the screen raster, timing, help and directory
// listing. It is filled once at start-up by a backend (the SDL2 window or the
// headless key-script backend); until then it holds harmless defaults.
#include "platform/layer.h"
#include <cstdint>
#include <string>

#include "base/hook.h"

namespace platform {

// The default printer as PRN_OPEN finds it. A resolution of 0 means that
// there is no printer.
struct PrinterInfo {
  std::string name;        // the destination as the system names it
  int dpi_x = 0, dpi_y = 0;              // resolution, dots per inch
  int width_px = 0, height_px = 0;       // printable area, printer pixels
  std::string reason;      // no printer: why, as the system says it ("" when it says nothing)
};

struct PfFindResult {
  std::string name;   // file name as found on disk
  int64_t size = 0;
  int64_t time = 0;   // modification time, seconds since the epoch
  int found = -1;     // 0 when an entry was found, -1 when nothing is found
  bool is_dir = false;
  // When the folder could not be listed: the system's reason (found -1).
  std::string error;
};

// Defaults of the table below that are not hook_nothing.
int pf_default_read_key();       // Esc
bool pf_default_key_waiting();   // false
bool pf_default_wait_input(int ms);  // true: the caller reads the next key at once
void pf_default_mouse(int& x, int& y, int& buttons);  // 0, 0, no button
void pf_default_client_origin(int width, int height, int& x, int& y);  // 0, 0
std::string pf_default_open_help(const char* name);  // "": nothing to tell
void pf_default_find_first(const char* pattern, int kind, PfFindResult& r);  // nothing found
void pf_default_find_next(PfFindResult& r);  // nothing found
int pf_default_width();          // 1
int pf_default_height();         // 1
int pf_default_get_color();      // 0
int pf_default_get_background(); // 0
std::string pf_default_current_dir();  // "": no file system
bool pf_default_change_dir(const char* path, std::string& reason);  // false, "no file system"
void pf_default_prn_open(PrinterInfo& info);  // no printer: resolution 0
bool pf_default_prn_begin_page(const char* document, int width_px, int height_px, std::string& reason);  // false, "no printer"
bool pf_default_prn_end_page(std::string& reason);  // false, "no printer"

struct PlatformOps {
  // Window and input.
  Hook<void(), hook_nothing<>> PF_OPEN;
  Hook<void(), hook_nothing<>> PF_CLOSE;
  Hook<int(), pf_default_read_key> PF_READ_KEY;      // one code 0..255, letters as typed (Windows-1251)
  Hook<bool(), pf_default_key_waiting> PF_KEY_WAITING;  // never waits
  // Waits up to ms milliseconds for a key or a move of the pointer; true when
  // a key is waiting. Backends whose pointer moves only with the keys (the
  // key script) keep the default, so that the caller reads the next key.
  Hook<bool(int ms), pf_default_wait_input> PF_WAIT_INPUT;
  Hook<void(int& x, int& y, int& buttons), pf_default_mouse> PF_MOUSE;
  Hook<void(int& x, int& y, int& buttons), pf_default_mouse> PF_MOUSE_SCREEN;
  Hook<void(int x, int y), hook_nothing<int, int>> PF_SET_MOUSE;
  Hook<void(), hook_nothing<>> PF_SHOW_POINTER;
  Hook<void(), hook_nothing<>> PF_HIDE_POINTER;
  Hook<void(int width, int height, int& x, int& y), pf_default_client_origin> PF_CLIENT_ORIGIN;
  Hook<void(int ms), hook_nothing<int>> PF_DELAY;
  // Opens the named file of the program's folder with the desktop's viewer;
  // gives back that file's path when no viewer could be started (else "").
  Hook<std::string(const char* name), pf_default_open_help> PF_OPEN_HELP;
  Hook<void(const char* pattern, int kind, PfFindResult& r), pf_default_find_first> PF_FIND_FIRST;
  Hook<void(PfFindResult& r), pf_default_find_next> PF_FIND_NEXT;
  // The current folder as the file system spells it (bytes, normally UTF-8),
  // and changing it: false with the system's reason when it cannot be entered.
  Hook<std::string(), pf_default_current_dir> current_dir;
  Hook<bool(const char* path, std::string& reason), pf_default_change_dir> change_dir;

  // Screen raster.
  Hook<int(), pf_default_width> PF_WIDTH;
  Hook<int(), pf_default_height> PF_HEIGHT;
  Hook<void(), hook_nothing<>> PF_RASTER_INIT;
  Hook<void(int n), hook_nothing<int>> PF_DRAW_MODE;
  Hook<void(), hook_nothing<>> PF_PRESENT;
  Hook<void(int logical), hook_nothing<int>> PF_SET_COLOR;
  Hook<int(), pf_default_get_color> PF_GET_COLOR;
  Hook<void(int index), hook_nothing<int>> PF_SET_BACKGROUND;
  Hook<int(), pf_default_get_background> PF_GET_BACKGROUND;
  Hook<void(int x1, int y1, int x2, int y2), hook_nothing<int, int, int, int>> PF_VIEWPORT;
  Hook<void(), hook_nothing<>> PF_CLEAR_VIEWPORT;
  Hook<void(int x1, int y1, int x2, int y2), hook_nothing<int, int, int, int>> PF_FILL_RECT;
  Hook<void(int x1, int y1, int x2, int y2), hook_nothing<int, int, int, int>> PF_CLEAR_RECT;
  Hook<void(int x, int y), hook_nothing<int, int>> PF_MOVE_TO;
  Hook<void(int x, int y), hook_nothing<int, int>> PF_LINE_TO;
  Hook<void(int x, int y, int z), hook_nothing<int, int, int>> PF_MOVE_TO3;
  Hook<void(int x, int y, int z), hook_nothing<int, int, int>> PF_LINE_TO3;
  Hook<void(int x, int y, int palette_entry), hook_nothing<int, int, int>> PF_PIXEL;
  Hook<void(int x, int y, int z), hook_nothing<int, int, int>> PF_PIXEL3;
  Hook<void(int x, int y, int r, int g, int b), hook_nothing<int, int, int, int, int>> PF_PIXEL_RGB;
  Hook<void(int x1, int y, int z1, int x2, int z2), hook_nothing<int, int, int, int, int>> PF_SPAN3;
  Hook<void(int x1, int y1, int x2, int y2), hook_nothing<int, int, int, int>> PF_XOR_LINE;
  Hook<void(int mode), hook_nothing<int>> PF_WRITE_MODE;
  Hook<void(int style), hook_nothing<int>> PF_LINE_STYLE;

  // Printer: one document of one page per sheet.
  // PRN_OPEN: finds the default printer, its resolution and printable area,
  // and releases it again.
  Hook<void(PrinterInfo& info), pf_default_prn_open> PRN_OPEN;
  // PRN_BEGIN_PAGE: starts a document with the given name on the default
  // printer and a page on it; drawing is cut to (0, 0) .. (width, height)
  // pixels. false, with the system's reason, when the printer refuses.
  Hook<bool(const char* document, int width_px, int height_px, std::string& reason), pf_default_prn_begin_page>
      PRN_BEGIN_PAGE;
  // PRN_PEN: flag > 0 moves the pen to (x, y) printer pixels; otherwise a
  // line is drawn from the pen to (x, y) in the printer's thinnest black pen.
  Hook<void(int x, int y, int flag), hook_nothing<int, int, int>> PRN_PEN;
  // PRN_END_PAGE: ends the page and the document and hands it to the
  // printer; false, with the system's reason, when the job is refused.
  Hook<bool(std::string& reason), pf_default_prn_end_page> PRN_END_PAGE;
};

extern PlatformOps g_platform;

// Called by a backend while the program waits for a key, after the window's
// client area changed size (never in the middle of a drawing): the program
// lays the window out again and redraws it. Installed by the dialogue; not
// reset with the table.
extern Hook<void(), hook_nothing<>> g_size_changed;

// Puts the harmless defaults back (no window, no drawing, Esc for every key).
void pf_reset_defaults();

}  // namespace platform
