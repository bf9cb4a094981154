/*
 * Keeps the drawing's words and strings, each in a store that starts in memory and spills into a
 * scratch file. Word access takes a fast path through the page pointers in g_store.page while the
 * index is at most NMAS, and goes through SpillStore above that. Strings are found by walking
 * their length bytes, helped by a remembered position. File errors end up in g_store.failed, which
 * callers clear before an operation and test after it. store_configure must run before anything
 * else here, because it creates both stores.
 */
#include "drawing/store.h"

#include <algorithm>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "base/number.h"
#include "display/display_report.h"
#include "drawing/objects.h"

namespace drawing {

StoreState g_store;

namespace {

// Records of a scratch file kept in memory at a time.
constexpr int64_t mas_file_block = 1024;
// Text records are single bytes, so this block is 4096 bytes, as much as 1024 words of four bytes.
constexpr int64_t text_file_block = 4096;

// Must follow each page added to the word store: MAS_GET and MAS_PUT trust page and NMAS without
// asking SpillStore. One page of 5400 words gives NMAS 5399.
void refresh_pages() {
  SpillStore& s = *g_store.mas;
  g_store.page.clear();
  for (int p = 0; p < s.pages(); ++p) g_store.page.push_back(static_cast<float*>(s.page(p)));
  g_store.NMAS = long(s.mem_records()) - 1;
}

// Shows a scratch-file failure once per operation and marks it failed.
void io_fault(const SpillStore& s, SpillStatus st, bool writing) {
  // Taken before anything else runs, since building the text or showing it could change errno.
  // Callers set errno to 0 before the store call, so a nonzero value belongs to that call.
  const int err = errno;
  if (g_store.failed) return;
  g_store.failed = true;
  Cp866 what;
  switch (st) {
    case SpillStatus::CreateFailed: what = T("Ошибка создания файла "); break;
    case SpillStatus::ReadFailed: what = T("Ошибка чтения файла "); break;
    default: what = writing ? T("Ошибка записи в файл ") : T("Ошибка чтения файла "); break;
  }
  what += Cp866::from_bytes(s.name());
  if (err != 0) what += Cp866::from_bytes(std::string(": ") + std::strerror(err));
  display_reporter().message(0, what, Pause::Key);
}

// Opens "MAS.TMP" at the first word above the memory part.
bool mas_open() {
  SpillStore& s = *g_store.mas;
  if (s.file_open()) return true;
  display_reporter().message(0, T("MAS_PUT-Открытие файла") + NUM_TO_STR(double(g_store.NMAS), 8, 0),
                             Pause::Brief);
  // Cleared after the message, so that an error left by the display is not reported as the file's.
  errno = 0;
  const SpillStatus st = s.open_file();
  if (st != SpillStatus::Ok) {
    io_fault(s, st, true);
    return false;
  }
  return true;
}

}  // namespace

// Code that knows only the WordStore interface gets the same page, file and error handling as
// direct callers.
float StoreState::word_get(long index) { return MAS_GET(index); }
void StoreState::word_put(long index, float value) { MAS_PUT(index, value); }

void store_configure(const StoreLimits& limits) {
  StoreLimits l = limits;
  // Limits too small to work with are raised. Text positions start at 1, so a buffer of 2 is the
  // smallest that holds a position in memory.
  if (l.page_words < 16) l.page_words = 16;
  if (l.max_added_pages < 0) l.max_added_pages = 0;
  if (l.text_buffer < 2) l.text_buffer = 2;
  g_store.limits = l;
  g_store.mas = std::make_unique<SpillStore>("MAS.TMP", 4, l.page_words, 1 + l.max_added_pages, 1,
                                             mas_file_block);
  g_store.text = std::make_unique<SpillStore>("TXT.TMP", 1, l.text_buffer, 1, 0, text_file_block);
  g_store.mas->add_page();
  g_store.text->add_page();
  refresh_pages();
  g_store.failed = false;
  // Word 0 is kept for the end address, so the first record of an empty drawing would go to word
  // 1.
  g_store.end = g_store.current = g_store.previous = 1;
  g_store.count = g_store.number = 0;
  g_store.strings = 0;
  g_store.text_hint_n = 0;
  g_store.text_free = 1;
  objects_reset();
}

void store_reset() { store_configure(StoreLimits{}); }

void store_release() {
  if (g_store.mas) g_store.mas->release();
  if (g_store.text) g_store.text->release();
  g_store.page.clear();
  // With NMAS at -1 the in-memory test fails for every index, so the released pages are no longer
  // reached through the fast path.
  g_store.NMAS = -1;
}

// With pages of 5400 words, word 5400 is offset 0 of page 1. A negative index is ignored without a
// message. With the default limits, 201 pages hold words 0 to 1085399, and word 1085400 is the
// first for the file.
void MAS_PUT(long i, float v) {
  StoreState& s = g_store;
  if (i >= 0 && i <= s.NMAS) {
    const long pw = s.limits.page_words;
    s.page[size_t(i / pw)][i % pw] = v;
    return;
  }
  if (i < 0) return;
  // Pages are added in order until i lies in memory or no more can be had.
  while (i > s.NMAS && s.mas->add_page()) refresh_pages();
  if (i <= s.NMAS) {
    // Recurses once at most, because i now lies within NMAS.
    MAS_PUT(i, v);
    return;
  }
  if (!mas_open()) return;
  errno = 0;
  const SpillStatus st = s.mas->put(i, &v);
  if (st != SpillStatus::Ok) io_fault(*s.mas, st, true);
}

float MAS_GET(long i) {
  StoreState& s = g_store;
  if (i >= 0 && i <= s.NMAS) {
    const long pw = s.limits.page_words;
    return s.page[size_t(i / pw)][i % pw];
  }
  if (i < 0 || !s.mas->file_open()) {
    display_reporter().message(
        0, T("MAS_GET-Файл не открыт-IA,NMAS") + NUM_TO_STR(double(i), 8, 0) + NUM_TO_STR(double(s.NMAS), 8, 0),
        Pause::Key);
    return 0.0f;
  }
  float v = 0.0f;
  errno = 0;
  const SpillStatus st = s.mas->get(i, &v);
  if (st == SpillStatus::NotWritten) return 0.0f;  // never written: reads as zero
  if (st != SpillStatus::Ok) {
    io_fault(*s.mas, st, false);
    return 0.0f;
  }
  return v;
}

long mas_get_int(long i) {
  const float v = MAS_GET(i);
  // Written as a negated comparison so that NaN, which fails every comparison, also gives 0 along
  // with values too large to convert.
  if (!(std::fabs(v) < 2e9f)) return 0;
  // 2.5 becomes 2 and 3.5 becomes 4.
  return long(std::nearbyint(v));  // the default rounding: halves to even
}

void mas_get_words(long i, float* out, long n) {
  StoreState& s = g_store;
  if (n <= 0) return;
  if (i >= 0 && i + n - 1 <= s.NMAS) {
    const long pw = s.limits.page_words;
    for (long k = 0; k < n;) {
      // Copies up to the end of the current page at a time, since pages need not be adjacent in
      // memory. With 5400 words per page, 5 words from 5398 are copied as 2 from page 0 and 3 from
      // page 1.
      const long at = (i + k) % pw, take = std::min(n - k, pw - at);
      std::memcpy(out + k, s.page[size_t((i + k) / pw)] + at, size_t(take) * sizeof(float));
      k += take;
    }
    return;
  }
  if (i > s.NMAS && s.mas->file_open()) {
    // All in the scratch file: one read of the store for the n words.
    errno = 0;
    const SpillStatus st = s.mas->get(i, out, n);
    if (st == SpillStatus::Ok) return;
    if (st != SpillStatus::NotWritten) io_fault(*s.mas, st, false);
    for (long k = 0; k < n; ++k) out[k] = 0.0f;
    if (st == SpillStatus::NotWritten)  // partly written: word by word
      for (long k = 0; k < n; ++k) out[k] = MAS_GET(i + k);
    return;
  }
  // Across the end of the memory part: the two parts on their own.
  if (i >= 0 && i <= s.NMAS && s.mas->file_open()) {
    // The first part ends exactly at NMAS and the second starts at NMAS + 1, so each recursive
    // call falls into one of the cases above and does not split again.
    const long in_mem = s.NMAS + 1 - i;
    mas_get_words(i, out, in_mem);
    mas_get_words(i + in_mem, out + in_mem, n - in_mem);
    return;
  }
  for (long k = 0; k < n; ++k) out[k] = MAS_GET(i + k);
}

void mas_put_words(long i, const float* src, long n) {
  StoreState& s = g_store;
  if (n <= 0 || i < 0) return;
  // The flag is cleared for the length of the call to tell a failure here from an earlier one; the
  // earlier one is merged back at the end.
  const bool was = s.failed;
  s.failed = false;
  // This one write adds the pages or opens the file for the whole range. If it fails, none of the
  // lower words has been touched.
  MAS_PUT(i + n - 1, src[n - 1]);  // reach the top first
  if (!s.failed) {
    const long pw = s.limits.page_words;
    long k = 0;
    while (k < n - 1 && i + k <= s.NMAS) {
      const long at = (i + k) % pw, take = std::min({n - 1 - k, pw - at, s.NMAS + 1 - (i + k)});
      std::memcpy(s.page[size_t((i + k) / pw)] + at, src + k, size_t(take) * sizeof(float));
      k += take;
    }
    // What remains lies wholly above NMAS. The last word is already stored, hence n - 1 - k.
    if (k < n - 1) {
      errno = 0;
      const SpillStatus st = s.mas->put(i + k, src + k, n - 1 - k);
      if (st != SpillStatus::Ok) io_fault(*s.mas, st, true);
    }
  }
  s.failed = s.failed || was;
}

void mas_get3(long i, float& x, float& y, float& z) {
  float w[3];
  mas_get_words(i, w, 3);
  x = w[0];
  y = w[1];
  z = w[2];
}

void mas_put3(long i, float x, float y, float z) {
  MAS_PUT(i, x);
  MAS_PUT(i + 1, y);
  MAS_PUT(i + 2, z);
}

bool mas_push(long i, int n) { return formula_push_words(g_store, i, n); }
bool mas_pop(long i, int n) { return formula_pop_words(g_store, i, n); }

// ---- Text store ----

namespace {

void text_put_bytes(long p, const unsigned char* src, long n) {
  SpillStore& t = *g_store.text;
  if (n <= 0) return;
  // The last byte goes to p + n - 1. With a buffer of 8000, two bytes at 7998 still fit in memory
  // and three need the file.
  if (p + n > t.mem_records() && !t.file_open()) {
    errno = 0;
    const SpillStatus st = t.open_file();
    if (st != SpillStatus::Ok) {
      io_fault(t, st, true);
      return;
    }
  }
  errno = 0;
  const SpillStatus st = t.put(p, src, n);
  if (st != SpillStatus::Ok) io_fault(t, st, true);
}

void text_get_bytes(long p, unsigned char* dst, long n) {
  SpillStore& t = *g_store.text;
  // Bytes that cannot be read stay zero, so an unreadable length byte counts as an empty string.
  std::memset(dst, 0, size_t(n));
  if (n <= 0) return;
  if (p + n > t.mem_records() && !t.file_open()) {
    // Only the part in memory can be read.
    const long in_mem = std::max(0L, long(t.mem_records()) - p);
    if (in_mem > 0) t.get(p, dst, in_mem);
    return;
  }
  errno = 0;
  const SpillStatus st = t.get(p, dst, n);
  if (st != SpillStatus::Ok && st != SpillStatus::NotWritten) io_fault(t, st, false);
}

// Position of string n (1 .. strings), 0 when there is none.
long text_position(int n) {
  if (n < 1 || n > g_store.strings) return 0;
  int k = 1;
  long p = 1;
  // The hint helps only for the same or a later string; an earlier one is sought from position 1
  // again. Strings of 4 and 2 characters put string 2 at 6 and string 3 at 9.
  if (g_store.text_hint_n >= 1 && g_store.text_hint_n <= n) {
    k = g_store.text_hint_n;
    p = g_store.text_hint_p;
  }
  for (; k < n; ++k) p += txt_byte(p) + 1;
  g_store.text_hint_n = n;
  g_store.text_hint_p = p;
  return p;
}

}  // namespace

int txt_byte(long p) {
  unsigned char b = 0;
  text_get_bytes(p, &b, 1);
  return b;
}

int TXT_PUT(const Cp866& s) {
  const std::string& b = s.bytes();
  // The length has to fit in one byte, so characters after the 255th are dropped.
  const long len = std::min<long>(long(b.size()), 255);
  std::string rec(1, char(len));
  rec.append(b, 0, size_t(len));
  const bool was = g_store.failed;
  g_store.failed = false;
  text_put_bytes(g_store.text_free, reinterpret_cast<const unsigned char*>(rec.data()), long(rec.size()));
  // Returns with the failure flag still set, so the caller sees it through store_failed().
  if (g_store.failed) return 0;  // nothing counted: the free position stays
  g_store.failed = was;
  g_store.text_free += long(rec.size());
  ++g_store.strings;
  // A string number given again (after a failed operation took strings
  // back) may stand at another place than the hint remembers.
  if (g_store.text_hint_n >= g_store.strings) g_store.text_hint_n = 0;
  return g_store.strings;
}

Cp866 TXT_GET(int n) {
  const long p = text_position(n);
  // The empty result for a missing string looks the same as a stored empty string.
  if (p == 0) return Cp866();
  const int len = txt_byte(p);
  std::string s(size_t(len), '\0');
  text_get_bytes(p + 1, reinterpret_cast<unsigned char*>(s.data()), len);
  return Cp866::from_bytes(std::move(s));
}

void TXT_SET(int n, const Cp866& s) {
  const long p = text_position(n);
  if (p == 0) return;
  const long old_len = txt_byte(p);
  const long len = std::min<long>(long(s.bytes().size()), 255);
  // Replacing 4 characters by 6 gives d = 2, and the tail moves from p + 5 to p + 7.
  const long d = len - old_len;
  const long tail_from = p + 1 + old_len;
  const long tail_len = g_store.text_free - tail_from;
  // The strings after it move by d: read whole, then written at their new
  // place, so nothing is overwritten before it is moved; on a failure the
  // free position stays and the old string stands.
  std::string tail(size_t(std::max(0L, tail_len)), '\0');
  text_get_bytes(tail_from, reinterpret_cast<unsigned char*>(tail.data()), long(tail.size()));
  std::string rec(1, char(len));
  rec.append(s.bytes(), 0, size_t(len));
  rec += tail;
  const bool was = g_store.failed;
  g_store.failed = false;
  if (d > 0) {
    // Reach the new end first, so that a full disk stops before anything moved.
    const unsigned char last = tail.empty() ? (rec.empty() ? 0 : rec.back()) : tail.back();
    // Writes the byte that belongs at the new end, so the full write below only repeats it. A
    // shorter or equal string needs no new room and skips this.
    text_put_bytes(g_store.text_free + d - 1, &last, 1);
  }
  if (!g_store.failed) text_put_bytes(p, reinterpret_cast<const unsigned char*>(rec.data()), long(rec.size()));
  if (g_store.failed) return;
  g_store.failed = was;
  g_store.text_free += d;
  if (g_store.text_hint_n > n) g_store.text_hint_p += d;  // the strings after n moved
}

// ---- Drawing ----

void drawing_clear() {
  g_store.count = 0;
  g_store.current = g_store.previous = g_store.end = 1;
  g_store.strings = 0;
  g_store.text_hint_n = 0;
  g_store.text_free = 1;
  g_store.number = 0;
  // A zero in word 0 marks the drawing as empty for drawing_start; the old record words are left
  // in place.
  MAS_PUT(0, 0.0f);
  objects_cleared();
}

void drawing_start() { g_objects.next = MAS_GET(0) > 0 ? 1 : 0; }

bool drawing_next() {
  // The position is not advanced here, so the step to the following record depends on read_header.
  // There is one shared position: a second walk begun inside the loop disturbs the outer one.
  const long a = g_objects.next;
  if (a > 0 && a < g_store.end) {
    read_header(a);
    return true;
  }
  return false;
}

Cp866 store_info_line(int lang) {
  long free_words = 0;
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // Free memory in words of four bytes: 1000000 pages of 4096 bytes give 1024000000. The limit is
  // tested in double, before the integer product could overflow, and larger amounts show as
  // 2000000000. If sysconf fails, 0 is shown.
  if (pages > 0 && size > 0) free_words = long(double(pages) * double(size) / 4.0 > 2e9 ? 2e9 : pages * (size / 4));
  Cp866 s = lang == 0 ? T("Объектов ") : T("Number of obj.");
  s += Cp866::from_bytes(std::to_string(g_store.count));
  s += lang == 0 ? T(" Память") : T(" Memory");
  s += NUM_TO_STR(double(g_store.end), 5, 0);
  s += lang == 0 ? T(" Свободно") : T(" Free");
  s += NUM_TO_STR(double(free_words), 7, 0);
  s += lang == 0 ? T(" Строк") : T(" Strings");
  s += NUM_TO_STR(double(g_store.strings), 5, 0);
  s += T(" ");
  s += NUM_TO_STR(double(g_store.text_free), 5, 0);
  return s;
}

}  // namespace drawing
