// Drawing of the summary report through the display buffer.
#include "app/frame_ui/report_draw.h"

#include "analysis/report.h"
#include "platform/platform.h"
#include "display/buffer.h"
#include "display/render.h"

namespace {

bool draw_block(const ReportBlock& b) {
  BUF_RESET();
  BUF_COLOR(15);
  if (b.mark) BUF_LINE(0, 10, 0, 1, 10, 0);
  for (const ReportText& t : b.texts) BUF_TEXT_LEFT(t.s.bytes(), t.x, t.y, 0, 0, 1, t.h, t.w, 0);
  BUF_TRANSLATE(REPORT.x0, REPORT.y0, 0);
  BUF_FLUSH();
  PF.PF_PRESENT();
  return !PF.PF_KEY_WAITING();
}

}  // namespace

void REPORT_DRAW(float h) {
  if (!REPORT.flag) return;
  REPORT_BLOCKS(h, draw_block);
}
