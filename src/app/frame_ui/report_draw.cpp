// Drawing of the summary report through the display buffer.
#include "app/frame_ui/report_draw.h"

#include <algorithm>
#include <vector>

#include "analysis/report.h"
#include "frame/model.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/render.h"
#include "display/view.h"

namespace app {

namespace {

struct ReportDrawState {
  float shift_y = 0;  // the report's Y shift for this drawing
};
ReportDrawState g_report_draw;

bool draw_block(const ReportBlock& b) {
  buf_reset();
  buf_color(15);
  if (b.mark) buf_line(0, 10, 0, 1, 10, 0);
  // A report position is the start of the text's base line: the title, 1.8
  // lines high, stands above the first line, not across it.
  for (const ReportText& t : b.texts) BUF_TEXT_LEFT(t.s.bytes(), t.x, t.y + t.h / 2, 0, 0, 1, t.h, t.w, 0);
  buf_translate(g_report.x0, g_report_draw.shift_y, 0);
  BUF_FLUSH();
  g_platform.PF_PRESENT();
  return !g_platform.PF_KEY_WAITING();
}

// The report lies in the XY plane at (X0, Y0). Where that would put it across
// the frame (their XY boxes meet), it is drawn below the frame instead, one
// text height clear of its lowest node, so that the report never covers the
// scheme and its labels.
float report_shift_y(const std::vector<ReportBlock>& blocks, float h) {
  float x1 = 1e30f, x2 = -1e30f, y1 = 1e30f, y2 = -1e30f;
  for (const ReportBlock& b : blocks)
    for (const ReportText& t : b.texts) {
      x1 = std::min(x1, t.x);
      x2 = std::max(x2, t.x + t.w * float(t.s.size()));
      y1 = std::min(y1, t.y - 0.4f * t.h);  // descenders
      y2 = std::max(y2, t.y + t.h);
    }
  if (x1 > x2 || g_model.node_count < 1) return g_report.y0;
  float n1 = 1e30f, n2 = -1e30f, m1 = 1e30f, m2 = -1e30f;
  for (int k = 1; k <= g_model.node_count; ++k) {
    const Node& n = g_model.node[k];
    n1 = std::min(n1, n.x), n2 = std::max(n2, n.x);
    m1 = std::min(m1, n.y), m2 = std::max(m2, n.y);
  }
  const float x0 = g_report.x0, y0 = g_report.y0;
  const bool across = x0 + x1 <= n2 + h && x0 + x2 >= n1 - h && y0 + y1 <= m2 + h && y0 + y2 >= m1 - h;
  return across ? m1 - 2 * h - y2 : y0;
}

// The pixel box of the report in the current window: its texts, shifted by
// (X0, g_report_draw.shift_y), from the descenders to the top of the letters.
struct PixelBox {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
};
PixelBox report_pixel_box(const std::vector<ReportBlock>& blocks) {
  PixelBox r;
  for (const ReportBlock& b : blocks)
    for (const ReportText& t : b.texts) {
      const float xs[2] = {t.x, t.x + t.w * float(t.s.size())};
      const float ys[2] = {t.y - 0.4f * t.h, t.y + t.h};
      for (float x : xs)
        for (float y : ys) {
          int px = 0, py = 0;
          view_world_to_pixel(x + g_report.x0, y + g_report_draw.shift_y, 0, px, py);
          r.x1 = std::min(r.x1, px), r.x2 = std::max(r.x2, px);
          r.y1 = std::min(r.y1, py), r.y2 = std::max(r.y2, py);
        }
    }
  return r;
}

}  // namespace

void report_draw(float h) {
  // A scheme without nodes has nothing to report: beside a drawing its empty
  // report would only stand off the window and fill every export and plot.
  if (!g_report.flag || g_model.node_count == 0) return;
  std::vector<ReportBlock> blocks = report_blocks(h);
  g_report_draw.shift_y = report_shift_y(blocks, h);
  // A report that begins inside the window but runs past its right or lower
  // edge is drawn smaller, so that it ends a margin inside the drawing area
  // instead of under the Menu panel or off the window. It never shrinks
  // below a quarter of its height; a report that begins outside the window
  // (the view moved away) keeps its size.
  constexpr int margin = 8;
  const int right = g_view.w - margin, bottom = g_view.h - margin;
  float hs = h;
  for (int pass = 0; pass < 4; ++pass) {
    const PixelBox b = report_pixel_box(blocks);
    if (b.x2 <= right && b.y2 <= bottom) break;
    if (b.x1 >= right || b.y1 >= bottom || b.x2 <= b.x1 || b.y2 <= b.y1) break;
    float f = 1;
    if (b.x2 > right) f = std::min(f, float(right - b.x1) / float(b.x2 - b.x1));
    if (b.y2 > bottom) f = std::min(f, float(bottom - b.y1) / float(b.y2 - b.y1));
    f = std::max(0.25f * h / hs, 0.98f * f);
    if (f >= 1) break;
    hs *= f;
    for (ReportBlock& rb : blocks)
      for (ReportText& t : rb.texts) t.x *= f, t.y *= f, t.h *= f, t.w *= f;
    g_report_draw.shift_y = report_shift_y(blocks, hs);
  }
  for (const ReportBlock& b : blocks)
    if (!draw_block(b)) break;
}

void report_draw_reset() { g_report_draw = ReportDrawState{}; }

}  // namespace app
