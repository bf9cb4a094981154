#include "analysis/matrix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/text.h"

MatStore MAT;

namespace {

float default_getb(int, int) {
  MSG_PRINT(0, T(" Не задана процедура MAT-GETB"));
  return 0.0f;
}
void default_putb(int, int, float) { MSG_PRINT(0, T(" Не задана процедура MAT-GETB")); }

// The first fault since the set-up is reported on line 0 and waits for a key;
// the solution then stops at its next check.
void report_fault(const char* utf8) {
  if (MAT.fault) return;
  MAT.fault = true;
  MSG_PRINT(0, T(utf8));
  KEY_READ();
}

bool nonzero_bits(double v) { return v != 0.0 || std::signbit(v); }

void mark_chunks(int64_t L, int64_t cnt) {
  if (cnt <= 0) return;
  int64_t a = L >> MAT_CHUNK_SHIFT, b = (L + cnt - 1) >> MAT_CHUNK_SHIFT;
  for (int64_t c = a; c <= b; ++c) MAT.dirty[c] = 1;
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

bool disk_read(int64_t L, double* buf, int64_t cnt, const char* who) {
  if (MAT.fd < 0) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    std::fill(buf, buf + cnt, 0.0);
    return false;
  }
  size_t bytes = size_t(cnt) * sizeof(double);
  ssize_t got = pread(MAT.fd, buf, bytes, off_t(L - MAT.top) * off_t(sizeof(double)));
  if (got != ssize_t(bytes)) {
    report_fault(" Ошибка чтения файла MAT.TMP. Расчет прерван");
    std::fill(buf, buf + cnt, 0.0);
    return false;
  }
  return true;
}

bool disk_write(int64_t L, const double* buf, int64_t cnt, const char* who) {
  if (MAT.fd < 0) {
    std::string m = std::string(who) + "-Файл не открыт";
    report_fault(m.c_str());
    return false;
  }
  size_t bytes = size_t(cnt) * sizeof(double);
  ssize_t put = pwrite(MAT.fd, buf, bytes, off_t(L - MAT.top) * off_t(sizeof(double)));
  if (put != ssize_t(bytes)) {
    report_fault(" Ошибка записи в файл MAT.TMP. Расчет прерван");
    return false;
  }
  note_disk(L - MAT.top, cnt);
  return true;
}

void close_file(bool remove) {
  if (MAT.fd >= 0) close(MAT.fd);
  MAT.fd = -1;
  if (remove && MAT.tmp_created) unlink(MAT.tmp_name.c_str());
  MAT.tmp_created = false;
  MAT.disk_dirty_lo = 0;
  MAT.disk_dirty_hi = -1;
}

// Removes the scratch file however the program ends normally.
struct FileGuard {
  ~FileGuard() { close_file(true); }
} file_guard;

}  // namespace

void MAT_ALLOC(int budget, int max_pages) {
  if (MAT.pages > 0) return;
  max_pages = std::clamp(max_pages, 0, MAT_PAGE_CAP);
  const int64_t want = int64_t(budget) * budget;
  while (int64_t(MAT.pages) * MAT_PAGE < want && MAT.pages < max_pages) {
    // calloc: pages never written stay untouched (and zero) until used.
    void* p = std::calloc(MAT_PAGE, sizeof(double));
    if (!p) break;
    MAT.page[MAT.pages++] = static_cast<double*>(p);
  }
  MAT.top = int64_t(MAT.pages) * MAT_PAGE - 1;
  MAT.dirty.assign(size_t((MAT.top + 1) >> MAT_CHUNK_SHIFT) + 1, 0);
  MAT.env_valid = false;
}

void MAT_RELEASE() {
  for (int p = 0; p < MAT.pages; ++p) {
    std::free(MAT.page[p]);
    MAT.page[p] = nullptr;
  }
  MAT.pages = 0;
  MAT.top = -1;
  MAT.dirty.clear();
  MAT.env_valid = false;
  close_file(true);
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
  MAT.MAT_GETB = default_getb;
  MAT.MAT_PUTB = default_putb;
}

