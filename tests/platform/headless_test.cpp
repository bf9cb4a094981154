/*
 * Drives the headless platform through the g_platform table, as a program would, and checks what
 * it reads and leaves behind. A loaded script supplies keys and mouse events, and each PF_READ_KEY
 * moves it forward, which is also when snapshots and transcript entries are written. The later
 * tests cover the end hooks, the recording printer and a drawn scene compared with a stored
 * picture. The fixture starts each test from a reset program with an 80 x 60 raster.
 */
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

using namespace base;
using namespace platform;
using namespace app;

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    headless_install(80, 60);
    // With this set, running out of keys and closing the program reach the test as the exceptions
    // KeysExhausted and ProgramClosed.
    headless_throw_at_end();
    dir_ = test_dir();
  }
  void TearDown() override {
    headless_reset();
    // The transcript hook is removed here so that the one installed by a test does not serve the
    // next.
    install_hook(g_headless_transcript, nullptr);
  }
  void load(const std::string& script) {
    std::string error;
    ASSERT_TRUE(headless_load_script(script, error)) << error;
  }
  fs::path dir_;
};

TEST_F(Headless, KeysAreOfferedOnlyWhenRead) {
  load("ab{Left}");
  // A scripted key does not count as waiting, so a program that polls between reads sees no input
  // until it really asks for a key.
  EXPECT_FALSE(g_platform.PF_KEY_WAITING());
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'a');
  EXPECT_FALSE(g_platform.PF_KEY_WAITING());
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'b');
  // An extended key takes two reads, 0 and then its code. Between them the code does count as
  // waiting, so a caller can tell that the 0 was only the first half.
  EXPECT_EQ(g_platform.PF_READ_KEY(), 0);
  EXPECT_TRUE(g_platform.PF_KEY_WAITING());  // the second code of the extended key
  EXPECT_EQ(g_platform.PF_READ_KEY(), ExtKey::left);
  EXPECT_THROW(g_platform.PF_READ_KEY(), KeysExhausted);
}

TEST_F(Headless, AheadKeysWaitAtOnce) {
  // {Ahead} marks just the key that follows it: x, b and {Right} are waiting before they are read,
  // while a and c are not.
  load("{Ahead}xa{Ahead}b{Ahead}{Right}c");
  EXPECT_TRUE(g_platform.PF_KEY_WAITING());  // typed before the program asked
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'x');
  EXPECT_FALSE(g_platform.PF_KEY_WAITING());
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'a');
  EXPECT_TRUE(g_platform.PF_KEY_WAITING());
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'b');
  EXPECT_EQ(g_platform.PF_READ_KEY(), 0);
  EXPECT_EQ(g_platform.PF_READ_KEY(), ExtKey::right);
  EXPECT_FALSE(g_platform.PF_KEY_WAITING());
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'c');
}

TEST_F(Headless, MouseStateFollowsTheScript) {
  load("{Click 10 20}{RClick 30 40}{Move 5 6}k{MClick 7 8}");
  int x, y, b;
  // A click arrives as a key, and the read that returns it also sets the position and button: left
  // gives a space and 1, right gives Enter and 2, middle gives 'B'.
  EXPECT_EQ(g_platform.PF_READ_KEY(), ' ');
  g_platform.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(g_platform.PF_READ_KEY(), Key::enter);
  g_platform.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(b, 2);
  // {Move} has no key of its own. It takes effect on the way to 'k' and leaves the button at 0.
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'k');
  g_platform.PF_MOUSE(x, y, b);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'B');
  g_platform.PF_SET_MOUSE(1, 2);
  g_platform.PF_MOUSE_SCREEN(x, y, b);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
}

