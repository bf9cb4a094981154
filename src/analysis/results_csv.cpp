#include "analysis/results_csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/forces.h"
#include "analysis/results.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace {

void num(std::string& out, double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, ",%.9g", v);
  out += buf;
}

void row_start(std::string& out, int a, int b) {
  out += std::to_string(a);
  out += ',';
  out += std::to_string(b);
}

bool write_file(const std::string& dir, const char* name, const std::string& text, Cp866& error) {
  return FILE_WRITE_ATOMIC(dir + "/" + name, text, error);
}

}  // namespace

bool RESULTS_WRITE_CSV(const std::string& dir, Cp866& error) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) {
    if (mkdir(dir.c_str(), 0777) != 0) {
      error = T(dir) + ": " + T(std::strerror(errno));
      return false;
    }
  } else if (!S_ISDIR(st.st_mode)) {
    error = T(dir) + ": " + T(std::strerror(ENOTDIR));
    return false;
  }
  const int cases = std::min(RESULTS.case_count, CASE_CAP);
  const int nodes = std::min(MODEL.node_count, NODE_CAP);
  const int supports = std::min(MODEL.support_count, SUPPORT_CAP);
  const int bars = std::min(MODEL.elem_count, ELEM_CAP);

  std::string d = "case,node,ux,uy,uz,rx,ry,rz\n";
  for (int c = 1; c <= cases; ++c)
    for (int k = 1; k <= nodes; ++k) {
      row_start(d, c, k);
      for (int j = 1; j <= DOF; ++j) num(d, RESULTS.disp[DOF * (k - 1) + j][c]);
      d += '\n';
    }

  std::string r = "case,support,node,direction,reaction\n";
  for (int c = 1; c <= cases; ++c)
    for (int s = 1; s <= supports; ++s) {
      const int e = MODEL.support[s];
      row_start(r, c, s);
      r += ',' + std::to_string(SUPPORT_NODE(e)) + ',' + std::to_string(SUPPORT_DIR(e));
      num(r, RESULTS.reaction[s][c]);
      r += '\n';
    }

  std::string b = "case,bar,node1,node2,N,Qy,Qz,Mk,Mz1,Mz2,My1,My2,sigmaN,sigma_min,sigma_max,Ncr,Nfix\n";
  for (int c = 1; c <= cases; ++c)
    for (int e = 1; e <= bars; ++e) {
      row_start(b, c, e);
      b += ',' + std::to_string(std::abs(MODEL.elem[e].n[0])) + ',' +
           std::to_string(std::abs(MODEL.elem[e].n[1]));
      const EndMoments m = BAR_END_MOMENTS(e, c);
      const BarStress s = BAR_STRESS(e, c);
      for (float v : {RESULTS.N[e][c], RESULTS.Qy[e][c], RESULTS.Qz[e][c], RESULTS.Mk[e][c], m.Mz1, m.Mz2,
                      m.My1, m.My2, s.sigN, s.sigMin, s.sigMax, s.Nk, s.Nz})
        num(b, v);
      b += '\n';
    }

  return write_file(dir, "displacements.csv", d, error) && write_file(dir, "reactions.csv", r, error) &&
         write_file(dir, "bar_forces.csv", b, error);
}
