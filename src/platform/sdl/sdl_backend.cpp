#if RAMA_HAVE_SDL
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if RAMA_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/text.h"
#include "platform/dir_search.h"
#include "platform/key_queue.h"
#include "platform/key_table.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int tex_w = 0, tex_h = 0;
  int want_w = 0, want_h = 0;  // --size, 0: maximised
  KeyQueue queue;
  int mouse_x = 0, mouse_y = 0, buttons = 0;
  int pointer_count = 0;       // show/hide calls, visible while >= 0
  uint32_t last_present = 0;
  std::FILE* key_log = nullptr;  // RAMA_KEY_LOG: every code read, one per line
  bool resized = false;          // the client area changed size; not laid out yet
};
SdlWindow S;

const char* const title_text = "САПР \"Заверта\"";

void present() {
  if (!S.renderer) return;
  const RasterState& R = g_raster;
  if (!S.texture || S.tex_w != R.w || S.tex_h != R.h) {
    if (S.texture) SDL_DestroyTexture(S.texture);
    S.texture = SDL_CreateTexture(S.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, R.w, R.h);
    S.tex_w = R.w;
    S.tex_h = R.h;
  }
  if (S.texture) {
    const std::vector<uint32_t> rows = raster_top_down();
    SDL_UpdateTexture(S.texture, nullptr, rows.data(), R.w * 4);
  }
  SDL_SetRenderDrawColor(S.renderer, 0, 0, 0, 255);
  SDL_RenderClear(S.renderer);
  if (S.texture) {
    const SDL_Rect dst{0, 0, R.w, R.h};
    SDL_RenderCopy(S.renderer, S.texture, nullptr, &dst);
  }
  SDL_RenderPresent(S.renderer);
  g_raster.dirty = false;
  S.last_present = SDL_GetTicks();
}

void quit_now() {
  if (S.key_log) std::fclose(S.key_log);
  SDL_Quit();
  std::exit(0);
}

// The close button: ask first; only Yes ends the program (nothing is saved).
void ask_close() {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, S.window, "Exit",
                               "                  Закончить работу?", 2, buttons, nullptr};
  int answer = 0;
  if (SDL_ShowMessageBox(&box, &answer) == 0 && answer == 1) quit_now();
}

void push_text(const char* text) {
  for (int code : typed_text_codes(text)) keyq_push(S.queue, code);
}

void on_key(const SDL_KeyboardEvent& e) {
  const Uint16 mod = e.keysym.mod;
  const bool ctrl = (mod & KMOD_CTRL) != 0, shift = (mod & KMOD_SHIFT) != 0;
  const PfKey key = sdl_to_pf_key(e.keysym.sym, (mod & KMOD_NUM) != 0);
  if (key != PfKey::Other) {
    const int code = key_table_code(key, ctrl, shift);
    if (code >= 0) keyq_push_extended(S.queue, code);
    return;
  }
  const int code = sdl_control_code(e.keysym.sym, e.keysym.scancode, ctrl);
  if (code >= 0) keyq_push(S.queue, code);
}

void handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: ask_close(); break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE: ask_close(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          S.resized = true;  // laid out when the program next waits for a key
          present();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: present(); break;  // the picture comes back from the buffer
        default: break;
      }
      break;
    case SDL_KEYDOWN: on_key(ev.key); break;
    case SDL_TEXTINPUT:
      // Ctrl with a letter already gave its control code.
      if ((SDL_GetModState() & KMOD_CTRL) == 0 || (SDL_GetModState() & KMOD_ALT) != 0) push_text(ev.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) {
        S.mouse_x = ev.button.x;
        S.mouse_y = ev.button.y;
        S.buttons = 1;
        keyq_push(S.queue, ' ');
      } else if (ev.button.button == SDL_BUTTON_RIGHT) {
        S.mouse_x = ev.button.x;
        S.mouse_y = ev.button.y;
        S.buttons = 2;
        keyq_push(S.queue, 13);
      } else if (ev.button.button == SDL_BUTTON_MIDDLE &&
                 SDL_GetMouseState(nullptr, nullptr) == SDL_BUTTON(SDL_BUTTON_MIDDLE)) {
        keyq_push(S.queue, 'B');  // fit all
      }
      break;
    case SDL_MOUSEWHEEL: {
      int y = ev.wheel.y;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y > 0) keyq_push_extended(S.queue, 0xAD);
      else if (y < 0) keyq_push_extended(S.queue, 0xB5);
      break;
    }
    case SDL_MOUSEMOTION:
      S.mouse_x = ev.motion.x;
      S.mouse_y = ev.motion.y;
      S.buttons = 0;
      break;
    default: break;
  }
}

void pump() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev);
}

