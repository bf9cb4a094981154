// Printing for real: the program, driven by a key script (Ctrl-P, then item
// 9), prints on the default destination of a CUPS scheduler of the test's
// own, whose A4 queue writes PDF. Every sheet arrives as a job of its own;
// each page is rendered by pdftoppm and checked: not blank, its corner marks
// at the corners of the printable area, and like its reference picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/matrix.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "app/common/app_hooks.h"
#include "base/text.h"
#include "drawing/drawing_file.h"
#include "output/print.h"
#include "platform/cups/cups_printer.h"
#include "platform/png_file.h"
#include "support/cups_scheduler.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/snapshot.h"
#include "support/test_dir.h"

using namespace base;
using namespace output;

namespace {

// A page as pdftoppm renders it at 36 dpi in grey, lines unsmoothed.
struct Page {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool dark(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && (px[size_t(y) * w + x] & 0xFF) < 128; }
  // Dark pixels in the rectangle x0..x1, y0..y1.
  int dark_in(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += dark(x, y);
    return n;
  }
};

constexpr int page_dpi = 36;

bool render(const std::string& pdf, Page& page, std::string& why) {
  const std::string png = pdf.substr(0, pdf.size() - 4);
  if (std::system(("pdftoppm -r " + std::to_string(page_dpi) + " -gray -aaVector no -png -singlefile '" + pdf + "' '" +
                   png + "'")
                      .c_str()) != 0) {
    why = "pdftoppm could not render " + pdf;
    return false;
  }
  return png_read(png + ".png", page.w, page.h, page.px, why);
}

std::string pdf_pages(const std::string& pdf) {
  std::string out;
  if (std::FILE* p = popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  const size_t at = out.find("Pages:");
  return at == std::string::npos ? "" : std::to_string(std::atoi(out.c_str() + at + 6));
}

// Checks every sheet of the print that just ran: jobs first..first+total-1.
void check_sheets(CupsScheduler& cups, int first_job, const std::string& name) {
  const int total = g_print.printer.total;
  // The printable area of the A4 queue starts 18 pt from the left and 36 pt
  // from the top and is 559 x 770 pt; the marks are 5 mm (14 pt) long.
  const double px = page_dpi / 72.0;
  const int left = int(18 * px + 0.5), top = int(36 * px + 0.5);
  const int right = int((18 + 559) * px + 0.5), bottom = int((36 + 770) * px + 0.5);
  const int arm = int(14 * px);
  for (int s = 0; s < total; ++s) {
    SCOPED_TRACE(testing::Message() << name << ", sheet " << s + 1 << " of " << total);
    const std::string pdf = cups.release(first_job + s);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdf_pages(pdf), "1");
    Page page;
    std::string why;
    ASSERT_TRUE(render(pdf, page, why)) << why;
    ASSERT_EQ(page.w, int(595 * px + 0.5));
    // Not blank: more than the marks.
    const int marks = 8 * arm;
    EXPECT_GT(page.dark_in(0, 0, page.w - 1, page.h - 1), marks + 50);
    // Each mark: both arms from its corner, nothing outside the area.
    struct Corner {
      int x, y, dx, dy;
    };
    for (const Corner& c : {Corner{left, top, 1, 1}, Corner{right, top, -1, 1}, Corner{right, bottom, -1, -1},
                            Corner{left, bottom, 1, -1}}) {
      SCOPED_TRACE(testing::Message() << "corner " << c.x << ", " << c.y);
      int along_x = 0, along_y = 0;
      for (int i = 0; i < arm - 1; ++i) {
        along_x += page.dark_in(c.x + c.dx * i - 1, c.y - 1, c.x + c.dx * i + 1, c.y + 1) > 0;
        along_y += page.dark_in(c.x - 1, c.y + c.dy * i - 1, c.x + 1, c.y + c.dy * i + 1) > 0;
      }
      EXPECT_EQ(along_x, arm - 1);
      EXPECT_EQ(along_y, arm - 1);
      EXPECT_EQ(page.dark_in(c.x - c.dx * 4 - 1, c.y - c.dy * 4 - 1, c.x - c.dx * 4 + 1, c.y - c.dy * 4 + 1), 0)
          << "outside the printable area";
    }
    // Like the reference: a renderer of another version may round a few
    // pixels of a line otherwise.
    CHECK_IMAGE_NEAR(name + "_sheet" + std::to_string(s + 1), page.w, page.h, page.px, page.w * page.h / 200);
  }
}

class PrintCups : public ::testing::Test {
 protected:
  void TearDown() override { cups_printer_reset(); }
  CupsScheduler cups_;
};

TEST_F(PrintCups, TheExampleDrawingOnFourSheetsAndThePortalWithItsDiagrams) {
  START_CUPS_OR_SKIP(cups_);
  int job = 1;
  {
    // The part drawing printed 400 mm wide: turned to run along the sheet
    // length, it takes two sheets down and two across.
    headless_prepare("{Ctrl-P}1400{Enter}9{Enter}{Enter}", 800, 600);
    cups_printer_install(g_platform);
    analysis::g_report.flag = 0;  // the drawing alone, without the frame's summary
    std::string comment;
    drawing::DrawingSteps steps;
    const drawing::DrawingReadResult read = drawing::drawing_read_text(
        read_file(std::filesystem::path(RAMA_SOURCE_DIR) / "examples" / "PART.SGA"), comment, steps, silent_reporter(),
        Cp866::from_bytes("PART.SGA"));
    ASSERT_TRUE(read.ok) << to_utf8(read.error);
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    EXPECT_EQ(g_print.settings.axis, 1);
    EXPECT_EQ(g_print.printer.nx, 2);
    EXPECT_EQ(g_print.printer.ny, 2);
    check_sheets(cups_, job, "cups_part");
    job += g_print.printer.total;
  }
  {
    // The portal frame of the results pictures, analysed and printed from
    // the results menu with its N, Q and M diagrams, on one sheet.
    headless_prepare(
        "JJ"
        "91{Enter}{Esc}"
        "J6"
        "46"
        "{Ctrl-P}9{Enter}{Enter}",
        800, 600);
    cups_printer_install(g_platform);
    install_hook(app::g_app_hooks.matrix_reserve, [](int) {
      analysis::mat_release();
      analysis::mat_alloc(400);
      return static_cast<long long>(analysis::mat_capacity());
    });
    make_results_portal();
    HeadlessRun r = headless_main(nullptr);
    ASSERT_TRUE(r.exhausted);
    ASSERT_TRUE(analysis::g_results.valid) << seen();
    EXPECT_EQ(g_print.printer.total, 1);
    check_sheets(cups_, job, "cups_portal");
    analysis::mat_release();
  }
}

}  // namespace