TEST_F(Headless, SnapWritesWhenTheProgramNextWaits) {
  const std::string base = (dir_ / "pic").string();
  load("a{Snap " + base + "}b");
  // The {Snap} after 'a' is held back until the next read, so whatever the program draws in
  // response to 'a' is in the picture.
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'a');
  g_platform.PF_SET_COLOR(12);
  g_platform.PF_PIXEL3(3, 4, 0);
  EXPECT_FALSE(fs::exists(base + ".png"));
  EXPECT_EQ(g_platform.PF_READ_KEY(), 'b');
  int w, h;
  std::vector<uint32_t> px;
  std::string error;
  ASSERT_TRUE(png_read(base + ".png", w, h, px, error)) << error;
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);
  // The picture read back is top-down with 80 pixels to a row, so the pixel drawn at (3, 4) is
  // element 4 * 80 + 3 = 323.
  EXPECT_EQ(px[4 * 80 + 3], 0xFF0000u);
  EXPECT_EQ(px[0], 0u);
}

TEST_F(Headless, TranscriptBeforeEveryKeyRead) {
  // Putting keys_read into the text shows when each entry was made: 0 and 1 before the two keys,
  // and 2 before the read that finds the script empty.
  install_hook(g_headless_transcript, [](std::string& out) { out = "screen " + std::to_string(g_headless.keys_read); });
  std::string error;
  const std::string path = (dir_ / "t.txt").string();
  ASSERT_TRUE(headless_open_transcript(path, error)) << error;
  load("{Ahead}ab");
  g_platform.PF_READ_KEY();
  g_platform.PF_READ_KEY();
  EXPECT_THROW(g_platform.PF_READ_KEY(), KeysExhausted);
  headless_finish();
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "screen 0\n----\nscreen 1\n----\nscreen 2\n----\n");
}

TEST_F(Headless, EndHooksAndAFailedSnapshot) {
  int calls = 0;
  // The lambda captures nothing, so it reaches the local count through a static pointer, which is
  // set again on each run of the test.
  static int* counter = nullptr;
  counter = &calls;
  install_hook(g_headless_keys_exhausted, [] { ++*counter; });
  EXPECT_EQ(g_platform.PF_READ_KEY(), Key::esc);  // a hook that returns: the read gives Esc
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(g_platform.PF_CLOSE(), ProgramClosed);
  // The folders in this path do not exist. The failure must come back as the result of
  // headless_finish, and the folders must not be created on the way.
  headless_set_final_snapshot((dir_ / "no" / "such" / "dir.png").string());
  EXPECT_FALSE(headless_finish());
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(Headless, HelpPathIsInTheProgramFolder) {
  g_platform.PF_OPEN_HELP("RMT.HTM");
  EXPECT_EQ(fs::path(g_headless.last_help).filename(), "RMT.HTM");
  EXPECT_TRUE(fs::path(g_headless.last_help).is_absolute());
}

// The recording printer: no printer until a test gives it one; then every
// page keeps its document name, its rectangle and its pen calls in order,
// and a refusal comes back with its reason.
TEST_F(Headless, RecordingPrinterKeepsEveryPage) {
  PrinterInfo info;
  // A non-zero value beforehand proves that PRN_OPEN itself writes the 0 that stands for no
  // printer.
  info.dpi_x = 1;
  g_platform.PRN_OPEN(info);
  EXPECT_EQ(info.dpi_x, 0);
  std::string reason;
  EXPECT_FALSE(g_platform.PRN_BEGIN_PAGE("rama", 10, 10, reason));
  EXPECT_EQ(reason, "no printer");

  g_headless.printer.info = {"pdf", 600, 600, 4800, 6800, ""};
  g_platform.PRN_OPEN(info);
  EXPECT_EQ(info.name, "pdf");
  EXPECT_EQ(info.height_px, 6800);
  for (int sheet = 1; sheet <= 2; ++sheet) {
    ASSERT_TRUE(g_platform.PRN_BEGIN_PAGE("rama", 4000, 5000, reason));
    g_platform.PRN_PEN(1, 2, 1);
    g_platform.PRN_PEN(30 * sheet, 40, 0);
    ASSERT_TRUE(g_platform.PRN_END_PAGE(reason));
  }
  g_platform.PRN_PEN(5, 5, 0);  // outside a page: nothing is drawn
  // This is a reference to the live list, so the size check after the refusal shows that a refused
  // page adds no entry.
  const auto& pages = g_headless.printer.pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].document, "rama");
  EXPECT_EQ(pages[1].width_px, 4000);
  EXPECT_TRUE(pages[1].ended);
  ASSERT_EQ(pages[1].pen.size(), 2u);
  EXPECT_EQ(pages[1].pen[1].x, 60);
  EXPECT_EQ(pages[1].pen[1].flag, 0);

  g_headless.printer.refuse = "queue stopped";
  EXPECT_FALSE(g_platform.PRN_BEGIN_PAGE("rama", 10, 10, reason));
  EXPECT_EQ(reason, "queue stopped");
  EXPECT_EQ(pages.size(), 2u);
}

