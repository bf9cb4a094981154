// The printer operations on a real CUPS scheduler of the test's own, with an
// A4 queue writing PDF (support/cups_scheduler.h): what the query finds, what
// arrives of each page, and CUPS's reasons when it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cups/cups_printer.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "support/cups_scheduler.h"
#include "support/test_dir.h"

using namespace platform;

namespace {

class CupsPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    pf_reset_defaults();
    cups_printer_install(g_platform);
  }
  void TearDown() override {
    cups_printer_reset();
    pf_reset_defaults();
  }
  CupsScheduler cups_;
};

// The output of a shell command ("" when it failed).
std::string command_output(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

// One page drawn with a line from (x1, y1) to (x2, y2) printer pixels.
bool print_line(const PrinterInfo& info, int x1, int y1, int x2, int y2, std::string& reason) {
  if (!g_platform.PRN_BEGIN_PAGE("rama", info.width_px, info.height_px, reason)) return false;
  g_platform.PRN_PEN(x1, y1, 1);
  g_platform.PRN_PEN(x2, y2, 0);
  return g_platform.PRN_END_PAGE(reason);
}

TEST_F(CupsPrinter, FindsTheA4QueueItsResolutionAndPrintableArea) {
  START_CUPS_OR_SKIP(cups_);
  PrinterInfo info;
  g_platform.PRN_OPEN(info);
  EXPECT_EQ(info.name, CupsScheduler::queue);
  EXPECT_EQ(info.dpi_x, 600);
  EXPECT_EQ(info.dpi_y, 600);
  // A4 less the margins of the generic PDF queue (18 pt at the sides, 36 pt
  // at top and bottom): 559 x 770 pt. Letter would be 576 pt wide (4800).
  EXPECT_EQ(info.width_px, 4658);
  EXPECT_EQ(info.height_px, 6417);
}

TEST_F(CupsPrinter, EachPageIsAJobOfItsOwnWithItsLines) {
  START_CUPS_OR_SKIP(cups_);
  PrinterInfo info;
  g_platform.PRN_OPEN(info);
  ASSERT_GT(info.dpi_x, 0);
  std::string reason;
  // First page: a line along the top row of the printable area; second: a
  // vertical line down the middle.
  // The first from far off the sheet to far off on the other side, as a
  // picture spread over many sheets gives them.
  ASSERT_TRUE(print_line(info, -1000000000, 0, 1000000000, 0, reason)) << reason;
  ASSERT_TRUE(print_line(info, info.width_px / 2, 0, info.width_px / 2, info.height_px - 1, reason)) << reason;
  const std::string jobs = command_output("CUPS_SERVER=" + (cups_.dir() / "cups.sock").string() +
                                          " lpstat -o rama_test -W not-completed -l");
  EXPECT_NE(jobs.find("rama_test-1"), std::string::npos) << jobs;
  EXPECT_NE(jobs.find("rama_test-2"), std::string::npos) << jobs;
  for (int job = 1; job <= 2; ++job) {
    const std::string pdf = cups_.release(job);
    ASSERT_FALSE(pdf.empty());
    const std::string meta = command_output("pdfinfo " + pdf);
    EXPECT_NE(meta.find("Pages:           1"), std::string::npos) << meta;
    EXPECT_NE(meta.find("(A4)"), std::string::npos) << meta;
    EXPECT_NE(meta.find("Title:           rama"), std::string::npos) << meta;
    // At 72 dpi a pixel is a point: the printable area starts at (18, 36).
    const std::string png = (test_dir() / ("job" + std::to_string(job))).string();
    ASSERT_EQ(std::system(("pdftoppm -r 72 -gray -aaVector no -png -singlefile " + pdf + " " + png).c_str()), 0);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::string error;
    ASSERT_TRUE(png_read(png + ".png", w, h, px, error)) << error;
    ASSERT_EQ(w, 595);
    ASSERT_EQ(h, 842);
    // A pixel within one of (x, y) is black: the page is rounded to points.
    auto dark = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((px[size_t(y + dy) * w + x + dx] & 0xFF) < 128) return true;
      return false;
    };
    if (job == 1) {
      EXPECT_TRUE(dark(18, 36) && dark(300, 36) && dark(575, 36));
      EXPECT_FALSE(dark(300, 40) || dark(300, 30) || dark(10, 36) || dark(585, 36));
    } else {
      EXPECT_TRUE(dark(18 + 279, 40) && dark(18 + 279, 400) && dark(18 + 279, 800));
      EXPECT_FALSE(dark(300, 36 - 4) || dark(300, 806 + 4) || dark(18 + 285, 400));
    }
  }
}

TEST_F(CupsPrinter, RefusalsGiveCupsReasons) {
  START_CUPS_OR_SKIP(cups_);
  PrinterInfo info;
  g_platform.PRN_OPEN(info);
  ASSERT_GT(info.dpi_x, 0);
  std::string reason;
  // A stopped queue would keep the job: the page is refused with CUPS's word.
  ASSERT_EQ(cups_.run("cupsdisable -r 'out of paper' rama_test"), 0);
  EXPECT_FALSE(g_platform.PRN_BEGIN_PAGE("rama", info.width_px, info.height_px, reason));
  EXPECT_EQ(reason, "rama_test: the printer is stopped (out of paper)");
  ASSERT_EQ(cups_.run("cupsenable rama_test"), 0);
  // A queue that rejects jobs: the page is drawn, the job refused.
  ASSERT_EQ(cups_.run("cupsreject rama_test"), 0);
  EXPECT_FALSE(print_line(info, 0, 0, 10, 10, reason));
  EXPECT_NE(reason.find("not accepting jobs"), std::string::npos) << reason;
  ASSERT_EQ(cups_.run("cupsaccept rama_test"), 0);
  EXPECT_TRUE(print_line(info, 0, 0, 10, 10, reason)) << reason;
  // The scheduler gone: no printer to be found, and no page.
  cups_.stop();
  setenv("CUPS_SERVER", (cups_.dir() / "cups.sock").c_str(), 1);
  g_platform.PRN_OPEN(info);
  EXPECT_EQ(info.dpi_x, 0);
  EXPECT_FALSE(info.reason.empty());
  EXPECT_FALSE(g_platform.PRN_BEGIN_PAGE("rama", 100, 100, reason));
  EXPECT_FALSE(reason.empty());
  unsetenv("CUPS_SERVER");
  // Ending a page that was never begun says so.
  EXPECT_FALSE(g_platform.PRN_END_PAGE(reason));
  EXPECT_EQ(reason, "no page begun");
}

}  // namespace
