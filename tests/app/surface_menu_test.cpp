// The surface definition dialogue driven by a stub pick, and the drawing of
// the surface outline through the loads hooks and the picture buffer.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/shell/reset.h"
#include "app/frame_ui/loads_hooks.h"
#include "app/frame_ui/loads_menu.h"
#include "app/common/commands.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/surface_load.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "base/key_codes.h"
#include "support/surfaces.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace frame;
using namespace app;

namespace {


// Stub pick: hands out the queued node numbers, then refuses.
std::deque<int> picks;
std::vector<std::string> prompts_seen;
void stub_pick(int& index, float& x, float& y, float& z, int& key) {
  (void)x, (void)y, (void)z;
  if (picks.empty()) {
    index = -1;
    key = 27;
    return;
  }
  index = picks.front();
  picks.pop_front();
  key = 'Q';
}

struct Drawn {
  int polylines = 0;
  std::vector<int> points;
  int arrows = 0;
  float arrow_len = 0;
};
Drawn drawn;

TEST(SurfaceDefinition, GroupsOfFourUntilTheFirstPickIsRefused) {
  surface_rectangle(0);
  install_hook(g_menu_commands.POINT_PICK, stub_pick);
  picks = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(surface_define());
  EXPECT_EQ(g_surface.length, 8);

  // A refusal inside a group: the group's nodes are not counted.
  picks = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(surface_define());
  EXPECT_EQ(g_surface.length, 4);
  EXPECT_EQ(g_surface.node[5], 5);
  EXPECT_EQ(g_surface.node[6], 6);
}

TEST(SurfaceDefinition, StopsBeforeTheListOverflows) {
  headless_start();
  NODE_ADD(0, 0, 0);
  install_hook(g_menu_commands.POINT_PICK, stub_pick);
  add_codes({Key::esc});  // the key that ends the message
  picks.assign(surface_cap + 10, 1);
  EXPECT_TRUE(surface_define());
  EXPECT_EQ(g_surface.length, surface_cap / 4 * 4);  // 2508: complete groups only
  EXPECT_EQ(picks.size(), 12u);                    // no pick asked past the last group
  picks.clear();
}

TEST(SurfaceDefinition, ShowDrawsChordsSectionsAndTheNormal) {
  surface_rectangle(0);
  drawn = Drawn{};
  install_hook(g_loads_hooks.polyline, [](int colour, const float (*)[3], int n) {
    EXPECT_EQ(colour, 9);
    ++drawn.polylines;
    drawn.points.push_back(n);
  });
  install_hook(g_loads_hooks.arrow, [](int colour, const float a[3], const float b[3]) {
    EXPECT_EQ(colour, 9);
    ++drawn.arrows;
    drawn.arrow_len = b[2] - a[2];
    EXPECT_EQ(a[0], 0);  // from the first surface node
  });
  surface_show();
  EXPECT_EQ(drawn.polylines, 4 + 2);
  EXPECT_EQ(drawn.points, (std::vector<int>{2, 2, 2, 2, 4, 4}));
  EXPECT_EQ(drawn.arrows, 1);
  EXPECT_FLOAT_EQ(drawn.arrow_len, 400);
}

TEST(SurfaceDefinition, ShowFillsThePictureBufferByDefault) {
  surface_rectangle(0);
  surface_show();
  // 4 chord lines + 2 section outlines in colour 9, then the arrow (shaft and
  // four head strokes).
  ASSERT_EQ(buf_count(), 6 + 5);
  for (int k = 1; k <= 6; ++k) {
    int first = 0, last = 0, kind = 0, colour = 0;
    buf_polyline(k, first, last, kind, colour);
    EXPECT_EQ(colour, 9);
    EXPECT_EQ(last - first + 1, k <= 4 ? 2 : 4);
  }
}

}  // namespace