// A fixed scene through the platform table: every kind of primitive, both
// write modes, a background swap and the viewport. Its snapshot must match
// the reference picture pixel for pixel.
void draw_scene() {
  g_platform.PF_RASTER_INIT();
  g_platform.PF_SET_BACKGROUND(1);
  g_platform.PF_VIEWPORT(0, 0, 159, 99);
  g_platform.PF_CLEAR_VIEWPORT();
  // Each ramp fills two rows out of four, and each shade is two pixels wide. The last one, h = 7
  // and k = 63, is colour 16 + 448 + 63 = 527 at x 126 to 127, rows 88 and 89.
  for (int k = 0; k < 64; ++k) {  // the eight ramps as a band of spans
    for (int h = 0; h < 8; ++h) {
      g_platform.PF_SET_COLOR(16 + 64 * h + k);
      g_platform.PF_SPAN3(2 * k, 60 + 4 * h, 0, 2 * k + 1, 0);
      g_platform.PF_SPAN3(2 * k, 61 + 4 * h, 0, 2 * k + 1, 0);
    }
  }
  g_platform.PF_VIEWPORT(10, 5, 149, 55);
  g_platform.PF_SET_COLOR(12);
  for (int y = 0; y < 30; ++y) g_platform.PF_SPAN3(5, y, 10, 60, 40);
  g_platform.PF_SET_COLOR(9);
  // These spans slope the other way in depth and cut through the previous block in the rows they
  // share. At x = 45 they have depth 33 against 31 and win; at x = 46 both have 32, and a tie
  // hides a span.
  for (int y = 10; y < 40; ++y) g_platform.PF_SPAN3(30, y, 50, 90, -20);
  g_platform.PF_SET_COLOR(15);
  g_platform.PF_MOVE_TO3(0, 0, 100);
  g_platform.PF_LINE_TO3(139, 50, 100);
  g_platform.PF_LINE_STYLE(2);
  g_platform.PF_SET_COLOR(14);
  // Both ends lie outside the viewport, which is 140 pixels wide, so the dotted line is clipped on
  // the left and on the right.
  g_platform.PF_MOVE_TO3(-20, 45, 100);
  g_platform.PF_LINE_TO3(200, 20, 100);
  g_platform.PF_LINE_STYLE(1);
  g_platform.PF_SET_COLOR(10);
  g_platform.PF_MOVE_TO3(100, -10, 100);
  g_platform.PF_LINE_TO3(120, 70, 100);
  g_platform.PF_LINE_STYLE(0);
  g_platform.PF_SET_COLOR(11);
  g_platform.PF_XOR_LINE(0, 25, 139, 25);
  g_platform.PF_SET_COLOR(13);
  g_platform.PF_FILL_RECT(120, 70, 150, 90);
  for (int i = 0; i < 16; ++i) g_platform.PF_PIXEL_RGB(125 + i, 80, 16 * i, 255 - 16 * i, 128);
  g_platform.PF_PRESENT();
}

TEST_F(Headless, SnapshotMatchesTheReferencePicture) {
  // The scene is laid out for 160 x 100 and would not fit the raster installed by SetUp.
  headless_install(160, 100);
  draw_scene();
  CHECK_SNAPSHOT("scene");
  // The snapshot file holds the raster as it is.
  const std::string out = (dir_ / "scene.png").string();
  ASSERT_TRUE(headless_snapshot(out));
  int w1, h1;
  std::vector<uint32_t> a;
  std::string error;
  ASSERT_TRUE(png_read(out, w1, h1, a, error)) << error;
  EXPECT_EQ(w1, 160);
  EXPECT_EQ(h1, 100);
  EXPECT_EQ(a, raster_top_down());
}

}  // namespace
