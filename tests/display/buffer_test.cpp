// The picture buffer: polylines, scratch files beyond memory, texts, arcs,
// arrows, transformations, measuring and the picking measures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/shell/reset.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/buffer_pick.h"
#include "display/display_hooks.h"
#include "display/layout.h"
#include "display/display_report.h"
#include "support/recording_reporter.h"
#include "display/render.h"
#include "base/text.h"
#include "display/view.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace app;

namespace {
int g_delays = 0;
void count_delay(int) { ++g_delays; }

class BufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rama_buf_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(::getcwd(old_, sizeof old_));
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    headless_start(640, 480);
    install_hook(g_platform.PF_DELAY, count_delay);
    g_delays = 0;
    install_display_reporter(report);
    layout_update();
    view_set_viewport(1);
  }
  void TearDown() override {
    buf_close_files();
    install_display_reporter(silent_reporter());
    ASSERT_EQ(::chdir(old_), 0);
    std::string cmd = "rm -rf " + dir_;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static bool exists(const char* name) { return ::access(name, F_OK) == 0; }
  // Messages shown for a moment (the file messages) so far.
  int brief_messages() const {
    int n = 0;
    for (const auto& e : report.log) n += e.pause == Pause::Brief;
    return n;
  }
  RecordingReporter report;
  std::string dir_;
  char old_[4096];
};

TEST_F(BufferTest, PolylinesOwnTheirVertexRanges) {
  buf_reset();
  buf_color(12);
  buf_begin();
  buf_add(0, 0, 0);
  buf_add(1, 0, 0);
  buf_add(1, 1, 0);
  buf_end();
  buf_begin(BufKind::segments);
  buf_add(5, 5, 5);
  buf_add(6, 6, 6);
  buf_begin(BufKind::triangle);  // begins without END: closes the previous one
  buf_add(0, 0, 0);
  buf_add(1, 0, 0);
  buf_add(0, 1, 0);
  EXPECT_EQ(buf_count(), 2);
  buf_end();
  ASSERT_EQ(buf_count(), 3);
  struct Want {
    int first, last, kind;
  } want[] = {{1, 3, 1}, {4, 5, 2}, {6, 8, 3}};
  for (int k = 1; k <= 3; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    EXPECT_EQ(first, want[k - 1].first);
    EXPECT_EQ(last, want[k - 1].last);
    EXPECT_EQ(kind, want[k - 1].kind);
    EXPECT_EQ(colour, 12);
  }
  int first, kind, colour;
  BUF_GETNA(2, first, kind, colour);
  EXPECT_EQ(first, -4);  // separate segments are marked by a negative first vertex
}

TEST_F(BufferTest, VerticesAndHeadsBeyondMemoryGoToTheScratchFiles) {
  buf_reset();
  EXPECT_FALSE(exists("BUF.TMP"));
  buf_begin();
  for (int i = 1; i <= 1400; ++i) buf_add(float(i), float(-i), 0.5f);
  EXPECT_FALSE(exists("BUF.TMP"));
  buf_add(1401.0f, -1401.0f, 0.5f);
  EXPECT_TRUE(exists("BUF.TMP"));
  EXPECT_EQ(report.last[0], T("BUF_PUT-Открытие файла"));
  EXPECT_EQ(brief_messages(), 1);
  for (int i = 1402; i <= 3000; ++i) buf_add(float(i), float(-i), 0.5f);
  EXPECT_EQ(brief_messages(), 1);  // the message is shown once
  buf_end();
  EXPECT_EQ(buf_vertex_count(), 3000);  // the file spans more than one block
  for (int n : {1, 1400, 1401, 1777, 2765, 2766, 3000, 1402}) {
    float x, y, z;
    BUF_GET(n, x, y, z);
    EXPECT_EQ(x, float(n));
    EXPECT_EQ(y, float(-n));
    EXPECT_EQ(z, 0.5f);
  }
  // Item layout: vertex 1401 occupies the 4-byte items 4, 5, 6 (from 0).
  buf_sync();
  float items[3] = {};
  ASSERT_EQ(::pread(g_buffer.vertices.fd(), items, 12, 4 * 4), 12);
  EXPECT_EQ(items[0], 1401.0f);
  EXPECT_EQ(items[1], -1401.0f);
  EXPECT_EQ(items[2], 0.5f);

  for (int k = 0; k < 150; ++k) buf_point(float(k), 0, 0);
  EXPECT_TRUE(exists("BUFN.TMP"));
  EXPECT_EQ(buf_count(), 151);
  int first, last, kind, colour;
  buf_polyline(151, first, last, kind, colour);
  EXPECT_EQ(first, 3150);
  EXPECT_EQ(last, 3150);
  // A new picture reuses the files; they stay until the end of the run.
  buf_reset();
  EXPECT_TRUE(exists("BUF.TMP"));
  buf_state_reset();
  EXPECT_FALSE(exists("BUF.TMP"));
  EXPECT_FALSE(exists("BUFN.TMP"));
}

