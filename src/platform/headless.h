#pragma once
// The headless backend: the raster in memory, no window, keys from a key
// script, PNG snapshots of the colour buffer. The same script always gives
// the same pixels. Used by `rama --headless` and by the tests, which drive
// the whole program in-process:
//
//   reset_all();
//   headless_install(1024, 768);
//   headless_throw_at_end();               // end of script -> KeysExhausted
//   ASSERT_TRUE(headless_load_script("1{Enter}{Esc}", error));
//   try { ...dialogue... } catch (const KeysExhausted&) {}
//   EXPECT_EQ(headless_pixel(10, 10), 0xFFFFFFu & ...);
//
// Keys are offered only when the program reads one: PF_KEY_WAITING stays
// false unless keys were typed ahead ({Ahead}) or pushed with headless_type.
#include "platform/layer.h"
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "platform/key_queue.h"
#include "platform/key_script.h"
#include "platform/platform.h"

namespace platform {

// Thrown by the hooks headless_throw_at_end installs.
struct KeysExhausted : std::exception {
  const char* what() const noexcept override { return "the key script is used up"; }
};
struct ProgramClosed : std::exception {
  const char* what() const noexcept override { return "the program closed its window"; }
};

// The recording printer: a test gives it a resolution and printable area
// (no printer until then) and reads back every page drawn on it.
struct HeadlessPen {
  int x = 0, y = 0, flag = 0;  // as PRN_PEN received them
};
struct HeadlessPage {
  std::string document;
  int width_px = 0, height_px = 0;  // the drawing rectangle of PRN_BEGIN_PAGE
  std::vector<HeadlessPen> pen;     // every pen call of the page, in order
  bool ended = false;
};
struct HeadlessPrinter {
  PrinterInfo info;        // what PRN_OPEN reports
  std::string refuse;      // not empty: beginning and ending a page fail with this reason
  std::vector<HeadlessPage> pages;
  bool page_open = false;
};

struct HeadlessState {
  int w = 1024, h = 768;            // client area
  KeyQueue queue;                   // keys typed ahead
  std::vector<ScriptItem> script;   // keys still to come
  size_t pos = 0;
  int mouse_x = 0, mouse_y = 0, buttons = 0;
  std::string final_snapshot;       // --snapshot: written at the end
  bool finished = false;            // the final snapshot has been written
  bool snapshot_failed = false;     // a snapshot could not be written
  std::FILE* transcript = nullptr;  // --transcript
  std::string last_help;            // last path PF_OPEN_HELP was asked to open
  bool help_viewer = true;          // false: PF_OPEN_HELP finds no viewer
  long keys_read = 0;               // codes handed to the program
  std::string base_dir;             // relative snapshot names are taken from here
  HeadlessPrinter printer;
};
extern HeadlessState g_headless;

// Default of the end hooks: ends the process (after the final snapshot).
void headless_exit_at_end();

// Hook: text of the screen for the transcript, called before each key read
// while a transcript file is open (default: no text; the dialogue installs
// its panel texts). The text is followed by a line "----".
extern Hook<void(std::string& out), hook_nothing<std::string&>> g_headless_transcript;
// Hook: the script is used up and the program asks for another key. Default
// headless_exit_at_end. When it returns, the key read gives Esc.
extern Hook<void(), headless_exit_at_end> g_headless_keys_exhausted;
// Hook: the program closed its window (PF_CLOSE). Default headless_exit_at_end.
extern Hook<void(), headless_exit_at_end> g_headless_closed;

// Fills g_platform with the headless backend and a w x h raster (cleared, viewport =
// whole area); empties the script and the queue; the end hooks get their
// defaults. The transcript hook is left as it is.
void headless_install(int w, int h);
// Parses a key script and appends its keys; nothing is queued on an error.
bool headless_load_script(std::string_view script_utf8, std::string& error);
// A script larger than key_script_max bytes is refused.
constexpr size_t key_script_max = size_t(16) << 20;
bool headless_load_script_file(const std::string& path, std::string& error);
// Pushes codes into the queue at once (keys typed ahead).
void headless_type(std::initializer_list<int> codes);
// Writes the colour buffer as a PNG; false (with a message on stderr) on failure.
bool headless_snapshot(const std::string& png_path);
// Screen pixel as 0x00RRGGBB (0 outside the stored area).
uint32_t headless_pixel(int x, int y);

void headless_set_final_snapshot(const std::string& png_path);
bool headless_open_transcript(const std::string& path, std::string& error);
// Writes the final snapshot (once) and closes the transcript. False when a
// snapshot of the run could not be written.
bool headless_finish();

// The end hooks: finish and exit the process (status 0, 1 when a snapshot
// failed), or throw KeysExhausted / ProgramClosed.
void headless_exit_at_end();
void headless_throw_at_end();

void headless_reset();

}  // namespace platform
