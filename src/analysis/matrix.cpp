#include "analysis/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/number.h"
#include "base/text.h"

MatStore MAT;

float mat_default_getb(int, int) {
  MAT.report->message(0, T(" Не задана процедура MAT-GETB"));
  return 0.0f;
}
void mat_default_putb(int, int, float) { MAT.report->message(0, T(" Не задана процедура MAT-GETB")); }

namespace {

// The first fault since the set-up is reported on line 0 and waits for a key;
// the solution then stops at its next check.
void report_fault(const char* utf8) {
  if (MAT.fault) return;
  MAT.fault = true;
  MAT.report->message(0, T(utf8), Pause::key);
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

Piece locate(int64_t L) {
  if (L <= MAT.top) return {0, L, std::min(int64_t(MAT_PAGE) - L % MAT_PAGE, MAT.top - L + 1)};
  if (L < MAT.saved_base) return {2, L - MAT.top, MAT.saved_base - L};
  const int64_t s = L - MAT.saved_base;
  if (s < MAT.saved_cap) return {1, s, std::min(int64_t(MAT_PAGE) - s % MAT_PAGE, MAT.saved_cap - s)};
  return {2, L - MAT.top, INT64_MAX};
}

double* area_ptr(int area, int64_t off) {
  const SpillStore& s = area == 0 ? MAT.store : MAT.saved;
  return static_cast<double*>(s.page(int(off / MAT_PAGE))) + off % MAT_PAGE;
}

std::vector<uint8_t>& area_dirty(int area) { return area == 0 ? MAT.dirty : MAT.saved_dirty; }

void mark_chunks(int area, int64_t off, int64_t cnt) {
  if (cnt <= 0) return;
  std::vector<uint8_t>& d = area_dirty(area);
  const int64_t a = off >> MAT_CHUNK_SHIFT, b = (off + cnt - 1) >> MAT_CHUNK_SHIFT;
  for (int64_t c = a; c <= b; ++c) d[size_t(c)] = 1;
}

void note_disk(int64_t rec, int64_t cnt) {
  if (MAT.disk_dirty_hi < MAT.disk_dirty_lo) {
    MAT.disk_dirty_lo = rec;
    MAT.disk_dirty_hi = rec + cnt - 1;
  } else {
    MAT.disk_dirty_lo = std::min(MAT.disk_dirty_lo, rec);
    MAT.disk_dirty_hi = std::max(MAT.disk_dirty_hi, rec + cnt - 1);
  }
}

// Entry L above top is record L - top of the file (record 0 is never used).
// A failed read yields zeros.
bool disk_read(int64_t L, double* buf, int64_t cnt, const char* who) {
  const SpillStatus st = MAT.store.read(L - MAT.top, buf, cnt);
  if (st == SpillStatus::not_open) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    return false;
  }
  if (st != SpillStatus::ok) {
    report_fault(" Ошибка чтения файла MAT.TMP. Расчет прерван");
    return false;
  }
  return true;
}

bool disk_write(int64_t L, const double* buf, int64_t cnt, const char* who) {
  const SpillStatus st = MAT.store.write(L - MAT.top, buf, cnt);
  if (st == SpillStatus::not_open) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    return false;
  }
  if (st != SpillStatus::ok) {
    report_fault(" Ошибка записи в файл MAT.TMP. Расчет прерван");
    return false;
  }
  note_disk(L - MAT.top, cnt);
  return true;
}

}  // namespace

void MAT_ALLOC(int budget, int max_pages) {
  if (MAT.store.pages() > 0) return;
  max_pages = std::clamp(max_pages, 0, MAT_PAGE_CAP);
  const int64_t want = int64_t(budget) * budget;
  while (int64_t(MAT.store.pages()) * MAT_PAGE < want && MAT.store.pages() < max_pages)
    if (!MAT.store.add_page()) break;
  MAT.top = MAT.store.mem_records() - 1;
  MAT.dirty.assign(size_t((MAT.top + 1) >> MAT_CHUNK_SHIFT) + 1, 0);
  MAT.saved_base = MAT.top + 1;
  MAT.saved_cap = 0;
  MAT.env_valid = false;
}

void MAT_RELEASE() {
  MAT.store.release();
  MAT.saved.release();
  MAT.top = -1;
  MAT.saved_base = 0;
  MAT.saved_cap = 0;
  MAT.dirty.clear();
  MAT.saved_dirty.clear();
  MAT.env_valid = false;
  MAT.disk_dirty_lo = 0;
  MAT.disk_dirty_hi = -1;
}
int64_t MAT_CAPACITY() { return MAT.top; }

