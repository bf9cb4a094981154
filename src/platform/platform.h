#pragma once
// The platform operation table: the only way the core reaches the window,
// the keyboard and mouse, the screen raster, timing, help and directory
// listing. It is filled once at start-up by a backend (the SDL2 window or the
// headless key-script backend); until then it holds harmless defaults.
#include <cstdint>
#include <string>

struct PfFindResult {
  std::string name;   // file name as found on disk
  int64_t size = 0;
  int64_t time = 0;   // modification time, seconds since the epoch
  int found = -1;     // 0 when an entry was found, -1 when nothing is found
  bool is_dir = false;
};

struct PlatformOps {
  // Window and input.
  void (*PF_OPEN)();
  void (*PF_CLOSE)();
  int (*PF_READ_KEY)();      // one code 0..255, letters as typed (Windows-1251)
  bool (*PF_KEY_WAITING)();  // never waits
  void (*PF_MOUSE)(int& x, int& y, int& buttons);
  void (*PF_MOUSE_SCREEN)(int& x, int& y, int& buttons);
  void (*PF_SET_MOUSE)(int x, int y);
  void (*PF_SHOW_POINTER)();
  void (*PF_HIDE_POINTER)();
  void (*PF_CLIENT_ORIGIN)(int width, int height, int& x, int& y);
  void (*PF_DELAY)(int ms);
  void (*PF_OPEN_HELP)(const char* name);
  void (*PF_FIND_FIRST)(const char* pattern, int kind, PfFindResult& r);
  void (*PF_FIND_NEXT)(PfFindResult& r);

  // Screen raster.
  int (*PF_WIDTH)();
  int (*PF_HEIGHT)();
  void (*PF_RASTER_INIT)();
  void (*PF_DRAW_MODE)(int n);
  void (*PF_PRESENT)();
  void (*PF_SET_COLOR)(int logical);
  int (*PF_GET_COLOR)();
  void (*PF_SET_BACKGROUND)(int index);
  int (*PF_GET_BACKGROUND)();
  void (*PF_VIEWPORT)(int x1, int y1, int x2, int y2);
  void (*PF_CLEAR_VIEWPORT)();
  void (*PF_FILL_RECT)(int x1, int y1, int x2, int y2);
  void (*PF_CLEAR_RECT)(int x1, int y1, int x2, int y2);
  void (*PF_MOVE_TO)(int x, int y);
  void (*PF_LINE_TO)(int x, int y);
  void (*PF_MOVE_TO3)(int x, int y, int z);
  void (*PF_LINE_TO3)(int x, int y, int z);
  void (*PF_PIXEL)(int x, int y, int palette_entry);
  void (*PF_PIXEL3)(int x, int y, int z);
  void (*PF_PIXEL_RGB)(int x, int y, int r, int g, int b);
  void (*PF_SPAN3)(int x1, int y, int z1, int x2, int z2);
  void (*PF_XOR_LINE)(int x1, int y1, int x2, int y2);
  void (*PF_WRITE_MODE)(int mode);
  void (*PF_LINE_STYLE)(int style);
};

extern PlatformOps PF;

// Puts the harmless defaults back (no window, no drawing, Esc for every key).
void PF_RESET_DEFAULTS();
