#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/reset.h"
#include "base/key_codes.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "support/snapshot.h"
#include "support/test_dir.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    RESET_ALL();
    HEADLESS_INSTALL(80, 60);
    HEADLESS_THROW_AT_END();
    dir_ = test_dir();
  }
  void TearDown() override {
    HEADLESS_RESET();
    install_hook(HEADLESS_TRANSCRIPT, nullptr);
  }
  void load(const std::string& script) {
    std::string error;
    ASSERT_TRUE(HEADLESS_LOAD_SCRIPT(script, error)) << error;
  }
  fs::path dir_;
};

TEST_F(Headless, KeysAreOfferedOnlyWhenRead) {
  load("ab{Left}");
  EXPECT_FALSE(PF.PF_KEY_WAITING());
  EXPECT_EQ(PF.PF_READ_KEY(), 'a');
  EXPECT_FALSE(PF.PF_KEY_WAITING());
  EXPECT_EQ(PF.PF_READ_KEY(), 'b');
  EXPECT_EQ(PF.PF_READ_KEY(), 0);
  EXPECT_TRUE(PF.PF_KEY_WAITING());  // the second code of the extended key
  EXPECT_EQ(PF.PF_READ_KEY(), ExtKey::left);
  EXPECT_THROW(PF.PF_READ_KEY(), KeysExhausted);
}

TEST_F(Headless, AheadKeysWaitAtOnce) {
  load("{Ahead}xa{Ahead}b{Ahead}{Right}c");
  EXPECT_TRUE(PF.PF_KEY_WAITING());  // typed before the program asked
  EXPECT_EQ(PF.PF_READ_KEY(), 'x');
  EXPECT_FALSE(PF.PF_KEY_WAITING());
  EXPECT_EQ(PF.PF_READ_KEY(), 'a');
  EXPECT_TRUE(PF.PF_KEY_WAITING());
  EXPECT_EQ(PF.PF_READ_KEY(), 'b');
  EXPECT_EQ(PF.PF_READ_KEY(), 0);
  EXPECT_EQ(PF.PF_READ_KEY(), ExtKey::right);
  EXPECT_FALSE(PF.PF_KEY_WAITING());
  EXPECT_EQ(PF.PF_READ_KEY(), 'c');
}

TEST_F(Headless, MouseStateFollowsTheScript) {
  load("{Click 10 20}{RClick 30 40}{Move 5 6}k{MClick 7 8}");
  int x, y, b;
  EXPECT_EQ(PF.PF_READ_KEY(), ' ');
  PF.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(PF.PF_READ_KEY(), Key::enter);
  PF.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(PF.PF_READ_KEY(), 'k');
  PF.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(PF.PF_READ_KEY(), 'B');
  PF.PF_SET_MOUSE(1, 2);
  PF.PF_MOUSE_SCREEN(x, y, b);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
}

TEST_F(Headless, SnapWritesWhenTheProgramNextWaits) {
  const std::string base = (dir_ / "pic").string();
  load("a{Snap " + base + "}b");
  EXPECT_EQ(PF.PF_READ_KEY(), 'a');
  PF.PF_SET_COLOR(12);
  PF.PF_PIXEL3(3, 4, 0);
  EXPECT_FALSE(fs::exists(base + ".png"));
  EXPECT_EQ(PF.PF_READ_KEY(), 'b');
  int w, h;
  std::vector<uint32_t> px;
  std::string error;
  ASSERT_TRUE(PNG_READ(base + ".png", w, h, px, error)) << error;
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);
  EXPECT_EQ(px[4 * 80 + 3], 0xFF0000u);
  EXPECT_EQ(px[0], 0u);
}

TEST_F(Headless, TranscriptBeforeEveryKeyRead) {
  install_hook(HEADLESS_TRANSCRIPT, [](std::string& out) { out = "screen " + std::to_string(HEADLESS.keys_read); });
  std::string error;
  const std::string path = (dir_ / "t.txt").string();
  ASSERT_TRUE(HEADLESS_OPEN_TRANSCRIPT(path, error)) << error;
  load("{Ahead}ab");
  PF.PF_READ_KEY();
  PF.PF_READ_KEY();
  EXPECT_THROW(PF.PF_READ_KEY(), KeysExhausted);
  HEADLESS_FINISH();
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "screen 0\n----\nscreen 1\n----\nscreen 2\n----\n");
}