int client_w() {
  int w = S.want_w ? S.want_w : 639, h = 0;
  if (S.window) SDL_GetWindowSize(S.window, &w, &h);
  return w < 1 ? 1 : w;
}
int client_h() {
  int w = 0, h = S.want_h ? S.want_h : 479;
  if (S.window) SDL_GetWindowSize(S.window, &w, &h);
  return h < 1 ? 1 : h;
}

// The window's title for the tools that read the older WM_NAME property: X
// wants Latin-1 there, or compound text for other letters, never the UTF-8
// bytes (those are in _NET_WM_NAME, which SDL sets).
void set_legacy_title() {
#if RAMA_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(S.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  char* list[1] = {const_cast<char*>(title_text)};
  XTextProperty prop;
  if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XStdICCTextStyle, &prop) < Success) return;
  XSetWMName(info.info.x11.display, info.info.x11.window, &prop);
  XFree(prop.value);
#endif
}

// Size of the window before a window manager maximises it: 1024 x 768, or
// the usable part of the screen when that is smaller, so that without a
// window manager the window still opens at a useful size.
void first_size(int& w, int& h) {
  w = 1024;
  h = 768;
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) {
    if (r.w < w) w = r.w;
    if (r.h < h) h = r.h;
  }
}

void sdl_open() {
  if (S.window) return;
  // Made hidden and shown once its legacy title is set, so that no tool
  // ever reads the window's WM_NAME before it holds the title.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (!S.want_w) flags |= SDL_WINDOW_MAXIMIZED;
  int w = S.want_w, h = S.want_h;
  if (!w) first_size(w, h);
  S.window = SDL_CreateWindow(title_text, 0, 0, w, h, flags);
  if (!S.window) {
    std::fprintf(stderr, "rama: cannot create the window: %s\n", SDL_GetError());
    std::exit(1);
  }
  S.renderer = SDL_CreateRenderer(S.window, -1, 0);
  if (!S.renderer) S.renderer = SDL_CreateRenderer(S.window, -1, SDL_RENDERER_SOFTWARE);
  set_legacy_title();  // after the renderer, which may make the window anew
  SDL_ShowWindow(S.window);
  SDL_StartTextInput();
  // Give the window manager a moment to maximise the window, so that the
  // first picture is laid out for the final size.
  const Uint32 start = SDL_GetTicks();
  do {
    pump();
    if (S.want_w || (SDL_GetWindowFlags(S.window) & SDL_WINDOW_MAXIMIZED)) break;
    SDL_Delay(10);
  } while (SDL_GetTicks() - start < 300);
  raster_init_size(client_w(), client_h());
  raster_viewport(0, 0, g_raster.w - 1, g_raster.h - 1);
  S.resized = false;  // the start-up lays out this size itself
  present();
}

void sdl_close() {
  if (S.window) SDL_DestroyWindow(S.window);
  quit_now();
}

// A new size is laid out and drawn while the program waits for a key, so
// that the window never shows a picture cut or stretched to the old size.
void lay_out_if_resized() {
  if (!S.resized) return;
  S.resized = false;
  // Window systems also report the size a window already has.
  if (client_w() == g_raster.w && client_h() == g_raster.h) return;
  g_size_changed();
  if (g_raster.dirty) present();
}

int sdl_read_key() {
  if (g_raster.dirty) present();
  pump();
  lay_out_if_resized();
  while (keyq_empty(S.queue)) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, 10)) handle(ev);
    pump();
    lay_out_if_resized();
    if (g_raster.dirty) present();
  }
  const int code = keyq_pop(S.queue);
  if (S.key_log) {
    std::fprintf(S.key_log, "%d\n", code);
    std::fflush(S.key_log);
  }
  return code;
}

bool sdl_key_waiting() {
  // Drawing loops ask between every element; the events need not be read
  // more often than every few milliseconds.
  static Uint32 last_pump = 0;
  const Uint32 now = SDL_GetTicks();
  if (keyq_empty(S.queue) && now - last_pump >= 3) {
    pump();
    last_pump = now;
  }
  // Long drawings stay visible while they go on.
  if (g_raster.dirty && SDL_GetTicks() - S.last_present > 40) present();
  return !keyq_empty(S.queue);
}

bool sdl_wait_input(int ms) {
  if (g_raster.dirty) present();
  pump();
  if (!keyq_empty(S.queue)) return true;
  SDL_Event ev;
  if (SDL_WaitEventTimeout(&ev, ms)) handle(ev);
  pump();
  return !keyq_empty(S.queue);
}

