/*
 * Feeds scripted keys to the program under test and records the panel texts at each key read.
 * headless_start puts recording_read_key in front of the backend's own reader, so it must run
 * before keys are read. Running out of keys and closing become exceptions, which unwind the
 * program to run_until_keys_end or headless_main. The record, the saved reader and the count of
 * expected ends share one static state.
 */
#include "support/headless_fixture.h"

#include "app/common/app_hooks.h"
#include "app/shell/reset.h"
#include "app/shell/startup.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "ui/dialog.h"

using namespace platform;
using namespace ui;
using namespace app;

namespace {

struct FixtureState {
  HeadlessRun run;
  int (*backend_read_key)() = nullptr;  // the headless backend's key reader
  // A count rather than a flag, so that nested KeysEndExpected scopes can each add one and take it
  // back.
  int end_expected = 0;                 // > 0: running out of keys is no failure
};

FixtureState& state() {
  static FixtureState s;
  return s;
}

// Records the panel texts, then reads the key from the backend.
int recording_read_key() {
  std::string s;
  panel_transcript(s);
  // Stored before the read, so the current screen is already in the record when keys_exhausted
  // quotes last_seen().
  state().run.screens.push_back(std::move(s));
  return state().backend_read_key();
}

void keys_exhausted() {
  FixtureState& st = state();
  st.run.exhausted = true;
  if (st.end_expected == 0)
    ADD_FAILURE() << "the program asked for another key after the last of the test's keys ("
                  << g_headless.keys_read << " read); give it the keys it needs, or say that the end "
                  << "is expected (run_until_keys_end, expect_keys_end). It was showing:\n"
                  << last_seen();
  // Thrown whether or not the end was expected, because ADD_FAILURE only records the failure and
  // lets execution go on.
  throw KeysExhausted();
}

void program_closed() { throw ProgramClosed(); }

void push_code(int code) {
  ScriptItem it;
  it.codes[0] = code;
  it.ncodes = 1;
  g_headless.script.push_back(it);
}

}  // namespace

const std::string& HeadlessRun::at(size_t i) const {
  // Static, so the reference returned for an index past the end stays valid.
  static const std::string none;
  return i < screens.size() ? screens[i] : none;
}

bool HeadlessRun::any_screen_has(const std::string& text) const {
  for (const auto& s : screens)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

void headless_start(int w, int h) {
  reset_all();
  headless_install(w, h);
  install_hook(g_headless_keys_exhausted, keys_exhausted);
  install_hook(g_headless_closed, program_closed);
  FixtureState& st = state();
  st.run = HeadlessRun{};
  st.end_expected = 0;
  // Must be taken after headless_install and before the next line replaces the hook; otherwise
  // recording_read_key would call itself.
  st.backend_read_key = g_platform.PF_READ_KEY.proc();
  install_hook(g_platform.PF_READ_KEY, recording_read_key);
}

void add_script(std::string_view script) {
  std::string error;
  EXPECT_TRUE(headless_load_script(script, error)) << error;
}

void add_text(std::string_view utf8) {
  // ASCII bytes are codes as they are; the other characters go through the
  // key script's table (a run of them holds no "{" and no line end).
  size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      push_code(static_cast<unsigned char>(utf8[i++]));
      continue;
    }
    // For "AЖ", "A" is pushed as code 65, then the two bytes of "Ж" go to add_script as one piece.
    size_t j = i;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) ++j;
    add_script(utf8.substr(i, j - i));
    i = j;
  }
}

void add_codes(std::initializer_list<int> codes) {
  for (int c : codes) push_code(c);
}

void add_codes(const std::vector<int>& codes) {
  for (int c : codes) push_code(c);
}

void clear_keys() {
  g_headless.script.clear();
  // The position indexes the script, so it goes back to 0 with it; otherwise keys added later
  // would be skipped.
  g_headless.pos = 0;
  keyq_clear(g_headless.queue);
}

size_t keys_left() {
  size_t n = static_cast<size_t>(g_headless.queue.count);
  for (size_t k = g_headless.pos; k < g_headless.script.size(); ++k)
    if (g_headless.script[k].kind == ScriptItem::Kind::Key) n += static_cast<size_t>(g_headless.script[k].ncodes);
  return n;
}

void set_mouse(int x, int y) {
  g_headless.mouse_x = x;
  g_headless.mouse_y = y;
  g_headless.buttons = 0;
}

// Large enough that scopes adding and removing one leave it above zero; headless_start sets it
// back to 0.
void expect_keys_end() { state().end_expected = 1 << 20; }

KeysEndExpected::KeysEndExpected() { ++state().end_expected; }
KeysEndExpected::~KeysEndExpected() { --state().end_expected; }

void headless_prepare(std::string_view script, int w, int h) {
  headless_start(w, h);
  add_script(script);
  install_hook(g_app_hooks.matrix_reserve, [](int) { return 6106LL * 16380 - 1; });  // 6106 pages
}

HeadlessRun headless_main(const char* file) {
  try {
    if (run_until_keys_end([&] { app_main(file); })) state().run.ended = true;
  } catch (const ProgramClosed&) {
    // Closing counts as ending. When the keys run out instead, run_until_keys_end returns false
    // and ended stays false.
    state().run.ended = true;
  }
  return state().run;
}

HeadlessRun& headless_run() { return state().run; }

std::string seen() {
  std::string s;
  for (const auto& screen : state().run.screens) s += screen;
  return s;
}

std::string last_seen() {
  const auto& screens = state().run.screens;
  if (screens.empty()) return {};
  const std::string& s = screens.back();
  // Drops the five characters of "----\n"; a shorter text is returned whole.
  return s.size() >= 5 ? s.substr(0, s.size() - 5) : s;
}

void HeadlessTest::TearDown() { reset_all(); }
