#include "platform/headless.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/key_codes.h"
#include "platform/dir_search.h"
#include "platform/png_file.h"
#include "platform/platform.h"
#include "platform/raster.h"

HeadlessState HEADLESS;
Hook<void(std::string& out), hook_nothing<std::string&>> HEADLESS_TRANSCRIPT;
Hook<void(), HEADLESS_EXIT_AT_END> HEADLESS_KEYS_EXHAUSTED;
Hook<void(), HEADLESS_EXIT_AT_END> HEADLESS_CLOSED;

namespace {

void exit_at_end() {
  const bool ok = HEADLESS_FINISH();
  std::exit(ok ? 0 : 1);
}
[[noreturn]] void throw_exhausted() { throw KeysExhausted(); }
[[noreturn]] void throw_closed() { throw ProgramClosed(); }

// Snapshot names are taken from the folder the run started in, even when the
// program has changed its working folder since.
std::string in_base_dir(const std::string& name) {
  const std::filesystem::path p(name);
  if (p.is_absolute() || HEADLESS.base_dir.empty()) return name;
  return (std::filesystem::path(HEADLESS.base_dir) / p).string();
}

void push_key(const ScriptItem& it) {
  HeadlessState& H = HEADLESS;
  switch (it.mouse) {
    case ScriptItem::Mouse::Left: H.buttons = 1; break;
    case ScriptItem::Mouse::Right: H.buttons = 2; break;
    case ScriptItem::Mouse::Middle: H.buttons = 0; break;
    case ScriptItem::Mouse::None: break;
  }
  if (it.mouse != ScriptItem::Mouse::None) {
    H.mouse_x = it.x;
    H.mouse_y = it.y;
  }
  for (int k = 0; k < it.ncodes; ++k) KEYQ_PUSH(H.queue, it.codes[k]);
}

// Keys marked {Ahead} at the current position go into the queue at once.
void feed_ahead() {
  HeadlessState& H = HEADLESS;
  while (H.pos + 1 < H.script.size() && H.script[H.pos].kind == ScriptItem::Kind::Ahead) {
    push_key(H.script[H.pos + 1]);
    H.pos += 2;
  }
}

// The program waits for a key and none is queued: carry out the directives
// up to the next key of the script and offer that key. False when the
// script is used up.
bool offer_next_key() {
  HeadlessState& H = HEADLESS;
  while (H.pos < H.script.size()) {
    const ScriptItem& it = H.script[H.pos++];
    switch (it.kind) {
      case ScriptItem::Kind::Snap:
        HEADLESS_SNAPSHOT(in_base_dir(it.name + ".png"));
        break;
      case ScriptItem::Kind::Move:
        H.mouse_x = it.x;
        H.mouse_y = it.y;
        H.buttons = 0;
        break;
      case ScriptItem::Kind::Ahead:
        break;  // the key after it is offered now anyway
      case ScriptItem::Kind::Key:
        push_key(it);
        feed_ahead();
        return true;
    }
  }
  return false;
}

void write_transcript() {
  HeadlessState& H = HEADLESS;
  if (!H.transcript) return;
  std::string text;
  HEADLESS_TRANSCRIPT(text);
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "----\n";
  std::fwrite(text.data(), 1, text.size(), H.transcript);
  std::fflush(H.transcript);
}

int hl_read_key() {
  HeadlessState& H = HEADLESS;
  write_transcript();
  if (KEYQ_EMPTY(H.queue) && !offer_next_key()) {
    HEADLESS_KEYS_EXHAUSTED();
    if (KEYQ_EMPTY(H.queue)) return Key::esc;
  }
  ++H.keys_read;
  return KEYQ_POP(H.queue);
}

bool hl_key_waiting() { return !KEYQ_EMPTY(HEADLESS.queue); }

void hl_mouse(int& x, int& y, int& b) {
  x = HEADLESS.mouse_x;
  y = HEADLESS.mouse_y;
  b = HEADLESS.buttons;
}
void hl_set_mouse(int x, int y) {
  HEADLESS.mouse_x = x;
  HEADLESS.mouse_y = y;
}
void hl_nop() {}
void hl_nop_i(int) {}
void hl_origin(int, int, int& x, int& y) { x = y = 0; }
void hl_help(const char* name) { HEADLESS.last_help = PF_PROGRAM_FILE(name); }
int hl_width() { return HEADLESS.w; }
int hl_height() { return HEADLESS.h; }
void hl_raster_init() { RASTER_INIT_SIZE(HEADLESS.w, HEADLESS.h); }
void hl_present() { RASTER.dirty = false; }
void hl_close() { HEADLESS_CLOSED(); }

}  // namespace