TEST_F(BufferTest, ReadingBeyondMemoryWithoutTheFileReportsIt) {
  float x = 7, y = 7, z = 7;
  BUF_GET(1500, x, y, z);
  EXPECT_EQ(report.last[0], T("BUF_GET-Файл не открыт 1500"));
  int first, kind, colour;
  BUF_GETNA(101, first, kind, colour);
  EXPECT_EQ(report.last[0], T("BUF_GETNA-Файл не открыт"));
}

TEST_F(BufferTest, AFullDiskCutsThePictureShort) {
  // A file-size limit of zero makes every write to the scratch file fail,
  // as a full disk would.
  struct rlimit old_lim, lim;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_lim), 0);
  lim = old_lim;
  lim.rlim_cur = 0;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
  buf_reset();
  buf_begin();
  for (int i = 1; i <= 1500; ++i) buf_add(float(i), 0, 0);
  buf_end();
  setrlimit(RLIMIT_FSIZE, &old_lim);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(g_buffer.cut);
  EXPECT_EQ(buf_vertex_count(), 1400);
  EXPECT_EQ(report.last[0], T("BUF_PUT-Ошибка записи в файл. Изображение не полное"));
  ASSERT_EQ(buf_count(), 1);
  int first, last, kind, colour;
  buf_polyline(1, first, last, kind, colour);
  EXPECT_EQ(last, 1400);  // what fitted is kept
  buf_point(1, 2, 3);     // nothing more is added to a cut picture
  EXPECT_EQ(buf_count(), 1);
  buf_reset();            // the next picture tries again
  EXPECT_FALSE(g_buffer.cut);
}

TEST_F(BufferTest, TextsBeyondTheSixtyFirstReplaceTheLast) {
  buf_reset();
  const float O[3] = {0, 0, 0}, A[3] = {10, 0, 0}, B[3] = {0, 5, 0};
  for (int i = 1; i <= 63; ++i) BUF_TEXT(std::to_string(i), O, A, B, 0);
  EXPECT_EQ(g_buffer.nt, 61);
  EXPECT_EQ(g_buffer.text[60].s, "60");
  EXPECT_EQ(g_buffer.text[61].s, "63");
  BUF_TEXT(std::string(200, 'x'), O, A, B, 0);
  EXPECT_EQ(g_buffer.text[61].s.size(), 120u);
}

