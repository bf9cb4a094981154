#include "analysis/matrix.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/number.h"
#include "base/text.h"

namespace analysis {

MatStore g_matrix;

float mat_default_getb(int, int) {
  g_matrix.report->message(0, T(" Не задана процедура MAT-GETB"));
  return 0.0f;
}
bool mat_default_add_page() { return g_matrix.store.add_page(); }
void mat_default_putb(int, int, float) { g_matrix.report->message(0, T(" Не задана процедура MAT-GETB")); }

namespace {

// The first fault since the set-up is reported on line 0 and waits for a key;
// the solution then stops at its next check.
void report_fault(const char* utf8) {
  if (g_matrix.fault) return;
  g_matrix.fault = true;
  g_matrix.report->message(0, T(utf8), Pause::Key);
}

bool nonzero_bits(double v) { return v != 0.0 || std::signbit(v); }

// Where linear index L lives: area 0 the pages (offset L), area 1 the saved
// rows' own pages (offset from saved_base), area 2 the file (record L - top).
// `run`: entries from L on that stay in the same piece.
struct Piece {
  int area;
  int64_t off;
  int64_t run;
};

Piece locate_pages(int64_t L) {
  if (L <= g_matrix.top) return {0, L, std::min(int64_t(mat_page) - L % mat_page, g_matrix.top - L + 1)};
  if (L < g_matrix.saved_base) return {2, L - g_matrix.top, g_matrix.saved_base - L};
  const int64_t s = L - g_matrix.saved_base;
  if (s < g_matrix.saved_cap) return {1, s, std::min(int64_t(mat_page) - s % mat_page, g_matrix.saved_cap - s)};
  return {2, L - g_matrix.top, INT64_MAX};
}

// Area 3: the compact rows. An entry of rows 1..n outside its row's window
// is where it always is, but its piece ends where the next window begins.
Piece locate(int64_t L) {
  const int n = g_matrix.win_n;
  if (n == 0 || L < 1 || L > int64_t(n) * n) return locate_pages(L);
  const int64_t q = (L - 1) / n;
  const int i = int(q) + 1, j = int(L - 1 - q * n) + 1;
  const int a = g_matrix.wlo[size_t(i)], b = g_matrix.whi[size_t(i)];
  if (j >= a && j <= b) return {3, g_matrix.woff[size_t(i)] + (j - a), b - j + 1};
  Piece p = locate_pages(L);
  if (j < a)
    p.run = std::min<int64_t>(p.run, a - j);
  else if (i < n)
    p.run = std::min<int64_t>(p.run, int64_t(n - j) + g_matrix.wlo[size_t(i) + 1]);
  return p;
}

double* win_ptr() { return static_cast<double*>(g_matrix.win.data()); }

double* area_ptr(int area, int64_t off) {
  if (area == 3) return win_ptr() + off;
  const SpillStore& s = area == 0 ? g_matrix.store : g_matrix.saved;
  return static_cast<double*>(s.page(int(off / mat_page))) + off % mat_page;
}

std::vector<uint8_t>& area_dirty(int area) { return area == 0 ? g_matrix.dirty : g_matrix.saved_dirty; }

void mark_chunks(int area, int64_t off, int64_t cnt) {
  if (cnt <= 0) return;
  if (area == 3) {
    g_matrix.win_dirty = true;
    return;
  }
  std::vector<uint8_t>& d = area_dirty(area);
  const int64_t a = off >> mat_chunk_shift, b = (off + cnt - 1) >> mat_chunk_shift;
  for (int64_t c = a; c <= b; ++c) {
    if (d[size_t(c)]) continue;
    // An unwritten chunk holds zeros. Writing one of them first makes the
    // system supply the page at once; the callers read the span before
    // they write it, which would first map the shared zero page and then
    // take a second fault to replace it.
    *area_ptr(area, c << mat_chunk_shift) = 0.0;
    d[size_t(c)] = 1;
  }
}

void note_disk(int64_t rec, int64_t cnt) {
  if (g_matrix.disk_dirty_hi < g_matrix.disk_dirty_lo) {
    g_matrix.disk_dirty_lo = rec;
    g_matrix.disk_dirty_hi = rec + cnt - 1;
  } else {
    g_matrix.disk_dirty_lo = std::min(g_matrix.disk_dirty_lo, rec);
    g_matrix.disk_dirty_hi = std::max(g_matrix.disk_dirty_hi, rec + cnt - 1);
  }
}

// Entry L above top is record L - top of the file (record 0 is never used).
// A failed read yields zeros.
bool disk_read(int64_t L, double* buf, int64_t cnt, const char* who) {
  const SpillStatus st = g_matrix.store.read(L - g_matrix.top, buf, cnt);
  if (st == SpillStatus::NotOpen) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    return false;
  }
  if (st != SpillStatus::Ok) {
    report_fault(" Ошибка чтения файла MAT.TMP. Расчет прерван");
    return false;
  }
  return true;
}

bool disk_write(int64_t L, const double* buf, int64_t cnt, const char* who) {
  const SpillStatus st = g_matrix.store.write(L - g_matrix.top, buf, cnt);
  if (st == SpillStatus::NotOpen) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    return false;
  }
  if (st != SpillStatus::Ok) {
    report_fault(" Ошибка записи в файл MAT.TMP. Расчет прерван");
    return false;
  }
  note_disk(L - g_matrix.top, cnt);
  return true;
}