TEST_F(Headless, EndHooksAndAFailedSnapshot) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  install_hook(HEADLESS_KEYS_EXHAUSTED, [] { ++*counter; });
  EXPECT_EQ(PF.PF_READ_KEY(), Key::esc);  // a hook that returns: the read gives Esc
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(PF.PF_CLOSE(), ProgramClosed);
  HEADLESS_SET_FINAL_SNAPSHOT((dir_ / "no" / "such" / "dir.png").string());
  EXPECT_FALSE(HEADLESS_FINISH());
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(Headless, HelpPathIsInTheProgramFolder) {
  PF.PF_OPEN_HELP("RMT.HTM");
  EXPECT_EQ(fs::path(HEADLESS.last_help).filename(), "RMT.HTM");
  EXPECT_TRUE(fs::path(HEADLESS.last_help).is_absolute());
}

// A fixed scene through the platform table: every kind of primitive, both
// write modes, a background swap and the viewport. Its snapshot must match
// the reference picture pixel for pixel.
void draw_scene() {
  PF.PF_RASTER_INIT();
  PF.PF_SET_BACKGROUND(1);
  PF.PF_VIEWPORT(0, 0, 159, 99);
  PF.PF_CLEAR_VIEWPORT();
  for (int k = 0; k < 64; ++k) {  // the eight ramps as a band of spans
    for (int h = 0; h < 8; ++h) {
      PF.PF_SET_COLOR(16 + 64 * h + k);
      PF.PF_SPAN3(2 * k, 60 + 4 * h, 0, 2 * k + 1, 0);
      PF.PF_SPAN3(2 * k, 61 + 4 * h, 0, 2 * k + 1, 0);
    }
  }
  PF.PF_VIEWPORT(10, 5, 149, 55);
  PF.PF_SET_COLOR(12);
  for (int y = 0; y < 30; ++y) PF.PF_SPAN3(5, y, 10, 60, 40);
  PF.PF_SET_COLOR(9);
  for (int y = 10; y < 40; ++y) PF.PF_SPAN3(30, y, 50, 90, -20);
  PF.PF_SET_COLOR(15);
  PF.PF_MOVE_TO3(0, 0, 100);
  PF.PF_LINE_TO3(139, 50, 100);
  PF.PF_LINE_STYLE(2);
  PF.PF_SET_COLOR(14);
  PF.PF_MOVE_TO3(-20, 45, 100);
  PF.PF_LINE_TO3(200, 20, 100);
  PF.PF_LINE_STYLE(1);
  PF.PF_SET_COLOR(10);
  PF.PF_MOVE_TO3(100, -10, 100);
  PF.PF_LINE_TO3(120, 70, 100);
  PF.PF_LINE_STYLE(0);
  PF.PF_SET_COLOR(11);
  PF.PF_XOR_LINE(0, 25, 139, 25);
  PF.PF_SET_COLOR(13);
  PF.PF_FILL_RECT(120, 70, 150, 90);
  for (int i = 0; i < 16; ++i) PF.PF_PIXEL_RGB(125 + i, 80, 16 * i, 255 - 16 * i, 128);
  PF.PF_PRESENT();
}

TEST_F(Headless, SnapshotMatchesTheReferencePicture) {
  HEADLESS_INSTALL(160, 100);
  draw_scene();
  CHECK_SNAPSHOT("scene");
  // The snapshot file holds the raster as it is.
  const std::string out = (dir_ / "scene.png").string();
  ASSERT_TRUE(HEADLESS_SNAPSHOT(out));
  int w1, h1;
  std::vector<uint32_t> a;
  std::string error;
  ASSERT_TRUE(PNG_READ(out, w1, h1, a, error)) << error;
  EXPECT_EQ(w1, 160);
  EXPECT_EQ(h1, 100);
  EXPECT_EQ(a, RASTER_TOP_DOWN());
}

}  // namespace