void MAT_INSTALL_B(float (*get)(int, int), void (*put)(int, int, float)) {
  MAT.MAT_GETB = get;
  MAT.MAT_PUTB = put;
}

bool MAT_FAULT() { return MAT.fault; }

bool MAT_SETUP(int n, int saved_rows) {
  MAT.fault = false;
  const int64_t V = int64_t(n) * n;
  MSG_PRINT(0, T(" Объем матрицы ") + NUM_TO_STR(double(V), 8, 0));
  const int64_t M = MAT.top < V ? MAT.top : V;
  MSG_PRINT(1, T(" В основной памяти       ") + NUM_TO_STR(double(M), 8, 0) + " " +
                   NUM_TO_STR(8.0 * double(M), 8, 0) + T("байт"));
  // The saved support rows follow the matrix and must be held too.
  const int64_t total = int64_t(n) * (int64_t(n) + std::max(saved_rows, 0));
  bool ok = true;
  if (MAT.top < total) {
    const int64_t D = total - MAT.top + 1;
    MSG_PRINT(2, T(" На диске                ") + NUM_TO_STR(double(D), 8, 0) + " " +
                     NUM_TO_STR(8.0 * double(D), 8, 0) + T("байт"));
    close_file(false);
    MAT.fd = open(MAT.tmp_name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (MAT.fd < 0) {
      report_fault(" Ошибка создания файла MAT.TMP. Расчет прерван");
      ok = false;
    } else {
      MAT.tmp_created = true;
      const double zero = 0.0;
      ok = disk_write(MAT.top + 1, &zero, 1, "MAT_SETUP") &&
           disk_write(total, &zero, 1, "MAT_SETUP");
      // A new file reads as zeros: nothing of it needs clearing yet.
      MAT.disk_dirty_lo = 0;
      MAT.disk_dirty_hi = -1;
    }
  }
  MAT.lo = 1;
  MAT.hi = n;
  MAT.env_valid = false;
  MAT.rowlo.assign(size_t(n) + 1, 0);
  MAT.rowhi.assign(size_t(n) + 1, 0);
  MAT.colhi.assign(size_t(n) + 1, 0);
  return ok;
}

int64_t MAT_INDEX(int i, int j) {
  return int64_t(MAT.hi - MAT.lo + 1) * (i - 1) + j - MAT.lo + 1;
}

double MAT_GET(int i, int j) {
  const int64_t L = MAT_INDEX(i, j);
  if (L < 0) return 0.0;
  if (L <= MAT.top) return MAT.page[L / MAT_PAGE][L % MAT_PAGE];
  double v = 0.0;
  disk_read(L, &v, 1, "MAT_GET");
  return v;
}

void MAT_ENV_NOTE(int i, int j) {
  if (!MAT.env_valid || i < 1 || i > MAT.hi || j < 1 || j > MAT.hi) return;
  if (MAT.rowlo[i] > MAT.rowhi[i]) {
    MAT.rowlo[i] = MAT.rowhi[i] = j;
  } else {
    if (j < MAT.rowlo[i]) MAT.rowlo[i] = j;
    if (j > MAT.rowhi[i]) MAT.rowhi[i] = j;
  }
  if (i > MAT.colhi[j]) MAT.colhi[j] = i;
}

void MAT_PUT(int i, int j, double v) {
  const int64_t L = MAT_INDEX(i, j);
  if (L < 0) return;
  if (L <= MAT.top) {
    MAT.page[L / MAT_PAGE][L % MAT_PAGE] = v;
    MAT.dirty[size_t(L >> MAT_CHUNK_SHIFT)] = 1;
  } else if (!disk_write(L, &v, 1, "MAT_PUT")) {
    return;
  }
  if (nonzero_bits(v)) MAT_ENV_NOTE(i, j);
}

double* MAT_DIRECT(int64_t L, int64_t cnt, bool write) {
  if (L < 0 || cnt <= 0 || L + cnt - 1 > MAT.top) return nullptr;
  const int64_t p = L / MAT_PAGE, off = L % MAT_PAGE;
  if (off + cnt > MAT_PAGE) return nullptr;
  if (write) mark_chunks(L, cnt);
  return MAT.page[p] + off;
}

bool MAT_READ_SPAN(int64_t L, double* buf, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    if (L > MAT.top) return disk_read(L, buf, cnt, "MAT_GET");
    const int64_t off = L % MAT_PAGE;
    const int64_t take = std::min({cnt, int64_t(MAT_PAGE) - off, MAT.top - L + 1});
    std::memcpy(buf, MAT.page[L / MAT_PAGE] + off, size_t(take) * sizeof(double));
    L += take;
    buf += take;
    cnt -= take;
  }
  return true;
}

