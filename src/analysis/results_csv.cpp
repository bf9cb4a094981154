#include "analysis/results_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "analysis/forces.h"
#include "analysis/pipe_sizing.h"
#include "analysis/results.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/model.h"

namespace analysis {

namespace {

// ",%.9g" of a float at `out` (room for 40 characters); returns the end.
// The nine significant digits are rounded (half to even) from the float's
// exact binary value m * 2^e with 128-bit integers, so the text is exactly
// printf's, at about half the cost of to_chars with a precision; values
// outside the range that arithmetic covers (below about 1e-22) and
// non-finite ones go through to_chars.
char* fmt9(char* out, float f) {
  *out++ = ',';
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const int be = int((bits >> 23) & 0xff);
  uint32_t m = bits & 0x7fffff;
  char* const start = out;
  auto fallback = [&] { return std::to_chars(start, start + 38, double(f), std::chars_format::general, 9).ptr; };
  if (be == 0xff) return fallback();
  if (bits >> 31) *out++ = '-';
  if (be == 0 && m == 0) {
    *out++ = '0';
    return out;
  }
  int e;
  if (be == 0) e = -149;
  else { m |= 0x800000; e = be - 150; }
  // |f| = m * 2^e. X = floor(log10|f|) estimated, corrected below.
  // 2^(e+b-1) <= |f| < 2^(e+b) with b the bit length of m.
  const int b2 = e + 31 - __builtin_clz(m);
  int X = (b2 * 78913) >> 18;  // floor(b2 * log10(2)), exact for |b2| < 2^12
  using u128 = unsigned __int128;
  static const u128 pow10[] = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, u128(10000000000ull),
      u128(100000000000ull), u128(1000000000000ull), u128(10000000000000ull), u128(100000000000000ull),
      u128(1000000000000000ull), u128(10000000000000000ull), u128(100000000000000000ull),
      u128(1000000000000000000ull), u128(10000000000000000000ull), u128(10000000000000000000ull) * 10,
      u128(10000000000000000000ull) * 100, u128(10000000000000000000ull) * 1000,
      u128(10000000000000000000ull) * 10000, u128(10000000000000000000ull) * 100000,
      u128(10000000000000000000ull) * 1000000, u128(10000000000000000000ull) * 10000000,
      u128(10000000000000000000ull) * 100000000, u128(10000000000000000000ull) * 1000000000,
      u128(10000000000000000000ull) * 10000000000ull, u128(10000000000000000000ull) * 100000000000ull};
  uint64_t D = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int p = 8 - X;
    if (p > 30 || p < -30) return fallback();
    u128 q, r, half2;  // value*10^p = q + r/den; round half to even
    bool exact_half = false, above_half = false;
    if (p >= 0) {
      const u128 N = u128(m) * pow10[p];
      if (e >= 0) {
        if (e > 60) return fallback();
        q = N << e;
        r = 0;
      } else {
        const int s = -e;
        if (s >= 127) return fallback();
        q = N >> s;
        r = N & ((u128(1) << s) - 1);
        half2 = u128(1) << (s - 1);
        exact_half = r == half2;
        above_half = r > half2;
      }
    } else {
      if (e < 0 || e > 100) return fallback();
      const u128 I = u128(m) << e;
      const u128 P = pow10[-p];
      q = I / P;
      r = I % P;
      exact_half = 2 * r == P;
      above_half = 2 * r > P;
    }
    if (q >= 1000000000) { ++X; continue; }
    if (q < 100000000) { --X; continue; }
    if (above_half || (exact_half && (q & 1))) ++q;
    if (q == 1000000000) { q = 100000000; ++X; }
    D = uint64_t(q);
    break;
  }
  if (D == 0) return fallback();
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char dig[9];
  const uint32_t v = uint32_t(D), rest = v % 100000000u, h = rest / 10000u, l = rest % 10000u;
  dig[0] = char('0' + v / 100000000u);
  std::memcpy(dig + 1, pairs + 2 * (h / 100u), 2);
  std::memcpy(dig + 3, pairs + 2 * (h % 100u), 2);
  std::memcpy(dig + 5, pairs + 2 * (l / 100u), 2);
  std::memcpy(dig + 7, pairs + 2 * (l % 100u), 2);
  int nd = 9;
  while (nd > 1 && dig[nd - 1] == '0') --nd;
  if (X < -4 || X >= 9) {
    *out++ = dig[0];
    if (nd > 1) { *out++ = '.'; for (int i = 1; i < nd; ++i) *out++ = dig[i]; }
    *out++ = 'e';
    int x = X;
    if (x < 0) { *out++ = '-'; x = -x; } else *out++ = '+';
    if (x >= 100) { *out++ = char('0' + x / 100); x %= 100; }
    *out++ = char('0' + x / 10);
    *out++ = char('0' + x % 10);
    return out;
  }
  if (X >= 0) {
    for (int i = 0; i <= X; ++i) *out++ = dig[i];
    if (nd > X + 1) { *out++ = '.'; for (int i = X + 1; i < nd; ++i) *out++ = dig[i]; }
    return out;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = 0; i < -X - 1; ++i) *out++ = '0';
  for (int i = 0; i < nd; ++i) *out++ = dig[i];
  return out;
}

