// Drawing of the summary report through the display buffer.
#include "app/frame_ui/report_draw.h"

#include "analysis/report.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/render.h"

namespace app {

namespace {

bool draw_block(const ReportBlock& b) {
  buf_reset();
  buf_color(15);
  if (b.mark) buf_line(0, 10, 0, 1, 10, 0);
  // A report position is the start of the text's base line: the title, 1.8
  // lines high, stands above the first line, not across it.
  for (const ReportText& t : b.texts) BUF_TEXT_LEFT(t.s.bytes(), t.x, t.y + t.h / 2, 0, 0, 1, t.h, t.w, 0);
  buf_translate(g_report.x0, g_report.y0, 0);
  BUF_FLUSH();
  g_platform.PF_PRESENT();
  return !g_platform.PF_KEY_WAITING();
}

}  // namespace

void report_draw(float h) {
  if (!g_report.flag) return;
  report_blocks(h, draw_block);
}

}  // namespace app