void HEADLESS_RESET() {
  if (HEADLESS.transcript) std::fclose(HEADLESS.transcript);
  HEADLESS = HeadlessState{};
  install_hook(HEADLESS_KEYS_EXHAUSTED, nullptr);
  install_hook(HEADLESS_CLOSED, nullptr);
}

void HEADLESS_INSTALL(int w, int h) {
  HEADLESS_RESET();
  HEADLESS.w = w < 1 ? 1 : w;
  HEADLESS.h = h < 1 ? 1 : h;
  std::error_code ec;
  HEADLESS.base_dir = std::filesystem::current_path(ec).string();
  PF_RESET_DEFAULTS();
  PlatformOps& p = PF;
  RASTER_FILL_OPS(p);
  install_hook(p.PF_OPEN, hl_nop);
  install_hook(p.PF_CLOSE, hl_close);
  install_hook(p.PF_READ_KEY, hl_read_key);
  install_hook(p.PF_KEY_WAITING, hl_key_waiting);
  install_hook(p.PF_MOUSE, hl_mouse);
  install_hook(p.PF_MOUSE_SCREEN, hl_mouse);
  install_hook(p.PF_SET_MOUSE, hl_set_mouse);
  install_hook(p.PF_SHOW_POINTER, hl_nop);
  install_hook(p.PF_HIDE_POINTER, hl_nop);
  install_hook(p.PF_CLIENT_ORIGIN, hl_origin);
  install_hook(p.PF_DELAY, hl_nop_i);
  install_hook(p.PF_OPEN_HELP, hl_help);
  install_hook(p.PF_FIND_FIRST, DIRS_FIND_FIRST);
  install_hook(p.PF_FIND_NEXT, DIRS_FIND_NEXT);
  install_hook(p.PF_WIDTH, hl_width);
  install_hook(p.PF_HEIGHT, hl_height);
  install_hook(p.PF_RASTER_INIT, hl_raster_init);
  install_hook(p.PF_DRAW_MODE, hl_nop_i);
  install_hook(p.PF_PRESENT, hl_present);
  RASTER_RESET();
  RASTER_INIT_SIZE(HEADLESS.w, HEADLESS.h);
  RASTER_VIEWPORT(0, 0, HEADLESS.w - 1, HEADLESS.h - 1);
}

bool HEADLESS_LOAD_SCRIPT(std::string_view script_utf8, std::string& error) {
  std::vector<ScriptItem> items;
  if (!KEY_SCRIPT_PARSE(script_utf8, items, error)) return false;
  HeadlessState& H = HEADLESS;
  const bool at_rest = H.pos == H.script.size();
  H.script.insert(H.script.end(), items.begin(), items.end());
  if (at_rest) feed_ahead();  // a script that starts with {Ahead} types at once
  return true;
}

bool HEADLESS_LOAD_SCRIPT_FILE(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the key script";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!HEADLESS_LOAD_SCRIPT(ss.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void HEADLESS_TYPE(std::initializer_list<int> codes) {
  for (int c : codes) KEYQ_PUSH(HEADLESS.queue, c);
}

bool HEADLESS_SNAPSHOT(const std::string& png_path) {
  std::string error;
  if (RASTER_WRITE_PNG(png_path, error)) return true;
  std::fprintf(stderr, "rama: snapshot not written: %s\n", error.c_str());
  HEADLESS.snapshot_failed = true;
  return false;
}

uint32_t HEADLESS_PIXEL(int x, int y) { return RASTER_AT(x, y); }

void HEADLESS_SET_FINAL_SNAPSHOT(const std::string& png_path) {
  HEADLESS.final_snapshot = png_path.empty() ? png_path : in_base_dir(png_path);
}

bool HEADLESS_OPEN_TRANSCRIPT(const std::string& path, std::string& error) {
  if (HEADLESS.transcript) std::fclose(HEADLESS.transcript);
  HEADLESS.transcript = std::fopen(path.c_str(), "wb");
  if (!HEADLESS.transcript) {
    error = path + ": cannot create the transcript";
    return false;
  }
  return true;
}

bool HEADLESS_FINISH() {
  HeadlessState& H = HEADLESS;
  if (!H.finished) {
    H.finished = true;
    if (!H.final_snapshot.empty()) HEADLESS_SNAPSHOT(H.final_snapshot);
  }
  if (H.transcript) {
    std::fclose(H.transcript);
    H.transcript = nullptr;
  }
  return !H.snapshot_failed;
}

void HEADLESS_EXIT_AT_END() { exit_at_end(); }

void HEADLESS_THROW_AT_END() {
  install_hook(HEADLESS_KEYS_EXHAUSTED, throw_exhausted);
  install_hook(HEADLESS_CLOSED, throw_closed);
}
