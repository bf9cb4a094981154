// The analysis of a frame data file under libFuzzer: any file that reads and
// is small enough to analyse quickly must go through the checks and the
// analysis without a crash, and a completed run never holds a result that is
// not a finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "analysis/matrix.h"
#include "analysis/results.h"
#include "analysis/run.h"
#include "app/shell/reset.h"
#include "frame/model.h"
#include "frame/rmt.h"

using namespace base;
using namespace analysis;
using namespace frame;
using namespace app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    // A scratch file of its own, in case a frame spills.
    g_matrix.tmp_name = "MAT.FUZZ." + std::to_string(::getpid()) + ".TMP";
    return true;
  }();
  (void)once;
  reset_all();
  std::string title;
  Cp866 error, note;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (!rmt_parse(in, title, error, note)) return 0;
  if (g_model.node_count > 60 || g_model.elem_count > 120 || g_model.panel_count > 20) return 0;
  mat_release();
  mat_alloc(dof * 60 + support_cap + 8);
  const RunOutcome out = run_start(node_cap);
  if (out == RunOutcome::Done) {
    const ResultTables& r = g_results;
    for (int c = 1; c <= r.case_count && c <= case_cap; ++c)
      for (int i = 1; i <= r.eq_count && i <= eq_rows; ++i)
        if (!std::isfinite(r.disp[i][c])) std::abort();
  }
  mat_release();
  return 0;
}
