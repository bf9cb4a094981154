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
  char dig[20] = {};  // nine digits; the rest lets the copies below take fixed sizes
  const uint32_t v = uint32_t(D), rest = v % 100000000u, h = rest / 10000u, l = rest % 10000u;
  dig[0] = char('0' + v / 100000000u);
  std::memcpy(dig + 1, pairs + 2 * (h / 100u), 2);
  std::memcpy(dig + 3, pairs + 2 * (h % 100u), 2);
  std::memcpy(dig + 5, pairs + 2 * (l / 100u), 2);
  std::memcpy(dig + 7, pairs + 2 * (l % 100u), 2);
  int nd = 9;
  while (nd > 1 && dig[nd - 1] == '0') --nd;
  // The digits are copied in fixed sizes and the end is then put where the
  // text ends (the caller's room takes the bytes written beyond it).
  if (X < -4 || X >= 9) {
    out[0] = dig[0];
    if (nd > 1) {
      out[1] = '.';
      std::memcpy(out + 2, dig + 1, 8);
      out += nd + 1;
    } else {
      out += 1;
    }
    *out++ = 'e';
    int x = X;
    if (x < 0) { *out++ = '-'; x = -x; } else *out++ = '+';
    if (x >= 100) { *out++ = char('0' + x / 100); x %= 100; }
    *out++ = char('0' + x / 10);
    *out++ = char('0' + x % 10);
    return out;
  }
  if (X >= 0) {
    std::memcpy(out, dig, 9);
    if (nd > X + 1) {
      std::memcpy(out + X + 2, dig + X + 1, 8);
      out[X + 1] = '.';
      return out + nd + 1;
    }
    return out + X + 1;
  }
  // 0.000ddd: X is -1 .. -4.
  std::memcpy(out, "0.000", 5);
  std::memcpy(out + 1 - X, dig, 9);
  return out + 1 - X + nd;
}

// An integer in decimal at `out`, as std::to_string writes it; returns the end.
char* put_int(char* out, long v) {
  char tmp[24];
  int n = 0;
  unsigned long u = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  if (v < 0) *out++ = '-';
  do {
    tmp[n++] = char('0' + u % 10);
    u /= 10;
  } while (u > 0);
  while (n > 0) *out++ = tmp[--n];
  return out;
}

// One row at a time into a line buffer, appended to the block whole.
struct Row {
  char buf[512];
  char* p = buf;
  Row& i(long v) {
    if (p != buf) *p++ = ',';
    p = put_int(p, v);
    return *this;
  }
  Row& f(float v) {
    p = fmt9(p, v);
    return *this;
  }
  Row& text(std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
    return *this;
  }
  void end(std::string& block) {
    *p++ = '\n';
    block.append(buf, p);
    p = buf;
  }
};

// A file made case by case: its header, then rows(block, c) for c = 1..cases.
template <class Rows>
std::function<bool(std::string&)> by_case(const char* header, int cases, Rows rows) {
  return [header, cases, rows, c = 0](std::string& block) mutable {
    if (c == 0) block += header;
    else rows(block, c);
    return ++c <= cases;
  };
}

}  // namespace

bool results_write_csv(const std::string& dir, Cp866& error) {
  if (!make_folders(dir, error)) return false;
  const int cases = std::min(g_results.case_count, case_cap);
  const int nodes = std::min(g_model.node_count, node_cap);
  const int supports = std::min(g_model.support_count, support_cap);
  const int bars = std::min(g_model.elem_count, elem_cap);

  // Every file is made and written a block at a time (one load case per
  // part), so the texts are never held whole.
  auto displacements = [nodes](std::string& block, int c) {
    Row r;
    for (int k = 1; k <= nodes; ++k) {
      r.i(c).i(k);
      for (int j = 1; j <= dof; ++j) r.f(g_results.disp[dof * (k - 1) + j][c]);
      r.end(block);
    }
  };
  auto reactions = [supports](std::string& block, int c) {
    Row r;
    for (int s = 1; s <= supports; ++s) {
      const int e = g_model.support[s];
      r.i(c).i(s).i(SUPPORT_NODE(e)).i(SUPPORT_DIR(e)).f(g_results.reaction[s][c]).end(block);
    }
  };
  const NodeBars index;
  auto bar_forces = [bars, &index](std::string& block, int c) {
    Row r;
    for (int e = 1; e <= bars; ++e) {
      r.i(c).i(e).i(std::abs(g_model.elem[e].n[0])).i(std::abs(g_model.elem[e].n[1]));
      const EndMoments m = bar_end_moments(e, c, index);
      const BarStress s = bar_stress(e, c, index);
      for (float v : {g_results.N[e][c], g_results.Qy[e][c], g_results.Qz[e][c], g_results.Mk[e][c], m.Mz1, m.Mz2,
                      m.My1, m.My2, s.sigN, s.sigMin, s.sigMax, s.Nk, s.Nz})
        r.f(v);
      r.end(block);
    }
  };
  // Pipe bars with the required outer diameter for the wall thickness and
  // class step the calculations menu starts with (1 and 5); one part.
  auto pipes = [bars](std::string& block, int) {
    const PipeSizing sizing;
    Row r;
    for (int e = 1; e <= bars; ++e) {
      if (!bar_is_pipe(e)) continue;
      const float D = pipe_required_diameter(e, sizing.wall).D_req;
      const float j = D / sizing.step;
      r.i(e).f(D).text(",");
      if (std::isfinite(j) && j >= 0 && j < 1e9f) r.p = put_int(r.p, static_cast<long>(j) + 1);
      r.end(block);
    }
  };

  // The four files are one set: all are replaced, or none.
  return file_write_set({{dir + "/displacements.csv", by_case("case,node,ux,uy,uz,rx,ry,rz\n", cases, displacements)},
                         {dir + "/reactions.csv", by_case("case,support,node,direction,reaction\n", cases, reactions)},
                         {dir + "/bar_forces.csv",
                          by_case("case,bar,node1,node2,N,Qy,Qz,Mk,Mz1,Mz2,My1,My2,sigmaN,sigma_min,sigma_max,Ncr,Nfix\n",
                                  cases, bar_forces)},
                         {dir + "/pipe_sizing.csv", by_case("bar,required_D,class\n", 1, pipes)}},
                        error);
}

}  // namespace analysis