int MAT_NODE_LIMIT(int max_nodes) {
  if (MAT.top < 0) return 0;
  int64_t r = int64_t(std::sqrt(double(MAT.top)));
  while (r * r > MAT.top) --r;
  while ((r + 1) * (r + 1) <= MAT.top) ++r;
  return int(std::min<int64_t>(r / 6, max_nodes));
}

void MAT_RESET() {
  MAT.lo = 1;
  MAT.hi = 0;
  MAT.fault = false;
  MAT.env_valid = false;
  install_hook(MAT.MAT_GETB, nullptr);
  install_hook(MAT.MAT_PUTB, nullptr);
  MAT.report = &silent_reporter();
}

void MAT_INSTALL_B(float (*get)(int, int), void (*put)(int, int, float)) {
  install_hook(MAT.MAT_GETB, get);
  install_hook(MAT.MAT_PUTB, put);
}

bool MAT_FAULT() { return MAT.fault; }

bool MAT_SETUP(int n, int saved_rows, Reporter& report) {
  if (MAT.store.pages() == 0) MAT_ALLOC();  // not obtained at start-up: now
  MAT.fault = false;
  MAT.report = &report;
  saved_rows = std::max(saved_rows, 0);
  const int64_t V = int64_t(n) * n;
  const int64_t total = V + int64_t(n) * saved_rows;
  report.progress(0, T(" Объем матрицы ") + NUM_TO_STR(double(V), 8, 0));
  const int64_t M = MAT.top < V ? MAT.top : V;
  report.progress(1, T(" В основной памяти       ") + NUM_TO_STR(double(M), 8, 0) + " " +
                   NUM_TO_STR(8.0 * double(M), 8, 0) + T("байт"));

  // Saved rows above top get pages of their own, kept from run to run.
  MAT.saved_base = std::max(MAT.top, V) + 1;
  const int64_t need = std::max<int64_t>(total - MAT.saved_base + 1, 0);
  MAT.saved.grow_to(need);
  MAT.saved_cap = std::min<int64_t>(need, MAT.saved.mem_records());
  MAT.saved_dirty.resize(size_t(MAT.saved.mem_records() >> MAT_CHUNK_SHIFT) + 1, 0);
  // What neither holds goes to the file: the part of the matrix above top,
  // and the saved rows only when their pages could not be had.
  MAT.file_end = MAT.saved_cap < need ? total : V;

  bool ok = true;
  if (MAT.top < MAT.file_end) {
    const int64_t D = MAT.file_end - MAT.top + 1;
    report.progress(2, T(" На диске                ") + NUM_TO_STR(double(D), 8, 0) + " " +
                     NUM_TO_STR(8.0 * double(D), 8, 0) + T("байт"));
    MAT.disk_dirty_lo = 0;
    MAT.disk_dirty_hi = -1;
    MAT.store.set_name(MAT.tmp_name);
    if (MAT.store.renew_file() != SpillStatus::ok) {
      report_fault(" Ошибка создания файла MAT.TMP. Расчет прерван");
      ok = false;
    } else {
      const double zero = 0.0;
      ok = disk_write(MAT.top + 1, &zero, 1, "MAT_SETUP") && disk_write(MAT.file_end, &zero, 1, "MAT_SETUP");
      // A new file reads as zeros: nothing of it needs clearing yet.
      MAT.disk_dirty_lo = 0;
      MAT.disk_dirty_hi = -1;
    }
  }
  MAT.lo = 1;
  MAT.hi = n;
  MAT.saved_rows = saved_rows;
  MAT.env_valid = false;
  MAT.rowlo.assign(size_t(n + saved_rows) + 1, 1);
  MAT.rowhi.assign(size_t(n + saved_rows) + 1, n);
  MAT.colhi.assign(size_t(n) + 1, n);
  return ok;
}

int64_t MAT_INDEX(int i, int j) {
  return int64_t(MAT.hi - MAT.lo + 1) * (i - 1) + j - MAT.lo + 1;
}

double MAT_GET(int i, int j) {
  const int64_t L = MAT_INDEX(i, j);
  if (L < 0) return 0.0;
  const Piece w = locate(L);
  if (w.area != 2) return *area_ptr(w.area, w.off);
  double v = 0.0;
  disk_read(L, &v, 1, "MAT_GET");
  return v;
}