bool MAT_WRITE_SPAN(int64_t L, const double* buf, int64_t cnt) {
  while (cnt > 0) {
    if (L < 0) return false;
    if (L > MAT.top) return disk_write(L, buf, cnt, "MAT_PUT");
    const int64_t off = L % MAT_PAGE;
    const int64_t take = std::min({cnt, int64_t(MAT_PAGE) - off, MAT.top - L + 1});
    std::memcpy(MAT.page[L / MAT_PAGE] + off, buf, size_t(take) * sizeof(double));
    mark_chunks(L, take);
    L += take;
    buf += take;
    cnt -= take;
  }
  return true;
}

void MAT_CLEAR_ROWS(int n) {
  const int64_t first = 1, last = int64_t(n) * n;
  if (MAT.hi != n || MAT.lo != 1) {
    // Unusual bounds: clear entry by entry.
    MAT.env_valid = false;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) MAT_PUT(i, j, 0.0);
  } else {
    // Memory part: only chunks written since they were last cleared.
    const int64_t mem_last = std::min(last, MAT.top);
    if (mem_last >= first) {
      const int64_t c0 = first >> MAT_CHUNK_SHIFT, c1 = mem_last >> MAT_CHUNK_SHIFT;
      for (int64_t c = c0; c <= c1; ++c) {
        if (!MAT.dirty[size_t(c)]) continue;
        int64_t a = std::max(c << MAT_CHUNK_SHIFT, first);
        int64_t b = std::min(((c + 1) << MAT_CHUNK_SHIFT) - 1, mem_last);
        // Entries of the chunk may cross page boundaries.
        for (int64_t L = a; L <= b;) {
          int64_t off = L % MAT_PAGE;
          int64_t take = std::min(b - L + 1, int64_t(MAT_PAGE) - off);
          std::memset(MAT.page[L / MAT_PAGE] + off, 0, size_t(take) * sizeof(double));
          L += take;
        }
        // The chunk is clean only when all of it was cleared.
        if (a == (c << MAT_CHUNK_SHIFT) && b == ((c + 1) << MAT_CHUNK_SHIFT) - 1)
          MAT.dirty[size_t(c)] = 0;
      }
    }
    // File part: only records written since the file was created.
    if (last > MAT.top && MAT.disk_dirty_hi >= MAT.disk_dirty_lo) {
      int64_t a = std::max(MAT.disk_dirty_lo + MAT.top, std::max(first, MAT.top + 1));
      int64_t b = std::min(MAT.disk_dirty_hi + MAT.top, last);
      static const std::vector<double> zeros(4096, 0.0);
      for (int64_t L = a; L <= b && !MAT.fault;) {
        int64_t take = std::min<int64_t>(b - L + 1, int64_t(zeros.size()));
        if (!disk_write(L, zeros.data(), take, "MAT_PUT")) break;
        L += take;
      }
    }
  }
  MAT.rowlo.assign(size_t(n) + 1, 1);
  MAT.rowhi.assign(size_t(n) + 1, 0);
  MAT.colhi.assign(size_t(n) + 1, 0);
  MAT.env_valid = MAT.hi == n && MAT.lo == 1;
}