TEST_F(BufferTest, TextPlacementInThePlaneAndOnTheScreen) {
  buf_reset();
  // Along X, height 10, width 5, three characters: the point is the middle
  // of the left edge.
  BUF_TEXT_LEFT("abc", 100, 50, 7, 0, 1, 10, 5, 0);
  const float* p = g_buffer.text[1].p;
  const float want1[9] = {100, 45, 7, 115, 45, 7, 100, 55, 7};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(p[i], want1[i]) << i;
  // A direction to the left is turned round: texts never read upside down.
  BUF_TEXT_RIGHT("abc", 100, 50, 7, 0, -1, 10, 5, 0);
  p = g_buffer.text[2].p;
  const float want2[9] = {85, 45, 7, 100, 45, 7, 85, 55, 7};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(p[i], want2[i]) << i;
  // In the screen plane of standard view 3 (world Z up).
  view_set_matrix(view_standard(3));
  BUF_TEXT_VIEW("ab", 10, 20, 0, 1, 4, 3, 1);
  p = g_buffer.text[3].p;
  const float want3[9] = {10, 0, 20, 16, 0, 20, 10, 0, 24};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(p[i], want3[i]) << i;
  EXPECT_EQ(g_buffer.text[3].font, 1);
  // Along a segment: centred on its midpoint, lifted by 0.4 h.
  view_set_matrix(view_standard(1));
  const float P1[3] = {0, 0, 0}, P2[3] = {100, 0, 0};
  BUF_TEXT_ALONG("abcd", P1, P2, 10, 5);
  p = g_buffer.text[4].p;
  const float want4[9] = {40, 4, 0, 60, 4, 0, 40, 18, 0};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(p[i], want4[i]) << i;
  // A segment shorter than the text limits its length.
  const float P3[3] = {0, 0, 0}, P4[3] = {0, 8, 0};
  BUF_TEXT_ALONG("abcd", P3, P4, 10, 5);
  p = g_buffer.text[5].p;
  EXPECT_FLOAT_EQ(p[4] - p[1], 8.0f);
}

TEST_F(BufferTest, ArcPointsAndCount) {
  buf_reset();
  const float C[3] = {10, 20, 0}, U[3] = {1, 0, 0}, V[3] = {0, 1, 0};
  BUF_ARC(C, U, V, 5, 0, float(M_PI / 2), 0.02f, 5);  // k = 5 points
  int first, last, kind, colour;
  buf_polyline(1, first, last, kind, colour);
  EXPECT_EQ(last - first + 1, 5);
  float x, y, z;
  BUF_GET(first, x, y, z);
  EXPECT_FLOAT_EQ(x, 15);
  EXPECT_FLOAT_EQ(y, 20);
  BUF_GET(first + 2, x, y, z);
  EXPECT_NEAR(x, 10 + 5 * std::cos(M_PI / 4), 1e-4);
  EXPECT_NEAR(y, 20 + 5 * std::sin(M_PI / 4), 1e-4);
  BUF_GET(last, x, y, z);
  EXPECT_NEAR(x, 10, 1e-5);
  EXPECT_FLOAT_EQ(y, 25);
  // Without a count: trunc(|a2 - a1| r / (16 t)) + 4 steps, at most 300.
  BUF_ARC(C, U, V, 100, 0, 1, 0.5f, 0);
  buf_polyline(2, first, last, kind, colour);
  EXPECT_EQ(last - first, 12 + 4);
  BUF_ARC(C, U, V, 1e6f, 0, 6, 0.001f, 0);
  buf_polyline(3, first, last, kind, colour);
  EXPECT_EQ(last - first, 300);
  BUF_ARC(C, U, V, 1, 0, 6, 0.0f, 1);  // no step measure: the most points
  buf_polyline(4, first, last, kind, colour);
  EXPECT_EQ(last - first, 300);
}

TEST_F(BufferTest, ArrowHasAShaftAndFourHeadStrokes) {
  buf_reset();
  const float P1[3] = {0, 0, 0}, P2[3] = {16, 0, 0};
  BUF_ARROW(P1, P2);
  ASSERT_EQ(buf_count(), 5);
  // d = X, a = d x Y = Z, b = d x a = -Y; base = (12, 0, 0), L/16 = 1.
  const float ends[4][2][3] = {{{12, 0, 1}, {16, 0, 0}},
                               {{16, 0, 0}, {12, 0, -1}},
                               {{12, -1, 0}, {16, 0, 0}},
                               {{16, 0, 0}, {12, 1, 0}}};
  for (int k = 2; k <= 5; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    ASSERT_EQ(last - first, 1);
    for (int e = 0; e < 2; ++e) {
      float p[3];
      BUF_GET(first + e, p[0], p[1], p[2]);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], ends[k - 2][e][i], 1e-6) << k << " " << e << " " << i;
    }
  }
  // Along Y the first head lies along Z.
  buf_reset();
  const float Q2[3] = {0, 16, 0};
  BUF_ARROW(P1, Q2);
  float p[3];
  BUF_GET(3, p[0], p[1], p[2]);
  EXPECT_NEAR(p[2], 1.0f, 1e-6);
}

