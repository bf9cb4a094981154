// The matrix store: pages, size report, scratch file and its faults.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/assembly.h"
#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "analysis/fixture.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "support/frames.h"
#include "support/recording_reporter.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace analysis;

namespace {

TEST(MatAlloc, PagesFollowTheBudgetAndTheMemoryObtained) {
  reset_all();
  mat_release();
  mat_alloc(200);  // 40000 entries: three pages
  EXPECT_EQ(g_matrix.store.pages(), 3);
  EXPECT_EQ(mat_capacity(), 3 * 16380 - 1);
  EXPECT_EQ(mat_node_limit(2510), 221 / 6);
  mat_alloc(400);  // pages are obtained once
  EXPECT_EQ(g_matrix.store.pages(), 3);
  mat_release();
  mat_alloc(10000, 2);  // memory ran out after two pages
  EXPECT_EQ(mat_capacity(), 2 * 16380 - 1);
  mat_release();
#if !defined(__SANITIZE_ADDRESS__)
  // The full budget; pages that are never written cost no memory.
  mat_alloc(mat_budget);
  EXPECT_EQ(g_matrix.store.pages(), 6106);
  EXPECT_EQ(mat_capacity(), 100016279);
  EXPECT_EQ(mat_node_limit(2510), 1666);
  mat_release();
#endif
}

// Memory that runs out in the page loop (as when the system refuses a
// mapping): the loop ends quietly, a quarter of the pages is given back for
// the rest of the program, and a frame whose matrix no longer fits is
// solved through the scratch file, which is gone after the release.
TEST(MatAlloc, AFailedPageEndsTheLoopAndTheScratchFileTakesOver) {
  reset_all();
  mat_release();
  // The system has memory for 40 pages.
  install_hook(g_matrix.add_page, [] { return g_matrix.store.pages() < 40 && mat_default_add_page(); });
  mat_alloc(2000);
  EXPECT_EQ(g_matrix.store.pages(), 29);  // 40 obtained, 40 - 10 - 1 kept
  install_hook(g_matrix.add_page, nullptr);

  const std::string scratch = "MAT." + std::to_string(getpid()) + ".TMP";
  g_matrix.tmp_name = scratch;
  SpaceFrameShape shape;
  shape.nx = shape.nz = 4;
  shape.nodes = 160;  // 960 equations: 921 600 entries, more than 29 pages
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  EXPECT_TRUE(g_matrix.store.file_open());
  const auto in_file = std::make_unique<ResultTables>(g_results);

  mat_release();
  EXPECT_NE(access(scratch.c_str(), F_OK), 0) << "scratch file left behind";
  mat_alloc(1000);  // the whole matrix in memory
  ASSERT_TRUE(frame_analyse());
  EXPECT_FALSE(g_matrix.store.file_open());
  for (int e = 1; e <= dof * g_model.node_count; ++e) ASSERT_EQ(in_file->disp[e][1], g_results.disp[e][1]) << e;
  mat_release();
  g_matrix.tmp_name = "MAT.TMP";
}

class DiskStoreTest : public StoreTest {
 protected:
  int budget() const override { return 100; }  // one page: top = 16379
  RecordingReporter report;
};

TEST_F(DiskStoreTest, SizeReportAndTheFirstRecordOfTheFile) {
  report.last[2].clear();
  ASSERT_TRUE(mat_setup(100, 0, report));
  EXPECT_EQ(report.last[0], T(" Объем матрицы    10000"));
  EXPECT_EQ(report.last[1], T(" В основной памяти          10000    80000байт"));
  EXPECT_TRUE(report.last[2].empty());
  EXPECT_LT(g_matrix.store.fd(), 0);

  ASSERT_TRUE(mat_setup(130, 0, report));
  EXPECT_EQ(report.last[0], T(" Объем матрицы    16900"));
  EXPECT_EQ(report.last[1], T(" В основной памяти          16379   131032байт"));
  EXPECT_EQ(report.last[2], T(" На диске                     522     4176байт"));
  ASSERT_GE(g_matrix.store.fd(), 0);
  struct stat st;
  ASSERT_EQ(stat(g_matrix.tmp_name.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, (16900 - 16379 + 1) * 8);

  // Linear index top + 1 = 16380 = 130 * 125 + 130: entry (126, 130).
  MAT_PUT(126, 130, 3.25);
  MAT_PUT(126, 129, 7.5);
  double rec[2] = {0, 0};
  const int fd = open(g_matrix.tmp_name.c_str(), O_RDONLY);
  ASSERT_EQ(pread(fd, rec, 8, 8), 8);
  close(fd);
  EXPECT_EQ(rec[0], 3.25);
  EXPECT_EQ(MAT_GET(126, 130), 3.25);
  EXPECT_EQ(MAT_GET(126, 129), 7.5);

  // Saved support rows above top are held in memory of their own.
  report.last[2].clear();
  ASSERT_TRUE(mat_setup(120, 20, report));
  EXPECT_TRUE(report.last[2].empty());
  MAT_PUT(140, 120, -2.5);  // linear index 16800
  EXPECT_EQ(MAT_GET(140, 120), -2.5);
  MAT_PUT(121, 1, 9.0);     // 14401, below top
  EXPECT_EQ(MAT_GET(121, 1), 9.0);
  ASSERT_EQ(stat(g_matrix.tmp_name.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, (16900 - 16379 + 1) * 8) << "the file is not used";

  ASSERT_TRUE(mat_setup(130, 10, report));
  EXPECT_EQ(report.last[2], T(" На диске                     522     4176байт"));
  EXPECT_EQ(MAT_GET(126, 130), 0.0);  // the file was made anew
  MAT_PUT(135, 7, 1.25);
  EXPECT_EQ(MAT_GET(135, 7), 1.25);
  EXPECT_EQ(MAT_GET(135, 8), 0.0);

  const std::string name = g_matrix.tmp_name;
  mat_release();
  EXPECT_NE(stat(name.c_str(), &st), 0) << "removed at release";
}

TEST_F(DiskStoreTest, ReadingBeyondMemoryWithoutTheFile) {
  ASSERT_TRUE(mat_setup(100, 0, report));
  EXPECT_EQ(MAT_GET(1, 20000), 0.0);
  EXPECT_EQ(report.last[0], T("MAT_GET-Файл не открыт"));
  EXPECT_TRUE(mat_fault());
  EXPECT_FALSE(mat_solve(100, 1));
}

TEST_F(DiskStoreTest, ClearingTouchesOnlyWhatWasWritten) {
  ASSERT_TRUE(mat_setup(140, 4, report));
  for (int i = 1; i <= 144; ++i)
    for (int j = 1; j <= 140; j += 13) MAT_PUT(i, j, i + j);
  matrix_prepare(140);
  for (int i = 1; i <= 140; ++i)
    for (int j = 1; j <= 140; ++j) ASSERT_EQ(MAT_GET(i, j), i == j ? 0.001 : 0.0) << i << "," << j;
  // Rows above n are the saved rows: clearing leaves them.
  EXPECT_EQ(MAT_GET(141, 1), 142.0);
  EXPECT_EQ(MAT_GET(144, 14), 158.0);
}

float table[200][case_cap + 1];
int putb_calls = 0;
float tget(int i, int c) { return table[i][c]; }
void tput(int i, int c, float v) {
  ++putb_calls;
  table[i][c] = v;
}

TEST_F(DiskStoreTest, LostFileStopsTheSolutionAndLeavesTheRightHandSides) {
  const int n = 130;
  ASSERT_TRUE(mat_setup(n, 0, report));
  matrix_prepare(n);
  for (int i = 1; i <= n; ++i) {
    MAT_PUT(i, i, 4.0);
    if (i > 1) MAT_PUT(i, i - 1, 1.0);
    if (i < n) MAT_PUT(i, i + 1, 1.0);
    table[i][1] = 1;
  }
  ASSERT_EQ(truncate(g_matrix.tmp_name.c_str(), 0), 0);
  mat_install_b(tget, tput);
  putb_calls = 0;
  EXPECT_FALSE(mat_solve(n, 1));
  EXPECT_EQ(putb_calls, 0);
  EXPECT_EQ(report.last[0], T(" Ошибка чтения файла MAT.TMP. Расчет прерван"));
}

TEST_F(DiskStoreTest, FileThatCannotBeMadeStopsTheSetUp) {
  g_matrix.tmp_name = "no-such-directory/MAT.TMP";
  EXPECT_FALSE(mat_setup(130, 0, report));
  EXPECT_EQ(report.last[0], T(" Ошибка создания файла MAT.TMP. Расчет прерван"));
  EXPECT_TRUE(mat_fault());
  ASSERT_TRUE(mat_setup(100, 0, report));  // fits in memory: no file, no fault
  EXPECT_FALSE(mat_fault());
}

// The scratch file's descriptor now leads to a device that is always full.
void fill_the_disk() {
  static bool done = false;
  if (done || g_matrix.store.fd() < 0) return;
  done = true;
  const int full = open("/dev/full", O_RDWR);
  if (full >= 0) {
    dup2(full, g_matrix.store.fd());
    close(full);
  }
}

TEST_F(DiskStoreTest, FullDiskEndsTheRunWithoutResultsAndKeepsThePreviousOnes) {
  struct stat st;
  if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full";
  SpaceFrameShape shape;
  shape.nx = 3;
  shape.levels = 4;
  shape.cases = 2;
  make_space_frame(shape);
  ASSERT_TRUE(frame_analyse());
  ASSERT_TRUE(g_results.valid);
  static ResultTables before;
  before = g_results;

  g_loads.nodal[6 * g_model.node_count - 4][1] += 1000;
  struct : RecordingReporter {
    void between_steps() override { fill_the_disk(); }
  } filler;
  EXPECT_FALSE(frame_analyse(filler));
  EXPECT_EQ(filler.last[0], T(" Ошибка записи в файл MAT.TMP. Расчет прерван"));
  EXPECT_EQ(filler.key_waits, 1);  // reported once, to be acknowledged
  EXPECT_EQ(std::memcmp(&before, &g_results, sizeof before), 0);
  // The next set-up makes the file anew and the run succeeds.
  ASSERT_TRUE(frame_analyse());
  EXPECT_NE(g_results.disp[6 * g_model.node_count - 4][1], before.disp[6 * g_model.node_count - 4][1]);
}

}  // namespace

namespace {

// Spans copied into memory that nothing has written yet (chunk starts, a
// chunk's middle, across a page boundary) read back whole: the store's
// first write into a fresh chunk must not land on the copied entries.
class FreshSpanTest : public StoreTest {};

TEST_F(FreshSpanTest, SpansWrittenIntoFreshChunksReadBack) {
  ASSERT_TRUE(mat_setup(300));
  std::vector<double> in(300), out(300);
  for (int64_t L : {int64_t(1), int64_t(256), int64_t(255), int64_t(512 + 7), int64_t(mat_page - 3),
                    int64_t(2 * mat_page)}) {
    for (size_t q = 0; q < in.size(); ++q) in[q] = double(L) + double(q) + 0.5;
    ASSERT_TRUE(mat_write_span(L, in.data(), int64_t(in.size())));
    ASSERT_TRUE(mat_read_span(L, out.data(), int64_t(out.size())));
    EXPECT_EQ(out, in) << L;
  }
}

}  // namespace

namespace {

// Compact rows: every entry stays where the store can find it, inside a
// row's window or outside it, through whole-row spans that cross the window
// edges, single entries and the row pointers; clearing and a new layout leave
// zeros behind.
class CompactRowsTest : public StoreTest {};

TEST_F(CompactRowsTest, EveryEntryIsKeptInsideAndOutsideTheWindows) {
  const int n = 300;
  ASSERT_TRUE(mat_setup(n));
  auto value = [](int i, int j) { return double(i) * 1000.0 + double(j) + 0.25; };
  std::vector<double> row(static_cast<size_t>(n)), all(static_cast<size_t>(n) * n);
  for (int layout = 0; layout < 2; ++layout) {
    std::vector<int> lo(size_t(n) + 1), hi(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
      // Windows of every kind: at the row's start and end, in its middle, the
      // whole row, and empty (lo > hi).
      const int kind = (i + layout) % 5;
      lo[size_t(i)] = kind == 0 ? 1 : kind == 1 ? std::max(1, i - 7) : kind == 2 ? 1 : kind == 3 ? i : 5;
      hi[size_t(i)] = kind == 0 ? std::min(n, i + 3) : kind == 1 ? n : kind == 2 ? n : kind == 3 ? i + 0 : 4;
    }
    ASSERT_TRUE(mat_plan_rows(n, lo, hi)) << layout;
    mat_clear_rows(n);
    std::vector<double> zeros(all.size(), 1.0);
    ASSERT_TRUE(mat_read_span(1, zeros.data(), int64_t(zeros.size())));
    for (double z : zeros) ASSERT_EQ(z, 0.0) << layout;

    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) row[size_t(j - 1)] = value(i, j);
      ASSERT_TRUE(mat_write_span(mat_index(i, 1), row.data(), n));
    }
    ASSERT_TRUE(mat_read_span(1, all.data(), int64_t(all.size())));
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        ASSERT_EQ(all[size_t(i - 1) * n + size_t(j - 1)], value(i, j)) << i << " " << j;
        ASSERT_EQ(MAT_GET(i, j), value(i, j)) << i << " " << j;
      }
    for (int i = 1; i <= n; ++i)
      if (lo[size_t(i)] <= hi[size_t(i)]) {
        const int cnt = hi[size_t(i)] - lo[size_t(i)] + 1;
        const double* p = mat_row_direct(i, lo[size_t(i)], cnt, false);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p[cnt - 1], value(i, hi[size_t(i)])) << i;
      }
    MAT_PUT(7, 7, -0.0);
    EXPECT_TRUE(std::signbit(MAT_GET(7, 7)));
  }
  mat_clear_rows(n);
  ASSERT_TRUE(mat_read_span(1, all.data(), int64_t(all.size())));
  for (double z : all) ASSERT_EQ(z, 0.0);
}

// Analyses one after another in one process reuse the area of the compact
// rows: a smaller frame between two runs of the same frame changes no bit.
TEST(CompactRows, ARepeatedAnalysisGivesTheSameBits) {
  reset_all();
  mat_release();
  mat_alloc(1000);
  auto frame = [](int nodes, int nx) {
    model_reset();  // the frame only: the store keeps its pages and its area
    loads_reset();
    SpaceFrameShape shape;
    shape.nx = shape.nz = nx;
    shape.nodes = nodes;
    shape.cases = 2;
    make_space_frame(shape);
  };
  static ResultTables first;
  frame(150, 5);
  ASSERT_TRUE(frame_analyse());
  EXPECT_GT(g_matrix.win_n, 0);
  const void* area = g_matrix.win.data();
  first = g_results;
  frame(40, 2);
  ASSERT_TRUE(frame_analyse());
  EXPECT_EQ(g_matrix.win.data(), area);  // the same area, cleared
  frame(150, 5);
  ASSERT_TRUE(frame_analyse());
  EXPECT_EQ(std::memcmp(&first, &g_results, sizeof first), 0);
  mat_release();
}

}  // namespace