constexpr int64_t page_bytes = int64_t(mat_page) * int64_t(sizeof(double));

// Address space the rest of the program keeps beside the pages: the pages
// are obtained first, and a program whose every later allocation fails
// cannot even show its menu.
int64_t headroom(int64_t limit) { return std::max<int64_t>(int64_t(128) << 20, limit / 5); }

// Pages that fit under the address-space limit of the process (RLIMIT_AS)
// beside what it already uses and the headroom; max_pages without a limit.
int pages_within_limit(int max_pages) {
  rlimit rl{};
  if (getrlimit(RLIMIT_AS, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return max_pages;
  const int64_t limit = int64_t(rl.rlim_cur);
  int64_t used = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    long long pages = 0;
    if (std::fscanf(f, "%lld", &pages) == 1) used = pages * int64_t(sysconf(_SC_PAGESIZE));
    std::fclose(f);
  }
  const int64_t room = limit - used - headroom(limit);
  // A few pages (3 MB) are always tried, so that under a tight limit the
  // program still analyses a small frame in memory rather than none.
  const int64_t pages = std::max<int64_t>(room <= 0 ? 0 : room / page_bytes, mat_min_pages);
  return int(std::min<int64_t>(max_pages, pages));
}

// Pages while pages * 16380 < want and fewer than max_pages are held;
// false when an allocation failed.
bool take_pages(int64_t want, int max_pages) {
  while (int64_t(g_matrix.store.pages()) * mat_page < want && g_matrix.store.pages() < max_pages)
    if (!g_matrix.add_page()) return false;
  return true;
}

}  // namespace

void mat_alloc(int budget, int max_pages) {
  if (g_matrix.store.pages() > 0) return;
  max_pages = pages_within_limit(std::clamp(max_pages, 0, mat_page_cap));
  const int64_t want = int64_t(budget) * budget;
  if (!take_pages(want, max_pages)) {
    // Memory ran out before the budget: the loop ends there, quietly, but
    // the pages give back a share so that the program can go on working;
    // the store's node limit follows from what it keeps, and whatever a
    // solution needs beyond it goes to the scratch file.
    const int got = g_matrix.store.pages();
    g_matrix.store.release();
    take_pages(want, got - got / 4 - 1);
  }
  g_matrix.top = g_matrix.store.mem_records() - 1;
  g_matrix.dirty.assign(size_t((g_matrix.top + 1) >> mat_chunk_shift) + 1, 0);
  g_matrix.saved_base = g_matrix.top + 1;
  g_matrix.saved_cap = 0;
  g_matrix.env_valid = false;
}

void mat_release() {
  g_matrix.win.release();
  g_matrix.win_n = 0;
  g_matrix.win_used = 0;
  g_matrix.win_dirty = false;
  g_matrix.store.release();
  g_matrix.saved.release();
  g_matrix.top = -1;
  g_matrix.saved_base = 0;
  g_matrix.saved_cap = 0;
  g_matrix.dirty.clear();
  g_matrix.saved_dirty.clear();
  mat_work_release();
  g_matrix.recip = std::vector<double>();
  g_matrix.factor_n = 0;
  g_matrix.env_valid = false;
  g_matrix.disk_dirty_lo = 0;
  g_matrix.disk_dirty_hi = -1;
}
void mat_work_release() {
  g_matrix.rhs_work = std::vector<double>();
  g_matrix.corr_work = std::vector<double>();
  g_matrix.wide_work = std::vector<long double>();
}

int64_t mat_capacity() { return g_matrix.top; }

