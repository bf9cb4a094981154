#pragma once
// The one way tests feed keys: the headless backend (raster in memory, keys
// from a key script) with a recorder of the Menu panel's texts. Every case
// starts from headless_start: all subsystems reset, a w x h raster, no keys.
//
//   headless_start();                     // or derive the fixture from HeadlessTest
//   add_script("12{Enter}Ж{Esc}");         // key script, as `rama --headless --keys`
//   add_text("PORT\r");                    // characters, control characters as they are
//   add_codes({0, 0x4B, 13});              // raw codes, each read on its own
//   MENU_SHOW(2, key);
//   EXPECT_EQ(keys_left(), 0u);
//   EXPECT_EQ(last_seen(), "...");
//
// When the program asks for a key after the last one, the read throws
// KeysExhausted, and the test fails unless it said that the end is expected:
// inside run_until_keys_end(...) (and headless_main, which runs the whole
// program until it ends or waits for a key after the last one), or after
// expect_keys_end(). The failure names how many keys were read and the panel
// texts the program was showing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"

using namespace platform;

// What a run showed and how it ended.
struct HeadlessRun {
  std::vector<std::string> screens;  // panel texts (UTF-8) at each key read, each ending "----\n"
  bool ended = false;                // headless_main: the program ended by itself
  bool exhausted = false;            // the program asked for a key after the last one

  // Texts of screen i (the one on which key i was read); "" past the end.
  const std::string& at(size_t i) const;
  bool any_screen_has(const std::string& text) const;
};

// Resets everything (reset_all), installs the headless backend with a w x h
// raster, and empties the keys and the record. The screen layout stays as
// reset_all left it; layout_update() fits it to the raster, as the program
// does when it starts.
void headless_start(int w = 800, int h = 600);

// Appends keys. add_script takes the key-script language ({Enter}, {Click X
// Y}, {Snap NAME}, ...; a malformed script fails the test); add_text types
// every UTF-8 character as one key (Cyrillic letters as the keyboard types
// them, ASCII control characters such as "\r" or "\b" as they are);
// add_codes reads every code as a key of its own.
void add_script(std::string_view script);
void add_text(std::string_view utf8);
void add_codes(std::initializer_list<int> codes);
void add_codes(const std::vector<int>& codes);
// Drops the keys not read yet.
void clear_keys();
// Codes not read yet.
size_t keys_left();
// Puts the mouse pointer at window pixel (x, y), no button pressed.
void set_mouse(int x, int y);

// Running out of keys is expected for the rest of this test.
void expect_keys_end();
// Runs f, in which running out of keys is expected: true when f returned,
// false when the keys ran out inside it.
template <class F>
bool run_until_keys_end(F&& f);
// The whole program: headless_prepare starts as headless_start does, loads
// the key script, and makes the matrix store report the complete reservation
// for 10000 equations without taking the memory (a test may install its own
// procedures before headless_main). headless_main runs the program (app_main
// with the file name or nullptr) until it ends or asks for a key after the
// last one, and leaves its state for the test to read.
void headless_prepare(std::string_view script, int w = 800, int h = 600);
HeadlessRun headless_main(const char* file);

// The record of the run since headless_start.
HeadlessRun& headless_run();
// All panel texts recorded so far, one after another, and the texts at the
// last key read (without the "----" line).
std::string seen();
std::string last_seen();

// Fixture: every case starts with headless_start() (800 x 600) and leaves
// everything reset.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { headless_start(); }
  void TearDown() override;
};

// ---- implementation of the template

struct KeysEndExpected {  // while alive, running out of keys is no failure
  KeysEndExpected();
  ~KeysEndExpected();
};

template <class F>
bool run_until_keys_end(F&& f) {
  KeysEndExpected expected;
  try {
    f();
    return true;
  } catch (const KeysExhausted&) {
    return false;
  }
}