TEST_F(BufferTest, TransformationsMoveVerticesTextsAndImages) {
  buf_reset();
  buf_line(1, 0, 0, 2, 0, 0);
  const float O[3] = {1, 0, 0}, A[3] = {2, 0, 0}, B[3] = {1, 1, 0};
  BUF_TEXT("t", O, A, B, 0);
  buf_image("pic", 1, 0, 0, 1);
  buf_translate(0, 0, 5);
  const float P[3] = {0, 0, 0}, u[3] = {0, 0, 1};
  buf_rotate(P, u, float(M_PI / 2));
  float p[3];
  BUF_GET(2, p[0], p[1], p[2]);
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], 2, 1e-6);
  EXPECT_NEAR(p[2], 5, 1e-6);
  EXPECT_NEAR(g_buffer.text[1].p[6], -1, 1e-6);  // B turned to (-1, 1, 5)
  EXPECT_NEAR(g_buffer.text[1].p[8], 5, 1e-6);
  EXPECT_NEAR(g_buffer.image[1].y, 1, 1e-6);
}

TEST_F(BufferTest, MeasuringModesExtendTheBounds) {
  install_hook(g_display_hooks.WID_RIS, [] {
    buf_reset();
    buf_line(-50, 10, 3, 500, 20, -8);
    const float O[3] = {0, 400, 0}, A[3] = {30, 400, 0}, B[3] = {0, 410, 2};
    BUF_TEXT("t", O, A, B, 0);
    BUF_FLUSH();
  });
  float x1, y1, x2, y2;
  g_display_hooks.WID_GRAN(x1, y1, x2, y2);
  EXPECT_EQ(g_render.mode, OutputMode::screen);
  EXPECT_FLOAT_EQ(x1, -50);
  EXPECT_FLOAT_EQ(y1, 0);    // the start rectangle (0, 0, 420, 300)
  EXPECT_FLOAT_EQ(x2, 500);
  EXPECT_FLOAT_EQ(y2, 410);
  // World box: the text's fourth corner A + B - O counts too.
  g_render.mode = OutputMode::measure_world;
  const float start[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
  std::copy(start, start + 6, g_render.bounds);
  g_display_hooks.WID_RIS();
  g_render.mode = OutputMode::screen;
  const float want[6] = {-50, 10, -8, 500, 410, 3};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(g_render.bounds[i], want[i]) << i;
}

// --- picking measures ------------------------------------------------------------------

TEST_F(BufferTest, SegmentDistance) {
  struct Case {
    float p[2], a[2], b[2], d2;
  } cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, 9},    // foot inside: distance to the line
      {{-3, 4}, {0, 0}, {10, 0}, 25},  // beyond the first end
      {{13, 4}, {0, 0}, {10, 0}, 25},  // beyond the last end
      {{3, 4}, {0, 0}, {0, 0}, 25},    // a point
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(buf_seg_dist2(c.p[0], c.p[1], c.a[0], c.a[1], c.b[0], c.b[1]), c.d2);
}