void MAT_ENV_NOTE(int i, int j) {
  if (!MAT.env_valid || i < 1 || i > MAT.hi + MAT.saved_rows || j < 1 || j > MAT.hi) return;
  if (MAT.rowlo[i] > MAT.rowhi[i]) {
    MAT.rowlo[i] = MAT.rowhi[i] = j;
  } else {
    if (j < MAT.rowlo[i]) MAT.rowlo[i] = j;
    if (j > MAT.rowhi[i]) MAT.rowhi[i] = j;
  }
  if (i <= MAT.hi && i > MAT.colhi[j]) MAT.colhi[j] = i;
}

void MAT_PUT(int i, int j, double v) {
  const int64_t L = MAT_INDEX(i, j);
  if (L < 0) return;
  const Piece w = locate(L);
  if (w.area != 2) {
    *area_ptr(w.area, w.off) = v;
    area_dirty(w.area)[size_t(w.off >> MAT_CHUNK_SHIFT)] = 1;
  } else if (!disk_write(L, &v, 1, "MAT_PUT")) {
    return;
  }
  if (nonzero_bits(v)) MAT_ENV_NOTE(i, j);
}

double* MAT_DIRECT(int64_t L, int64_t cnt, bool write) {
  if (L < 0 || cnt <= 0) return nullptr;
  const Piece w = locate(L);
  if (w.area == 2 || w.run < cnt) return nullptr;
  if (write) mark_chunks(w.area, w.off, cnt);
  return area_ptr(w.area, w.off);
}

bool MAT_READ_SPAN(int64_t L, double* buf, int64_t cnt) {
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

bool MAT_WRITE_SPAN(int64_t L, const double* buf, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    const Piece w = locate(L);
    const int64_t take = std::min(cnt, w.run);
    if (w.area == 2) {
      if (!disk_write(L, buf, take, "MAT_PUT")) return false;
    } else {
      std::memcpy(area_ptr(w.area, w.off), buf, size_t(take) * sizeof(double));
      mark_chunks(w.area, w.off, take);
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
  const int64_t b = a + cnt - 1;
  std::vector<uint8_t>& dirty = area_dirty(area);
  const int64_t c0 = a >> MAT_CHUNK_SHIFT, c1 = b >> MAT_CHUNK_SHIFT;
  for (int64_t c = c0; c <= c1; ++c) {
    if (!dirty[size_t(c)]) continue;
    const int64_t first = c << MAT_CHUNK_SHIFT, last = ((c + 1) << MAT_CHUNK_SHIFT) - 1;
    const int64_t x = std::max(first, a), y = std::min(last, b);
    for (int64_t o = x; o <= y;) {  // a chunk may cross a page boundary
      const int64_t take = std::min(y - o + 1, int64_t(MAT_PAGE) - o % MAT_PAGE);
      std::memset(area_ptr(area, o), 0, size_t(take) * sizeof(double));
      o += take;
    }
    if (x == first && y == last) dirty[size_t(c)] = 0;  // clean only when all cleared
  }
}

// Zeroes the file entries a..b that were written since the file was created
// (the rest reads as zeros).
bool zero_disk(int64_t a, int64_t b) {
  if (MAT.disk_dirty_hi < MAT.disk_dirty_lo) return true;
  a = std::max(a, MAT.disk_dirty_lo + MAT.top);
  b = std::min(b, MAT.disk_dirty_hi + MAT.top);
  static const std::vector<double> zeros(4096, 0.0);
  for (int64_t L = a; L <= b;) {
    const int64_t take = std::min<int64_t>(b - L + 1, int64_t(zeros.size()));
    if (!disk_write(L, zeros.data(), take, "MAT_PUT")) return false;
    L += take;
  }
  return true;
}

}  // namespace

bool MAT_ZERO_SPAN(int64_t L, int64_t cnt) {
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

void MAT_CLEAR_ROWS(int n) {
  const int rows = n + MAT.saved_rows;
  if (MAT.hi != n || MAT.lo != 1) {
    // Unusual bounds: clear entry by entry.
    MAT.env_valid = false;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) MAT_PUT(i, j, 0.0);
    return;
  }
  MAT_ZERO_SPAN(1, int64_t(n) * n);
  MAT.rowlo.assign(size_t(rows) + 1, 1);
  MAT.rowhi.assign(size_t(rows) + 1, n);  // saved rows: not known
  for (int i = 1; i <= n; ++i) MAT.rowhi[size_t(i)] = 0;
  MAT.colhi.assign(size_t(n) + 1, 0);
  MAT.env_valid = true;
}