int mat_node_limit(int max_nodes) {
  if (g_matrix.top < 0) return 0;
  int64_t r = int64_t(std::sqrt(double(g_matrix.top)));
  while (r * r > g_matrix.top) --r;
  while ((r + 1) * (r + 1) <= g_matrix.top) ++r;
  return int(std::min<int64_t>(r / 6, max_nodes));
}

void mat_reset() {
  // The pages go as well: a later mat_alloc obtains them for its own budget
  // instead of finding the pages of an earlier run.
  mat_release();
  g_matrix.tmp_name = "MAT.TMP";
  g_matrix.store.set_name(g_matrix.tmp_name);
  g_matrix.lo = 1;
  g_matrix.hi = 0;
  g_matrix.fault = false;
  g_matrix.env_valid = false;
  g_matrix.factor_n = 0;
  install_hook(g_matrix.MAT_GETB, nullptr);
  install_hook(g_matrix.MAT_PUTB, nullptr);
  install_hook(g_matrix.add_page, nullptr);
  g_matrix.report = &silent_reporter();
}

void mat_install_b(float (*get)(int, int), void (*put)(int, int, float)) {
  install_hook(g_matrix.MAT_GETB, get);
  install_hook(g_matrix.MAT_PUTB, put);
}

bool mat_fault() { return g_matrix.fault; }

bool mat_setup(int n, int saved_rows, Reporter& report) {
  if (g_matrix.store.pages() == 0) mat_alloc();  // not obtained at start-up: now
  g_matrix.fault = false;
  g_matrix.report = &report;
  saved_rows = std::max(saved_rows, 0);
  const int64_t V = int64_t(n) * n;
  const int64_t total = V + int64_t(n) * saved_rows;
  report.progress(0, T(" Объем матрицы ") + NUM_TO_STR(double(V), 8, 0));
  const int64_t M = g_matrix.top < V ? g_matrix.top : V;
  report.progress(1, T(" В основной памяти       ") + NUM_TO_STR(double(M), 8, 0) + " " +
                   NUM_TO_STR(8.0 * double(M), 8, 0) + T("байт"));

  // Saved rows above top get pages of their own, kept from run to run.
  g_matrix.saved_base = std::max(g_matrix.top, V) + 1;
  const int64_t need = std::max<int64_t>(total - g_matrix.saved_base + 1, 0);
  g_matrix.saved.grow_to(need);
  g_matrix.saved_cap = std::min<int64_t>(need, g_matrix.saved.mem_records());
  g_matrix.saved_dirty.resize(size_t(g_matrix.saved.mem_records() >> mat_chunk_shift) + 1, 0);
  // What neither holds goes to the file: the part of the matrix above top,
  // and the saved rows only when their pages could not be had.
  g_matrix.file_end = g_matrix.saved_cap < need ? total : V;

  bool ok = true;
  if (g_matrix.top < g_matrix.file_end) {
    const int64_t D = g_matrix.file_end - g_matrix.top + 1;
    report.progress(2, T(" На диске                ") + NUM_TO_STR(double(D), 8, 0) + " " +
                     NUM_TO_STR(8.0 * double(D), 8, 0) + T("байт"));
    g_matrix.disk_dirty_lo = 0;
    g_matrix.disk_dirty_hi = -1;
    g_matrix.store.set_name(g_matrix.tmp_name);
    if (g_matrix.store.renew_file() != SpillStatus::Ok) {
      report_fault(" Ошибка создания файла MAT.TMP. Расчет прерван");
      ok = false;
    } else {
      const double zero = 0.0;
      ok = disk_write(g_matrix.top + 1, &zero, 1, "MAT_SETUP") && disk_write(g_matrix.file_end, &zero, 1, "MAT_SETUP");
      // A new file reads as zeros: nothing of it needs clearing yet.
      g_matrix.disk_dirty_lo = 0;
      g_matrix.disk_dirty_hi = -1;
    }
  }
  g_matrix.win_n = 0;
  g_matrix.lo = 1;
  g_matrix.hi = n;
  g_matrix.saved_rows = saved_rows;
  g_matrix.env_valid = false;
  g_matrix.factor_n = 0;
  g_matrix.rowlo.assign(size_t(n + saved_rows) + 1, 1);
  g_matrix.rowhi.assign(size_t(n + saved_rows) + 1, n);
  g_matrix.colhi.assign(size_t(n) + 1, n);
  return ok;
}

