/*
 * Runs the program without a window by filling the platform table with functions that work on one
 * shared state, g_headless. The program's key reads drive the run: hl_read_key writes the
 * transcript and takes a queued code, or else walks the script through offer_next_key, carrying
 * out snapshots, moves and resizes on the way to the next key. When the script is used up or the
 * window is closed, a hook exits or throws. headless_install must come before scripts, transcripts
 * and the final snapshot are set, because it clears the state.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/file_io.h"
#include "base/key_codes.h"
#include "platform/dir_search.h"
#include "platform/png_file.h"
#include "platform/platform.h"
#include "platform/raster.h"

namespace platform {

HeadlessState g_headless;
Hook<void(std::string& out), hook_nothing<std::string&>> g_headless_transcript;
Hook<void(), headless_exit_at_end> g_headless_keys_exhausted;
Hook<void(), headless_exit_at_end> g_headless_closed;

namespace {

void exit_at_end() {
  const bool ok = headless_finish();
  std::exit(ok ? 0 : 1);
}
[[noreturn]] void throw_exhausted() { throw KeysExhausted(); }
[[noreturn]] void throw_closed() { throw ProgramClosed(); }

// Snapshot names are taken from the folder the run started in, even when the
// program has changed its working folder since.
std::string in_base_dir(const std::string& name) {
  const std::filesystem::path p(name);
  if (p.is_absolute() || g_headless.base_dir.empty()) return name;
  return (std::filesystem::path(g_headless.base_dir) / p).string();
}

// The mouse state is set before the codes are queued, so it is in place when the program reads the
// key. Keys without a click leave position and buttons alone.
void push_key(const ScriptItem& it) {
  HeadlessState& H = g_headless;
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
  for (int k = 0; k < it.ncodes; ++k) keyq_push(H.queue, it.codes[k]);
}

// Keys marked {Ahead} at the current position go into the queue at once.
void feed_ahead() {
  HeadlessState& H = g_headless;
  // The item behind {Ahead} is taken as a key without a test, because the parser accepts nothing
  // else there. After "a" in "a{Ahead}b{Ahead}c" both b and c are queued, and PF_KEY_WAITING then
  // reports true.
  while (H.pos + 1 < H.script.size() && H.script[H.pos].kind == ScriptItem::Kind::Ahead) {
    push_key(H.script[H.pos + 1]);
    H.pos += 2;
  }
}

// The program waits for a key and none is queued: carry out the directives
// up to the next key of the script and offer that key. False when the
// script is used up.
bool offer_next_key() {
  HeadlessState& H = g_headless;
  while (H.pos < H.script.size()) {
    // The position moves on before the item is carried out, so no directive is done twice.
    const ScriptItem& it = H.script[H.pos++];
    switch (it.kind) {
      case ScriptItem::Kind::Snap:
        headless_snapshot(in_base_dir(it.name + ".png"));
        break;
      case ScriptItem::Kind::Move:
        H.mouse_x = it.x;
        H.mouse_y = it.y;
        H.buttons = 0;
        break;
      case ScriptItem::Kind::Ahead:
        break;  // the key after it is offered now anyway
      case ScriptItem::Kind::Resize:
        // The client area changes size while the program waits: the raster
        // keeps its size until the program lays the window out again.
        // A window larger than the raster can be is made as large as it can
        // be (drawing 65535 x 65535 pixels would take half a minute).
        H.w = std::min(it.x, raster_side_max);
        H.h = std::min(it.y, raster_side_max);
        if (H.w != it.x || H.h != it.y)
          std::fprintf(stderr, "rama: {Resize %d %d}: a window is at most %d x %d pixels, it is made %d x %d\n", it.x,
                       it.y, raster_side_max, raster_side_max, H.w, H.h);
        g_size_changed();
        break;
      case ScriptItem::Kind::Key:
        push_key(it);
        feed_ahead();
        return true;
    }
  }
  return false;
}

// Called for every code read, so an extended key, read as 0 and then its code, writes two blocks.
// The flush keeps the file complete up to the current read if the process dies later.
void write_transcript() {
  HeadlessState& H = g_headless;
  if (!H.transcript) return;
  std::string text;
  g_headless_transcript(text);
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "----\n";
  std::fwrite(text.data(), 1, text.size(), H.transcript);
  std::fflush(H.transcript);
}

// The transcript is written first, so it shows the screen before the script's next directives and
// key take effect.
int hl_read_key() {
  HeadlessState& H = g_headless;
  write_transcript();
  if (keyq_empty(H.queue) && !offer_next_key()) {
    // The hook may exit, throw or return. If it returned after queuing keys, they are used;
    // otherwise Esc is given and not counted in keys_read.
    g_headless_keys_exhausted();
    if (keyq_empty(H.queue)) return Key::esc;
  }
  ++H.keys_read;
  return keyq_pop(H.queue);
}

bool hl_key_waiting() { return !keyq_empty(g_headless.queue); }

void hl_mouse(int& x, int& y, int& b) {
  x = g_headless.mouse_x;
  y = g_headless.mouse_y;
  b = g_headless.buttons;
}
void hl_set_mouse(int x, int y) {
  g_headless.mouse_x = x;
  g_headless.mouse_y = y;
}
void hl_nop() {}
void hl_nop_i(int) {}
// With the origin at (0, 0) client and screen coordinates coincide, so hl_mouse can serve both
// PF_MOUSE and PF_MOUSE_SCREEN.
void hl_origin(int, int, int& x, int& y) { x = y = 0; }
std::string hl_help(const char* name) {
  g_headless.last_help = pf_program_file(name);
  return g_headless.help_viewer ? std::string() : g_headless.last_help;
}
int hl_width() { return g_headless.w; }
int hl_height() { return g_headless.h; }
void hl_raster_init() { raster_init_size(g_headless.w, g_headless.h); }
void hl_present() { g_raster.dirty = false; }
void hl_close() { g_headless_closed(); }

void hl_prn_open(PrinterInfo& info) { info = g_headless.printer.info; }

bool hl_prn_begin_page(const char* document, int width_px, int height_px, std::string& reason) {
  HeadlessPrinter& P = g_headless.printer;
  // A resolution of zero or less counts as no printer. Either refusal comes before a page is
  // added, so a refused page leaves no trace in the list.
  if (P.info.dpi_x <= 0 || P.info.dpi_y <= 0) {
    reason = "no printer";
    return false;
  }
  if (!P.refuse.empty()) {
    reason = P.refuse;
    return false;
  }
  HeadlessPage page;
  page.document = document;
  page.width_px = width_px;
  page.height_px = height_px;
  P.pages.push_back(std::move(page));
  P.page_open = true;
  return true;
}

void hl_prn_pen(int x, int y, int flag) {
  HeadlessPrinter& P = g_headless.printer;
  if (P.page_open) P.pages.back().pen.push_back({x, y, flag});
}

bool hl_prn_end_page(std::string& reason) {
  HeadlessPrinter& P = g_headless.printer;
  if (!P.page_open) {
    reason = "no page begun";
    return false;
  }
  // The page is closed and marked as ended even when refuse then makes the call fail, so later pen
  // calls are not added to it.
  P.page_open = false;
  P.pages.back().ended = true;
  if (!P.refuse.empty()) {
    reason = P.refuse;
    return false;
  }
  return true;
}

}  // namespace

void headless_reset() {
  // The stream must be closed before the state is overwritten, or its only pointer would be lost.
  if (g_headless.transcript) std::fclose(g_headless.transcript);
  g_headless = HeadlessState{};
  install_hook(g_headless_keys_exhausted, nullptr);
  install_hook(g_headless_closed, nullptr);
}

void headless_install(int w, int h) {
  headless_reset();
  g_headless.w = w < 1 ? 1 : w;
  g_headless.h = h < 1 ? 1 : h;
  std::error_code ec;
  // If the folder cannot be determined, base_dir stays empty and in_base_dir returns names
  // unchanged.
  g_headless.base_dir = std::filesystem::current_path(ec).string();
  pf_reset_defaults();
  PlatformOps& p = g_platform;
  // Filled before the hooks below, so that an entry set by both ends up with the headless
  // function.
  raster_fill_ops(p);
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
  install_hook(p.PF_FIND_FIRST, dirs_find_first);
  install_hook(p.PF_FIND_NEXT, dirs_find_next);
  install_hook(p.current_dir, dirs_current_dir);
  install_hook(p.change_dir, dirs_change_dir);
  install_hook(p.PF_WIDTH, hl_width);
  install_hook(p.PF_HEIGHT, hl_height);
  install_hook(p.PF_RASTER_INIT, hl_raster_init);
  install_hook(p.PF_DRAW_MODE, hl_nop_i);
  install_hook(p.PF_PRESENT, hl_present);
  install_hook(p.PRN_OPEN, hl_prn_open);
  install_hook(p.PRN_BEGIN_PAGE, hl_prn_begin_page);
  install_hook(p.PRN_PEN, hl_prn_pen);
  install_hook(p.PRN_END_PAGE, hl_prn_end_page);
  raster_reset();
  raster_init_size(g_headless.w, g_headless.h);
  raster_viewport(0, 0, g_headless.w - 1, g_headless.h - 1);
}

bool headless_load_script(std::string_view script_utf8, std::string& error) {
  std::vector<ScriptItem> items;
  if (!key_script_parse(script_utf8, items, error)) return false;
  HeadlessState& H = g_headless;
  // Taken before the append: if earlier items are still waiting, a leading {Ahead} must not
  // overtake them. With "1" unread, "{Ahead}2" queues 2 only once 1 has been offered.
  const bool at_rest = H.pos == H.script.size();
  H.script.insert(H.script.end(), items.begin(), items.end());
  if (at_rest) feed_ahead();  // a script that starts with {Ahead} types at once
  return true;
}

bool headless_load_script_file(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the key script";
    return false;
  }
  // Read in pieces up to a bound, so that an endless source (/dev/zero, a
  // pipe that never ends) or a huge file is refused instead of filling memory.
  std::string text;
  char chunk[65536];
  while (in) {
    in.read(chunk, sizeof chunk);
    // The last piece is usually short and sets the fail state, so gcount tells how much arrived,
    // and the bytes are kept before the loop ends. The bound is tested per piece, so at most 16 MB
    // plus 64 KB is held.
    text.append(chunk, size_t(in.gcount()));
    if (text.size() > key_script_max) {
      error = path + ": the key script is larger than " + std::to_string(key_script_max >> 20) + " MB";
      return false;
    }
  }
  if (in.bad()) {
    error = path + ": cannot read the key script";
    return false;
  }
  if (!headless_load_script(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void headless_type(std::initializer_list<int> codes) {
  for (int c : codes) keyq_push(g_headless.queue, c);
}

bool headless_snapshot(const std::string& png_path) {
  std::string error;
  if (raster_write_png(png_path, error)) return true;
  std::fprintf(stderr, "rama: snapshot not written: %s\n", error.c_str());
  g_headless.snapshot_failed = true;
  return false;
}

uint32_t headless_pixel(int x, int y) { return raster_at(x, y); }

void headless_set_final_snapshot(const std::string& png_path) {
  g_headless.final_snapshot = png_path.empty() ? png_path : in_base_dir(png_path);
}

bool headless_open_transcript(const std::string& path, std::string& error) {
  if (g_headless.transcript) std::fclose(g_headless.transcript);
  Cp866 why;
  // On failure the transcript is left null, which turns it off; one opened earlier is already
  // closed by then.
  g_headless.transcript = file_create_stream(path, why);
  if (!g_headless.transcript) {
    error = path + ": cannot create the transcript: " + to_utf8(why);
    return false;
  }
  return true;
}

bool headless_finish() {
  HeadlessState& H = g_headless;
  // The flag makes repeated calls write the final snapshot once, while the result still reports
  // any snapshot failure since the last reset.
  if (!H.finished) {
    H.finished = true;
    if (!H.final_snapshot.empty()) headless_snapshot(H.final_snapshot);
  }
  if (H.transcript) {
    std::fclose(H.transcript);
    H.transcript = nullptr;
  }
  return !H.snapshot_failed;
}

void headless_exit_at_end() { exit_at_end(); }

void headless_throw_at_end() {
  // Call this after headless_install, whose reset puts the exiting hooks back.
  install_hook(g_headless_keys_exhausted, throw_exhausted);
  install_hook(g_headless_closed, throw_closed);
}

}  // namespace platform