void num(std::string& out, float v) {
  char buf[40];
  out.append(buf, fmt9(buf, v));
}

void row_start(std::string& out, int a, int b) {
  out += std::to_string(a);
  out += ',';
  out += std::to_string(b);
}

}  // namespace

bool results_write_csv(const std::string& dir, Cp866& error) {
  if (!make_folders(dir, error)) return false;
  const int cases = std::min(g_results.case_count, case_cap);
  const int nodes = std::min(g_model.node_count, node_cap);
  const int supports = std::min(g_model.support_count, support_cap);
  const int bars = std::min(g_model.elem_count, elem_cap);

  // Each text is reserved whole at once (at most 17 characters a number,
  // 24 for the numbers that start a row): growing it by doubling would copy
  // it and have fresh memory mapped for it several times over.
  std::string d = "case,node,ux,uy,uz,rx,ry,rz\n";
  d.reserve(d.size() + size_t(cases) * size_t(nodes) * (24 + 6 * 17));
  for (int c = 1; c <= cases; ++c)
    for (int k = 1; k <= nodes; ++k) {
      row_start(d, c, k);
      for (int j = 1; j <= dof; ++j) num(d, g_results.disp[dof * (k - 1) + j][c]);
      d += '\n';
    }

  std::string r = "case,support,node,direction,reaction\n";
  r.reserve(r.size() + size_t(cases) * size_t(supports) * (48 + 17));
  for (int c = 1; c <= cases; ++c)
    for (int s = 1; s <= supports; ++s) {
      const int e = g_model.support[s];
      row_start(r, c, s);
      r += ',' + std::to_string(SUPPORT_NODE(e)) + ',' + std::to_string(SUPPORT_DIR(e));
      num(r, g_results.reaction[s][c]);
      r += '\n';
    }

  std::string b = "case,bar,node1,node2,N,Qy,Qz,Mk,Mz1,Mz2,My1,My2,sigmaN,sigma_min,sigma_max,Ncr,Nfix\n";
  b.reserve(b.size() + size_t(cases) * size_t(bars) * (48 + 13 * 17));
  const NodeBars index;
  for (int c = 1; c <= cases; ++c)
    for (int e = 1; e <= bars; ++e) {
      row_start(b, c, e);
      b += ',' + std::to_string(std::abs(g_model.elem[e].n[0])) + ',' +
           std::to_string(std::abs(g_model.elem[e].n[1]));
      const EndMoments m = bar_end_moments(e, c, index);
      const BarStress s = bar_stress(e, c, index);
      for (float v : {g_results.N[e][c], g_results.Qy[e][c], g_results.Qz[e][c], g_results.Mk[e][c], m.Mz1, m.Mz2,
                      m.My1, m.My2, s.sigN, s.sigMin, s.sigMax, s.Nk, s.Nz})
        num(b, v);
      b += '\n';
    }

  // Pipe bars with the required outer diameter for the wall thickness and
  // class step the calculations menu starts with (1 and 5).
  std::string p = "bar,required_D,class\n";
  const PipeSizing sizing;
  for (int e = 1; e <= bars; ++e) {
    if (!bar_is_pipe(e)) continue;
    const float D = pipe_required_diameter(e, sizing.wall).D_req;
    const float j = D / sizing.step;
    p += std::to_string(e);
    num(p, D);
    p += ',' + (std::isfinite(j) && j >= 0 && j < 1e9f ? std::to_string(static_cast<long>(j) + 1) : std::string()) +
         '\n';
  }

  // The four files are one set: all are replaced, or none.
  return file_write_set({{dir + "/displacements.csv", d},
                         {dir + "/reactions.csv", r},
                         {dir + "/bar_forces.csv", b},
                         {dir + "/pipe_sizing.csv", p}},
                        error);
}

}  // namespace analysis