bool mat_plan_rows(int n, const std::vector<int>& lo, const std::vector<int>& hi) {
  g_matrix.win_n = 0;
  if (n < 1 || n != g_matrix.hi || g_matrix.lo != 1 || lo.size() < size_t(n) + 1 || hi.size() < size_t(n) + 1)
    return false;
  // The compact rows stand in for the pages, never for the file: a matrix
  // that does not fit in the pages keeps its layout in memory and file.
  if (int64_t(n) * n > g_matrix.top) return false;
  rlimit rl{};
  if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) return false;
  std::vector<int64_t>& off = g_matrix.woff;
  off.assign(size_t(n) + 2, 0);
  int64_t used = 0;
  for (int i = 1; i <= n; ++i) {
    const int a = std::clamp(lo[size_t(i)], 1, n), b = std::clamp(hi[size_t(i)], a - 1, n);
    off[size_t(i)] = used;
    used += b - a + 1;
  }
  // Only the windows of the last plan can have been written: they are
  // cleared, unless a larger area (a fresh one) replaces them anyway.
  const size_t bytes = size_t(used) * sizeof(double);
  if (g_matrix.win_dirty && g_matrix.win.size() >= bytes)
    std::memset(g_matrix.win.data(), 0, size_t(g_matrix.win_used) * sizeof(double));
  else if (g_matrix.win_dirty)
    g_matrix.win.release();
  g_matrix.win_dirty = false;
  g_matrix.win_used = 0;
  if (!g_matrix.win.reserve(bytes)) return false;
  g_matrix.wlo.assign(size_t(n) + 2, 1);
  g_matrix.whi.assign(size_t(n) + 2, 0);
  for (int i = 1; i <= n; ++i) {
    g_matrix.wlo[size_t(i)] = std::clamp(lo[size_t(i)], 1, n);
    g_matrix.whi[size_t(i)] = std::clamp(hi[size_t(i)], g_matrix.wlo[size_t(i)] - 1, n);
  }
  g_matrix.win_used = used;
  g_matrix.win_n = n;
  return true;
}

int64_t mat_index(int i, int j) {
  return int64_t(g_matrix.hi - g_matrix.lo + 1) * (i - 1) + j - g_matrix.lo + 1;
}

double MAT_GET(int i, int j) {
  const int64_t L = mat_index(i, j);
  if (L < 0) return 0.0;
  const Piece w = locate(L);
  if (w.area != 2) return *area_ptr(w.area, w.off);
  double v = 0.0;
  disk_read(L, &v, 1, "MAT_GET");
  return v;
}

void mat_env_note(int i, int j) {
  if (!g_matrix.env_valid || i < 1 || i > g_matrix.hi + g_matrix.saved_rows || j < 1 || j > g_matrix.hi) return;
  if (g_matrix.rowlo[i] > g_matrix.rowhi[i]) {
    g_matrix.rowlo[i] = g_matrix.rowhi[i] = j;
  } else {
    if (j < g_matrix.rowlo[i]) g_matrix.rowlo[i] = j;
    if (j > g_matrix.rowhi[i]) g_matrix.rowhi[i] = j;
  }
  if (i <= g_matrix.hi && i > g_matrix.colhi[j]) g_matrix.colhi[j] = i;
}

void MAT_PUT(int i, int j, double v) {
  const int64_t L = mat_index(i, j);
  if (L < 0) return;
  const Piece w = locate(L);
  if (w.area == 3) {
    *area_ptr(w.area, w.off) = v;
    g_matrix.win_dirty = true;
  } else if (w.area != 2) {
    *area_ptr(w.area, w.off) = v;
    area_dirty(w.area)[size_t(w.off >> mat_chunk_shift)] = 1;
  } else if (!disk_write(L, &v, 1, "MAT_PUT")) {
    return;
  }
  if (nonzero_bits(v)) mat_env_note(i, j);
}

double* mat_row_direct(int i, int j, int cnt, bool write) {
  if (g_matrix.win_n > 0 && i >= 1 && i <= g_matrix.win_n && j >= g_matrix.wlo[size_t(i)] &&
      j + cnt - 1 <= g_matrix.whi[size_t(i)] && cnt > 0) {
    if (write) g_matrix.win_dirty = true;
    return win_ptr() + g_matrix.woff[size_t(i)] + (j - g_matrix.wlo[size_t(i)]);
  }
  return mat_direct(mat_index(i, j), cnt, write);
}