void sdl_mouse(int& x, int& y, int& b) {
  x = S.mouse_x;
  y = S.mouse_y;
  b = S.buttons;
}
void sdl_mouse_screen(int& x, int& y, int& b) {
  SDL_GetGlobalMouseState(&x, &y);
  b = S.buttons;
}
void sdl_set_mouse(int x, int y) {
  SDL_WarpMouseGlobal(x, y);
  // The pointer is where it was put, before its motion event arrives.
  int wx = 0, wy = 0;
  if (S.window) SDL_GetWindowPosition(S.window, &wx, &wy);
  S.mouse_x = x - wx;
  S.mouse_y = y - wy;
}
void sdl_show_pointer() {
  if (++S.pointer_count >= 0) SDL_ShowCursor(SDL_ENABLE);
}
void sdl_hide_pointer() {
  if (--S.pointer_count < 0) SDL_ShowCursor(SDL_DISABLE);
}
void sdl_client_origin(int, int, int& x, int& y) {
  x = y = 0;
  if (S.window) SDL_GetWindowPosition(S.window, &x, &y);
}
void sdl_delay(int ms) {
  if (g_raster.dirty) present();
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// Opens a file of the program's folder with the desktop's default viewer.
// The path goes to xdg-open as one argument, never through a shell; the
// viewer runs detached, so the program does not wait for it.
// True when `program` is an executable file of a folder of PATH.
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(':'), rest.size());
    const std::string dir(rest.substr(0, end));
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

std::string sdl_open_help(const char* name) {
  const std::string path = pf_program_file(name);
  if (access(path.c_str(), R_OK) != 0) {
    const std::string text = " Не найден файл " + path;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "", text.c_str(), S.window);
    return {};
  }
  // The viewer runs detached, so a failed start could not be seen later.
  if (!on_path("xdg-open")) return path;
  const pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
  return {};
}

void sdl_raster_init() { raster_init_size(client_w(), client_h()); }
void sdl_draw_mode(int) {}

}  // namespace

namespace {
const char* const no_display_advice =
    "\n  run it on a desktop, or without a window: rama --headless --keys SCRIPT [FILE],\n"
    "  or on a virtual X server: xvfb-run -a ./run.sh [FILE]";
}  // namespace

bool sdl_backend_install(int w, int h, std::string& error) {
  // Signals end the program as usual; the close button alone asks first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError() + no_display_advice;
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // there would wait for keys nobody can type. Only a user who asks for such
  // a driver by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error = std::string("cannot open the display: no X11 or Wayland display is reachable (DISPLAY is ") +
            (std::getenv("DISPLAY") ? "set but does not answer" : "not set") + ")" + no_display_advice;
    SDL_Quit();
    return false;
  }
  S = SdlWindow{};
  S.want_w = w;
  S.want_h = h;
  if (const char* log = std::getenv("RAMA_KEY_LOG"); log && *log) {
    Cp866 why;
    S.key_log = file_create_stream(log, why);
    if (!S.key_log) std::fprintf(stderr, "rama: RAMA_KEY_LOG %s: %s\n", log, to_utf8(why).c_str());
  }
  pf_reset_defaults();
  PlatformOps& p = g_platform;
  raster_fill_ops(p);
  install_hook(p.PF_OPEN, sdl_open);
  install_hook(p.PF_CLOSE, sdl_close);
  install_hook(p.PF_READ_KEY, sdl_read_key);
  install_hook(p.PF_KEY_WAITING, sdl_key_waiting);
  install_hook(p.PF_WAIT_INPUT, sdl_wait_input);
  install_hook(p.PF_MOUSE, sdl_mouse);
  install_hook(p.PF_MOUSE_SCREEN, sdl_mouse_screen);
  install_hook(p.PF_SET_MOUSE, sdl_set_mouse);
  install_hook(p.PF_SHOW_POINTER, sdl_show_pointer);
  install_hook(p.PF_HIDE_POINTER, sdl_hide_pointer);
  install_hook(p.PF_CLIENT_ORIGIN, sdl_client_origin);
  install_hook(p.PF_DELAY, sdl_delay);
  install_hook(p.PF_OPEN_HELP, sdl_open_help);
  install_hook(p.PF_FIND_FIRST, dirs_find_first);
  install_hook(p.PF_FIND_NEXT, dirs_find_next);
  install_hook(p.current_dir, dirs_current_dir);
  install_hook(p.change_dir, dirs_change_dir);
  install_hook(p.PF_WIDTH, client_w);
  install_hook(p.PF_HEIGHT, client_h);
  install_hook(p.PF_RASTER_INIT, sdl_raster_init);
  install_hook(p.PF_DRAW_MODE, sdl_draw_mode);
  install_hook(p.PF_PRESENT, present);
  raster_reset();
  return true;
}

void sdl_backend_shutdown() {
  if (S.key_log) std::fclose(S.key_log);
  S.key_log = nullptr;
  if (S.texture) SDL_DestroyTexture(S.texture);
  if (S.renderer) SDL_DestroyRenderer(S.renderer);
  if (S.window) SDL_DestroyWindow(S.window);
  S = SdlWindow{};
  SDL_Quit();
}

}  // namespace platform

extern "C" bool rama_window_install(int w, int h, std::string* error) {
  return platform::sdl_backend_install(w, h, *error);
}
extern "C" void rama_window_shutdown() { platform::sdl_backend_shutdown(); }
#endif