TEST_F(BufferTest, NearestPolylineVertexAndText) {
  buf_reset();
  buf_line(0, 0, 0, 100, 0, 0);       // 1: 10 away from (50, 10)
  buf_begin(BufKind::triangle);       // 2: shrunk triangle
  buf_add(40, 20, 0);
  buf_add(60, 20, 0);
  buf_add(50, 40, 0);
  buf_end();
  buf_point(50, 14, 0);               // 3: a point 4 away
  const float O[3] = {0, 100, 0}, A[3] = {30, 100, 0}, B[3] = {0, 110, 0};
  BUF_TEXT("t", O, A, B, 0);
  int i1 = 0, i2 = 0, i3 = 0, k = -1, v = -1;
  float best = 1e30f;
  BUF_NEAREST(50, 10, 7, 8, 9, i1, i2, i3, k, v, best);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(v, 6);  // the point's vertex
  EXPECT_FLOAT_EQ(best, 16);
  EXPECT_EQ(i1, 7);
  EXPECT_EQ(i3, 9);
  // Near the triangle's lower edge, drawn shrunk to y = 20 2/3.
  best = 1e30f;
  BUF_NEAREST(50, 21.6666667f, 1, 2, 3, i1, i2, i3, k, v, best);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(v, 3);  // surfaces report their first vertex
  EXPECT_NEAR(best, 1.0f, 1e-3);
  // Near the text's top line (y = 110): polyline 0, vertex = text number.
  best = 1e30f;
  BUF_NEAREST(15, 112, 1, 2, 3, i1, i2, i3, k, v, best);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(v, 1);
  EXPECT_FLOAT_EQ(best, 4);
  // Equal distances go to the candidate measured last.
  buf_reset();
  buf_line(0, 0, 0, 10, 0, 0);
  buf_line(0, 2, 0, 10, 2, 0);
  best = 1e30f;
  BUF_NEAREST(5, 1, 1, 2, 3, i1, i2, i3, k, v, best);
  EXPECT_EQ(k, 2);
  // Only candidates within the window's reach count.
  best = 1.0f;
  k = -1;
  BUF_NEAREST(5, 50, 1, 2, 3, i1, i2, i3, k, v, best);
  EXPECT_EQ(k, -1);

  float p[3];
  int id = 0;
  best = 1e30f;
  BUF_NEAREST_VERTEX(9, 3, 42, id, k, v, p, best);
  EXPECT_EQ(id, 42);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(v, 4);
  EXPECT_FLOAT_EQ(p[0], 10);
  EXPECT_FLOAT_EQ(best, 2);

  int end = 1;
  BUF_NEAREST_END(4, 0, 1, p, end);  // first end nearer
  EXPECT_EQ(end, 1);
  EXPECT_FLOAT_EQ(p[0], 0);
  BUF_NEAREST_END(5, 0, 1, p, end);  // a tie keeps the first end
  EXPECT_EQ(end, 1);
  BUF_NEAREST_END(6, 0, 1, p, end);
  EXPECT_EQ(end, 2);
  EXPECT_FLOAT_EQ(p[0], 10);
}

TEST_F(BufferTest, TouchesRectangle) {
  buf_reset();
  buf_line(0, 0, 0, 1000, 1000, 0);
  struct Case {
    float r[4];
    int hit;
  } cases[] = {
      {{400, 400, 410, 410}, 1},   // the diagonal passes through
      {{400, 500, 410, 510}, 0},
      {{-5, -5, 0, 0}, 1},         // bounds included: the first vertex
      {{999, 999, 1000, 1000}, 1},
      {{500, 500, 500, 500}, 1},   // a rectangle of no size on the line
      {{1001, 0, 2000, 2000}, 0},
  };
  for (const Case& c : cases) {
    int hit = -1;
    BUF_TOUCHES_RECT(c.r[0], c.r[1], c.r[2], c.r[3], hit);
    EXPECT_EQ(hit, c.hit) << c.r[0] << "," << c.r[1];
  }
  buf_reset();
  const float O[3] = {0, 0, 0}, A[3] = {100, 0, 0}, B[3] = {0, 10, 0};
  BUF_TEXT("t", O, A, B, 0);
  int hit = -1;
  BUF_TOUCHES_RECT(50, -1, 51, 1, hit);
  EXPECT_EQ(hit, 1);
  BUF_TOUCHES_RECT(50, 5, 51, 6, hit);  // only the base line counts
  EXPECT_EQ(hit, 0);
}
}  // namespace