double* mat_direct(int64_t L, int64_t cnt, bool write) {
  if (L < 0 || cnt <= 0) return nullptr;
  const Piece w = locate(L);
  if (w.area == 2 || w.run < cnt) return nullptr;
  if (write) mark_chunks(w.area, w.off, cnt);
  return area_ptr(w.area, w.off);
}

bool mat_read_span(int64_t L, double* buf, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    const Piece w = locate(L);
    const int64_t take = std::min(cnt, w.run);
    if (w.area == 2) {
      if (!disk_read(L, buf, take, "MAT_GET")) return false;
    } else {
      std::memcpy(buf, area_ptr(w.area, w.off), size_t(take) * sizeof(double));
    }
    L += take;
    buf += take;
    cnt -= take;
  }
  return true;
}

bool mat_write_span(int64_t L, const double* buf, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    const Piece w = locate(L);
    const int64_t take = std::min(cnt, w.run);
    if (w.area == 2) {
      if (!disk_write(L, buf, take, "MAT_PUT")) return false;
    } else {
      mark_chunks(w.area, w.off, take);
      std::memcpy(area_ptr(w.area, w.off), buf, size_t(take) * sizeof(double));
    }
    L += take;
    buf += take;
    cnt -= take;
  }
  return true;
}

namespace {

// Zeroes the written chunks of entries off..off+cnt-1 of a memory area.
void zero_memory(int area, int64_t a, int64_t cnt) {
  if (cnt <= 0) return;
  if (area == 3) {
    if (g_matrix.win_dirty) std::memset(win_ptr() + a, 0, size_t(cnt) * sizeof(double));
    return;
  }
  const int64_t b = a + cnt - 1;
  std::vector<uint8_t>& dirty = area_dirty(area);
  const int64_t c0 = a >> mat_chunk_shift, c1 = b >> mat_chunk_shift;
  for (int64_t c = c0; c <= c1; ++c) {
    if (!dirty[size_t(c)]) continue;
    const int64_t first = c << mat_chunk_shift, last = ((c + 1) << mat_chunk_shift) - 1;
    const int64_t x = std::max(first, a), y = std::min(last, b);
    for (int64_t o = x; o <= y;) {  // a chunk may cross a page boundary
      const int64_t take = std::min(y - o + 1, int64_t(mat_page) - o % mat_page);
      std::memset(area_ptr(area, o), 0, size_t(take) * sizeof(double));
      o += take;
    }
    if (x == first && y == last) dirty[size_t(c)] = 0;  // clean only when all cleared
  }
}

// Zeroes the file entries a..b that were written since the file was created
// (the rest reads as zeros).
bool zero_disk(int64_t a, int64_t b) {
  if (g_matrix.disk_dirty_hi < g_matrix.disk_dirty_lo) return true;
  a = std::max(a, g_matrix.disk_dirty_lo + g_matrix.top);
  b = std::min(b, g_matrix.disk_dirty_hi + g_matrix.top);
  static const std::vector<double> zeros(4096, 0.0);
  for (int64_t L = a; L <= b;) {
    const int64_t take = std::min<int64_t>(b - L + 1, int64_t(zeros.size()));
    if (!disk_write(L, zeros.data(), take, "MAT_PUT")) return false;
    L += take;
  }
  return true;
}

}  // namespace

bool mat_zero_span(int64_t L, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    const Piece w = locate(L);
    const int64_t take = std::min(cnt, w.run);
    if (w.area == 2) {
      if (!zero_disk(L, L + take - 1)) return false;
    } else {
      zero_memory(w.area, w.off, take);
    }
    L += take;
    cnt -= take;
  }
  return true;
}

void mat_clear_rows(int n) {
  const int rows = n + g_matrix.saved_rows;
  g_matrix.factor_n = 0;
  if (g_matrix.hi != n || g_matrix.lo != 1) {
    // Unusual bounds: clear entry by entry.
    g_matrix.env_valid = false;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) MAT_PUT(i, j, 0.0);
    return;
  }
  mat_zero_span(1, int64_t(n) * n);
  if (g_matrix.win_n == n) g_matrix.win_dirty = false;  // every window was cleared
  g_matrix.rowlo.assign(size_t(rows) + 1, 1);
  g_matrix.rowhi.assign(size_t(rows) + 1, n);  // saved rows: not known
  for (int i = 1; i <= n; ++i) g_matrix.rowhi[size_t(i)] = 0;
  g_matrix.colhi.assign(size_t(n) + 1, 0);
  g_matrix.env_valid = true;
}

}  // namespace analysis
