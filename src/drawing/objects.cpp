#include "drawing/objects.h"

#include <algorithm>
#include <cmath>

#include "display/buffer.h"
#include "display/display_report.h"
#include "display/redraw.h"
#include "display/render.h"
#include "drawing/copy.h"
#include "drawing/select.h"
#include "drawing/store.h"
#include "platform/platform.h"

namespace drawing {

ObjectsState g_objects;

namespace {

// What a failed operation puts back.
struct Snapshot {
  // Besides the chain, the object number and the text counters go back, so a failed object uses up
  // neither a number nor the strings it had already taken.
  long end, current, previous, count, number, text_free;
  int strings, last_kind;
  bool prev_valid;
};
Snapshot g_before{};
bool g_prev_valid = false;  // the previous object is a record (not the empty drawing)
// A construction of several objects under way: the first of them sets the
// previous object, so that undo removes them all.
bool g_group_open = false;
bool g_group_begun = false;
// The records the last construction kept when this group opened: a group
// that makes nothing drops only what it kept itself, so that Ctrl-D still
// puts back what the last construction changed.
size_t g_kept_at_open = 0;

Snapshot take() {
  return {g_store.end, g_store.current, g_store.previous, g_store.count, g_store.number,
          g_store.text_free, g_store.strings, g_objects.last_kind, g_prev_valid};
}

// Moving the end back is enough to drop a half-written record: its words stay in the store but lie
// past the end.
void restore(const Snapshot& s) {
  g_store.end = s.end;
  g_store.current = s.current;
  g_store.previous = s.previous;
  g_store.count = s.count;
  g_store.number = s.number;
  g_store.text_free = s.text_free;
  g_store.strings = s.strings;
  g_objects.last_kind = s.last_kind;
  g_prev_valid = s.prev_valid;
  // Word 0 and the end marker lie in memory whenever the drawing is small;
  // a failure of these writes is already shown.
  const bool was = g_store.failed;
  MAS_PUT(0, float(g_store.end));
  MAS_PUT(g_store.end, 0.0f);
  g_store.failed = was;
}

// Keeps the rule that word 0 holds the end address and the word at the end is a zero link. An
// empty drawing has end 1, since records start at word 1.
void set_end(long end) {
  g_store.end = end;
  MAS_PUT(0, float(end));
  MAS_PUT(end, 0.0f);
}

// A kind outside the table gets a default KindOps, so callers can run its hooks without a test of
// their own.
const KindOps& ops(int kind) {
  static const KindOps none;
  return kind >= 0 && kind < Kind::table_size ? g_objects.kind[kind] : none;
}

// Words of the display block of the outline in the picture buffer.
long block_words(int p, int nv) { return 1 + 3L * (p + 2) + 3L * nv; }

}  // namespace

// From the low end the word holds level (8 bits), colour (6), kind (6) and status. For example
// 1083907 gives level 3, leaving 4234; then colour 10, leaving 66; then kind 2 and status 1. A
// negative word reads as zero in each field.
void unpack_attributes(long w, int& status, int& kind, int& colour, int& level) {
  if (w < 0) w = 0;
  level = int(w % 256);
  w /= 256;
  colour = int(w % 64);
  w /= 64;
  kind = int(w % 64);
  status = int(w / 64);
}

void kind_no_outline(long) {}
void kind_generic_screen(long) {}
long kind_no_transform(long, int) { return 0; }
int kind_no_cut(long, Pt, long[2]) {
  display_reporter().message(0, T("Объект не разрезается"), Pause::Key);
  return 0;
}

// Assigning a fresh state also empties the kind table, so the register calls have to come after
// it.
void objects_reset() {
  g_objects = ObjectsState{};
  g_prev_valid = false;
  g_group_open = g_group_begun = false;
  register_point(g_objects.kind[Kind::point]);
  register_line(g_objects.kind[Kind::line]);
  register_arc(g_objects.kind[Kind::arc]);
  register_mlin(g_objects.kind[Kind::mlin]);
  register_spline(g_objects.kind[Kind::spline]);
  register_plane(g_objects.kind[Kind::plane]);
  register_text(g_objects.kind[Kind::text]);
}

void objects_cleared() {
  g_objects.kept.clear();
  g_objects.next = 0;
  g_objects.last_kind = 0;
  g_prev_valid = false;
}

namespace {
// The nine header words of the record at a, decoded. Integer fields are
// rounded, halves to even, as mas_get_int reads them.
void decode_header(long a, const float w[header_words], ObjHeader& h) {
  auto word = [&w](int k) -> long {
    const float v = w[k];
    if (!(std::fabs(v) < 2e9f)) return 0;
    return long(std::nearbyint(v));
  };
  h.addr = a;
  h.next = word(0);
  h.disp = word(1);
  unpack_attributes(word(2), h.status, h.kind, h.colour, h.level);
  const long marks = word(3);
  h.sel = int(marks / 10);
  h.set = int(marks % 10);
  h.number = word(4);
  const long cmd = word(5);
  h.command = int(cmd % 256);
  h.command2 = int(cmd / 256);
  h.ngeom = int(word(6));
  const long counts = word(7);
  h.ntext = int(counts / 256);
  h.npar = int(counts % 256);
  h.cs = int(word(8));
  h.locate_parts();
}
}  // namespace

void read_header(long a) {
  ObjHeader& h = g_objects.head;
  float w[header_words];
  mas_get_words(a, w, header_words);
  decode_header(a, w, h);
  // A broken link (never written by this program) ends the chain.
  g_objects.next = h.next > 0 ? a + h.next : g_store.end;
}

// Packs the shared head into the record at a; h.addr is not consulted. The low half of a shared
// word must stay in range (set below 10, command and npar below 256), or it spills into its
// neighbour.
void write_header(long a) {
  const ObjHeader& h = g_objects.head;
  MAS_PUT(a, float(h.next));
  MAS_PUT(a + 1, float(h.disp));
  MAS_PUT(a + 2, float(pack_attributes(h.status, h.kind, h.colour, h.level)));
  MAS_PUT(a + 3, float(h.sel * 10 + h.set));
  MAS_PUT(a + 4, float(h.number));
  MAS_PUT(a + 5, float(h.command2 * 256 + h.command));
  MAS_PUT(a + 6, float(h.ngeom));
  MAS_PUT(a + 7, float(h.ntext * 256 + h.npar));
  MAS_PUT(a + 8, float(h.cs));
}

// Reads just the attribute word and leaves g_objects.head and g_objects.next alone, so it can be
// used in the middle of work on another record.
void read_attributes(long a, int& status, int& kind, int& colour, int& level) {
  unpack_attributes(mas_get_int(a + 2), status, kind, colour, level);
}

// Keeps the stored kind. The argument order (colour, level, status) differs from the order in
// which read_attributes returns them.
void set_attributes(long a, int colour, int level, int status) {
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  MAS_PUT(a + 2, float(pack_attributes(status, k, colour, level)));
}

void set_kind(long a, int kind) {
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  MAS_PUT(a + 2, float(pack_attributes(s, kind, c, l)));
}

long begin_object(int ngeom, int npar, int ntext) {
  store_begin_op();
  g_before = take();
  const bool begun_before = g_group_begun;
  if (g_store.number >= object_number_max) {
    // The next number would not be exact in a word: parameters naming it
    // could point at another object.
    g_store.failed = true;
    display_reporter().message(0, T("Номера объектов исчерпаны: не более 16777215;No object numbers left: at most 16777215"),
                               Pause::Key);
    return 0;
  }
  ngeom = std::max(0, ngeom);
  npar = std::clamp(npar, 0, 255);
  ntext = std::clamp(ntext, 0, 255);
  const long a = g_store.end;
  const long end = a + header_words + ngeom + npar + ntext;
  // The new end first: a full disk stops the record before anything is written.
  MAS_PUT(end, 0.0f);
  if (store_failed()) {
    restore(g_before);
    g_group_begun = begun_before;
    return 0;
  }
  if (!g_group_open || !g_group_begun) {
    // A new construction: what the last one kept is no longer undone. What
    // this group kept before its first record (the curve a cut replaces) is
    // its own.
    g_objects.kept.erase(g_objects.kept.begin(),
                         g_objects.kept.begin() + long(g_group_open ? std::min(g_kept_at_open, g_objects.kept.size())
                                                                    : g_objects.kept.size()));
    g_prev_valid = g_store.end > 1;
    g_store.previous = g_store.current;
    g_group_begun = true;
  }
  g_store.current = a;
  ++g_store.count;
  const long number = ++g_store.number;
  ObjHeader& h = g_objects.head;
  h = ObjHeader{};
  h.addr = a;
  h.disp = 0;
  h.status = Status::shown;
  h.kind = 0;
  h.colour = std::clamp(g_redraw.label_colour, 0, 63);
  h.level = std::clamp(g_redraw.label_level, 0, 255);
  h.cs = g_objects.cs;
  h.number = number;
  h.ngeom = ngeom;
  h.npar = npar;
  h.ntext = ntext;
  h.locate_parts();
  h.next = end - a;
  write_header(a);
  for (int k = 0; k < ntext; ++k) MAS_PUT(h.text + k, float(TXT_PUT(Cp866::from_bytes(" "))));
  MAS_PUT(0, float(end));
  g_store.end = end;
  if (store_failed()) {
    restore(g_before);
    g_group_begun = begun_before;
    return 0;
  }
  return a;
}

// Relies on g_store.current still being the record from begin_object. The kind is stored before
// finish_in_place, which picks the hooks by it.
void finish_object(int kind) {
  if (store_failed()) {  // the caller's geometry did not reach the store
    restore(g_before);
    return;
  }
  const long a = g_store.current;
  set_kind(a, kind);
  if (kind >= 0 && kind < Kind::table_size) ++g_objects.kind[kind].created;
  g_objects.last_kind = kind;
  g_platform.PF_WRITE_MODE(1);
  finish_in_place(a, true);
  g_platform.PF_WRITE_MODE(0);
  if (store_failed()) restore(g_before);
}

// Builds or renews the display block of a record and draws it. is_new means the block is appended
// at the end of the store; otherwise the old place is used if it is large enough.
void finish_in_place(long a, bool is_new) {
  read_header(a);
  const KindOps& k = ops(g_objects.head.kind);
  if (k.has_block && g_redraw.caching) {
    buf_reset();
    k.outline(a);
    // The outline hook may have read other records, as a shade does for its contours, so the
    // header is read again before it is changed and written back.
    read_header(a);
    ObjHeader h = g_objects.head;
    const int p = buf_count();
    const int nv = buf_vertex_count();
    // The block is the polyline count, p + 2 triples (first vertex, kind, colour) and nv points.
    // One polyline of 5 points takes 1 + 9 + 15 = 25 words.
    const long size = block_words(p, nv);
    long b = 0;
    // For an old block the room runs up to the next record: link 60 and disp 20 leave 40 words,
    // enough for a block of 25.
    if (is_new) {
      b = g_store.end;
    } else if (h.disp != 0 && (a + h.next == g_store.end || h.next - h.disp >= size)) {
      b = a + h.disp;  // the old block has room (or is the last thing in the store)
    }
    if (b != 0) {
      // Cleared so that the flag tells about this block's writes alone; an earlier failure is
      // merged back in afterwards and not lost.
      const bool was = g_store.failed;
      g_store.failed = false;
      if (b + size >= g_store.end) MAS_PUT(b + size, 0.0f);  // reach the new top first
      if (!g_store.failed) {
        MAS_PUT(b, float(p));
        for (int e = 0; e <= p + 1; ++e) {
          int first = 0, kind = 0, colour = 0;
          if (e > 0) BUF_GETNA(e, first, kind, colour);
          mas_put3(b + 1 + 3L * e, float(first), float(kind), float(colour));
        }
        const long pts = b + 1 + 3L * (p + 2);
        for (int n = 1; n <= nv; ++n) {
          float x, y, z;
          BUF_GET(n, x, y, z);
          mas_put3(pts + 3L * (n - 1), x, y, z);
        }
      }
      const bool ok = !g_store.failed;
      g_store.failed = g_store.failed || was;
      if (ok) {
        h.disp = b - a;
        if (is_new || a + h.next == g_store.end) {
          // The end is only raised here. A smaller block written over an old one leaves it where
          // it was.
          if (b + size > g_store.end) set_end(b + size);
          if (a == g_store.current) h.next = g_store.end - a;
        }
        g_objects.head = h;
        write_header(a);
        // The block of an earlier record, as in regenerate_drawing, lies behind the last record.
        // Stretching the current record's link over it keeps the chain ending at the store's end.
        if (is_new && a != g_store.current) MAS_PUT(g_store.current, float(g_store.end - g_store.current));
      } else {
        g_objects.head.disp = 0;  // drawn from its outline
        write_header(a);
      }
    } else if (h.disp != 0) {
      g_objects.head.disp = 0;  // no room in place: drawn from its outline
      write_header(a);
    }
  }
  if (g_objects.drawing_on) draw_object(a);
}

void object_outline(long a, int colour) {
  const long keep_next = g_objects.next;
  read_header(a);
  const ObjHeader h = g_objects.head;
  object_outline_of(h, colour);
  g_objects.next = keep_next;
}

// Fills the picture buffer from the display block, or through the outline hook when disp is 0.
// g_objects.next is put back because the hooks read headers, which would lose the place of a walk
// in progress.
void object_outline_of(const ObjHeader& h, int colour) {
  const long keep_next = g_objects.next;
  const long a = h.addr;
  const KindOps& k = ops(h.kind);
  buf_reset();
  buf_color(colour);
  if (h.disp == 0) {
    k.outline(a);
  } else {
    const long b = a + h.disp;
    const int p = int(mas_get_int(b));
    const long pts = b + 1 + 3L * (p + 2);
    int nv = 0;
    // Entry p + 1 closes the table: its first vertex is one past the last point, so 6 there means
    // 5 points. The colour asked for replaces the stored one, so the same block serves for
    // erasing.
    for (int e = 1; e <= p + 1; ++e) {
      const int first = int(mas_get_int(b + 1 + 3L * e));
      const int kind = int(mas_get_int(b + 2 + 3L * e));
      BUF_PUTNA(e, first, kind, colour);
      if (e == p + 1) nv = std::abs(first) - 1;
    }
    for (int n = 1; n <= nv; ++n) {
      float x, y, z;
      mas_get3(pts + 3L * (n - 1), x, y, z);
      BUF_PUT(n, x, y, z);
    }
    g_buffer.np = p;
    g_buffer.nv = nv;
    g_buffer.open = false;
    k.extra(a);
  }
  g_objects.next = keep_next;
}

void draw_object(long a, bool erase) {
  const long keep_next = g_objects.next;
  read_header(a);
  const ObjHeader h = g_objects.head;
  // A selected object is drawn dotted; otherwise colours below 8 dashed.
  const int style = h.sel == 1 ? 2 : (h.colour < 8 ? 4 : 0);
  if (style != 0) g_platform.PF_LINE_STYLE(style);
  object_outline_of(h, erase ? 0 : h.colour);
  // Drawn whole even with a key waiting: a new object left undrawn, or a
  // flash or an erasure drawn only once, would leave the screen wrong until
  // the next redraw. The picture's drawing stops between objects instead.
  const bool keep_stop = g_render.stop_on_key;
  g_render.stop_on_key = false;
  BUF_FLUSH();
  g_render.stop_on_key = keep_stop;
  buf_color(15);
  if (style != 0) g_platform.PF_LINE_STYLE(0);
  g_objects.next = keep_next;
}

void draw_all_objects() {
  drawing_start();
  while (drawing_next()) {
    if (g_platform.PF_KEY_WAITING()) break;
    const ObjHeader& h = g_objects.head;
    if (!status_visible(h.status)) continue;
    // Unless select_all is 1, only objects with a set mark are drawn.
    if (g_objects.select_all != 1 && h.set == 0) continue;
    draw_object(h.addr);
  }
  buf_color(15);
  draw_show_field(true);
}

namespace {
// Erased as it is drawn now, the selection mark changed, drawn again (dotted
// while selected). Drawn in the normal mode: an exclusive-or erase in
// colour 0 would change nothing.
void set_mark(long a, int sel) {
  draw_object(a, true);
  const long keep_next = g_objects.next;
  // Read again because drawing may have left another object's header in g_objects.head, which
  // would then be written over this record.
  read_header(a);
  g_objects.head.sel = sel;
  write_header(a);
  g_objects.next = keep_next;
  draw_object(a);
}
}  // namespace

void mark_object(long a) { set_mark(a, 1); }

void unmark_object(long a) { set_mark(a, 0); }

// Only the status changes. The record keeps its place in the chain, and pack_drawing carries it
// along too.
void delete_object(long a) {
  draw_object(a, true);
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  MAS_PUT(a + 2, float(pack_attributes(Status::deleted, k, c, l)));
}

namespace {
void restore_kept();
}  // namespace

bool undo_last(Reporter& rep) {
  if (g_objects.last_kind == 0) {
    rep.message(0, T("Последний объект уже удален"), Pause::Key);
    return false;
  }
  const long prev = g_store.previous;
  long a = g_prev_valid ? prev + mas_get_int(prev) : 1;
  while (a > 0 && a < g_store.end) {
    read_header(a);
    const long next = g_objects.next;
    draw_object(a, true);
    MAS_PUT(a + 2, float(pack_attributes(Status::deleted, g_objects.head.kind, g_objects.head.colour,
                                         g_objects.head.level)));
    if (g_store.count > 0) --g_store.count;
    if (next <= a) break;
    a = next;
  }
  g_store.current = prev;
  set_end(g_prev_valid ? prev + mas_get_int(prev) : 1);
  g_objects.last_kind = 0;
  restore_kept();
  return true;
}

void construction_begin() {
  g_group_open = true;
  g_group_begun = false;
  g_kept_at_open = g_objects.kept.size();
}

void construction_end() {
  // Nothing made: nothing of this group to put back.
  if (g_group_open && !g_group_begun && g_objects.kept.size() > g_kept_at_open) g_objects.kept.resize(g_kept_at_open);
  g_group_open = g_group_begun = false;
}

void construction_keep(long a) {
  std::vector<KeptRecord>& kept = g_objects.kept;
  if (!g_group_open || a <= 0 || a >= g_store.end || int(kept.size()) >= kept_records_max) return;
  // Once only in this construction (before its first record the list
  // still holds the last construction's records).
  for (size_t i = g_group_begun ? 0 : std::min(g_kept_at_open, kept.size()); i < kept.size(); ++i)
    if (kept[i].addr == a) return;
  const long keep_next = g_objects.next;
  read_header(a);
  KeptRecord k;
  k.addr = a;
  k.words.resize(size_t(header_words - 2 + g_objects.head.ngeom));
  mas_get_words(a + 2, k.words.data(), int(k.words.size()));
  kept.push_back(std::move(k));
  g_objects.next = keep_next;
}

namespace {
// The records the undone construction changed, put back and drawn as they
// were (their display blocks rebuilt).
void restore_kept() {
  std::vector<KeptRecord> kept;
  kept.swap(g_objects.kept);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->addr >= g_store.end) continue;
    read_header(it->addr);
    if (status_visible(g_objects.head.status)) draw_object(it->addr, true);
    for (size_t i = 0; i < it->words.size(); ++i) MAS_PUT(it->addr + 2 + long(i), it->words[i]);
    read_header(it->addr);
    const bool visible = status_visible(g_objects.head.status);
    const bool on = g_objects.drawing_on;
    g_objects.drawing_on = visible;
    finish_in_place(it->addr, false);
    g_objects.drawing_on = on;
  }
}
}  // namespace

void undo_last_key() { undo_last(display_reporter()); }

int kind_of(long a) {
  int s, k, c, l;
  read_attributes(a, s, k, c, l);
  return k;
}

long number_of(long a) { return mas_get_int(a + 4); }

std::vector<float> geometry_of(long a) {
  const long keep_next = g_objects.next;
  read_header(a);
  const ObjHeader& h = g_objects.head;
  std::vector<float> g(size_t(std::max(0, h.ngeom)));
  for (size_t i = 0; i < g.size(); ++i) g[i] = MAS_GET(h.geom + long(i));
  g_objects.next = keep_next;
  return g;
}

PointList outline_of(long a, int k) {
  PointList l;
  const int kind_a = kind_of(a);
  if (kind_a < 1 || kind_a >= Kind::table_size) return l;
  object_outline(a);
  if (k < 1) k = 1;
  if (buf_count() >= k) {
    int first = 0, last = 0, kind = 0, colour = 0;
    buf_polyline(k, first, last, kind, colour);
    for (int v = first; v <= last; ++v) {
      float x, y, z;
      BUF_GET(v, x, y, z);
      l.push_back({x, y, z});
    }
  }
  buf_reset();
  return l;
}

bool smooth(long a) {
  const int k = kind_of(a);
  return k == Kind::arc || k == Kind::spline;
}

// Walks the chain from the start and returns the address of the first match, or 0. The status is
// not looked at, so a deleted record still in the chain is found as well.
long find_by_number(long n) {
  long a = 1;
  while (a > 0 && a < g_store.end) {
    if (mas_get_int(a + 4) == n) return a;
    const long next = mas_get_int(a);
    if (next <= 0) break;
    a += next;
  }
  return 0;
}

// Element 0 is the count and the values follow from element 1, the same form set_parameters takes.
std::vector<long> get_parameters(long a) {
  const long keep = g_objects.next;
  read_header(a);
  std::vector<long> list(size_t(g_objects.head.npar) + 1);
  list[0] = g_objects.head.npar;
  for (int k = 1; k <= g_objects.head.npar; ++k) list[size_t(k)] = mas_get_int(g_objects.head.par + k - 1);
  g_objects.next = keep;
  return list;
}

namespace {

// Words moved by pack and regenerate in one read or write of the store.
constexpr long bulk_words = 65536;

// Reads the store forward in large pieces.
class WordReader {
 public:
  explicit WordReader(long end) : end_(end) {}
  // Words i .. i+n-1, valid until the next call.
  const float* words(long i, long n) {
    if (i < from_ || i + n > from_ + long(buf_.size())) {
      const long take = std::max(n, std::min(bulk_words, end_ - i));
      buf_.resize(size_t(take));
      mas_get_words(i, buf_.data(), take);
      from_ = i;
    }
    return buf_.data() + (i - from_);
  }

 private:
  long end_;
  long from_ = 0;
  std::vector<float> buf_;
};

// Writes words to consecutive addresses of the store in large pieces.
class WordWriter {
 public:
  void put(long at, const float* w, long n) {
    if (!buf_.empty() && at != from_ + long(buf_.size())) flush();
    if (buf_.empty()) from_ = at;
    buf_.insert(buf_.end(), w, w + n);
    if (long(buf_.size()) >= bulk_words) flush();
  }
  void flush() {
    mas_put_words(from_, buf_.data(), long(buf_.size()));
    from_ += long(buf_.size());
    buf_.clear();
  }
  long next() const { return from_ + long(buf_.size()); }

 private:
  long from_ = 0;
  std::vector<float> buf_;
};

}  // namespace

bool pack_drawing() {
  g_objects.kept.clear();  // the addresses move
  store_begin_op();
  long src = 1, dst = 1, last = 0;
  long new_prev = 0;
  const long end = g_store.end;
  WordReader in(end);
  WordWriter out;
  while (src > 0 && src < end) {
    ObjHeader h;
    decode_header(src, in.words(src, header_words), h);
    const long len = h.length();
    // The record moves down by the display blocks before it: its link
    // becomes its length, its display link 0. A record already in place
    // keeps its words; only its two link words are written.
    if (dst != src) {
      const float* w = in.words(src, len);
      const float links[2] = {float(len), 0.0f};
      out.put(dst, links, 2);
      if (len > 2) out.put(dst + 2, w + 2, len - 2);
    } else if (h.next != len || h.disp != 0) {
      const float links[2] = {float(len), 0.0f};
      out.put(dst, links, 2);
    }
    if (src == g_store.previous) new_prev = dst;
    last = dst;
    dst += len;
    if (h.next <= 0) break;
    src += h.next;
  }
  out.flush();
  g_store.current = last != 0 ? last : 1;
  g_store.previous = new_prev != 0 ? new_prev : g_store.current;
  set_end(dst);
  return !store_failed();
}

bool regenerate_drawing() {
  if (!pack_drawing()) return false;
  store_begin_op();
  const long packed_end = g_store.end;
  // The display blocks follow the records in their order; they are put
  // together in memory and written in large pieces.
  WordWriter blocks;
  std::vector<float> w;
  std::vector<long> with_block;
  long a = 1;
  while (a < packed_end) {
    read_header(a);
    const ObjHeader h = g_objects.head;
    const long len = h.length();
    const KindOps& k = ops(h.kind);
    if (k.has_block && g_redraw.caching) {
      // An outline made from other objects (a shade) reads their blocks.
      if (h.npar > 0) blocks.flush();
      buf_reset();
      k.outline(a);
      const int p = buf_count();
      const int nv = buf_vertex_count();
      w.assign(size_t(block_words(p, nv)), 0.0f);
      w[0] = float(p);
      for (int e = 1; e <= p + 1; ++e) {
        int first = 0, kind = 0, colour = 0;
        BUF_GETNA(e, first, kind, colour);
        w[size_t(1 + 3 * e)] = float(first);
        w[size_t(2 + 3 * e)] = float(kind);
        w[size_t(3 + 3 * e)] = float(colour);
      }
      float* pts = w.data() + 1 + 3 * (p + 2);
      for (int n = 1; n <= nv; ++n) BUF_GET(n, pts[3 * (n - 1)], pts[3 * (n - 1) + 1], pts[3 * (n - 1) + 2]);
      const long b = with_block.empty() ? packed_end : blocks.next();
      blocks.put(b, w.data(), long(w.size()));
      MAS_PUT(a + 1, float(b - a));
      with_block.push_back(a);
    }
    if (len <= 0) break;
    a += len;
  }
  blocks.flush();
  if (store_failed()) {
    // The blocks did not reach the store: every object is drawn from its outline.
    const bool was = g_store.failed;
    for (long r : with_block) MAS_PUT(r + 1, 0.0f);
    g_store.failed = was;
  } else if (!with_block.empty()) {
    set_end(blocks.next());
    MAS_PUT(g_store.current, float(g_store.end - g_store.current));
  }
  if (g_objects.drawing_on)
    for (long r = 1; r < packed_end;) {
      read_header(r);
      const long len = g_objects.head.length();
      draw_object(r);
      if (len <= 0) break;
      r += len;
    }
  return !store_failed();
}

bool set_parameters(long& a, const std::vector<long>& list) {
  const long n = list.empty() ? 0 : std::clamp(list[0], 0L, long(list.size()) - 1);
  read_header(a);
  if (n > 255) return false;
  if (n != g_objects.head.npar) {
    // Pack first, so that no display block lies between the records; the
    // record keeps its place in the chain.
    long ordinal = 0;
    for (long r = 1; r < a;) {
      const long next = mas_get_int(r);
      if (next <= 0) break;
      r += next;
      ++ordinal;
    }
    if (!pack_drawing()) return false;
    a = 1;
    for (long i = 0; i < ordinal; ++i) a += mas_get_int(a);
    read_header(a);
  }
  store_begin_op();
  ObjHeader h = g_objects.head;
  const long d = n - h.npar;
  if (d > 0) {
    MAS_PUT(g_store.end + d, 0.0f);  // reach the new top first
    if (store_failed()) return false;
    for (long w = g_store.end - 1; w >= h.text; --w) MAS_PUT(w + d, MAS_GET(w));
  } else if (d < 0) {
    for (long w = h.text; w < g_store.end; ++w) MAS_PUT(w + d, MAS_GET(w));
  }
  if (d != 0) {
    if (g_store.current > a) g_store.current += d;
    if (g_store.previous > a) g_store.previous += d;
    h.next += d;
    if (h.disp != 0) h.disp += d;
    set_end(g_store.end + d);
  }
  h.npar = int(n);
  h.locate_parts();
  for (long k = 1; k <= n; ++k) MAS_PUT(h.par + k - 1, float(list[size_t(k)]));
  g_objects.head = h;
  write_header(a);
  return !store_failed();
}

bool load_geometry(long a) {
  read_header(a);
  return mas_push(g_objects.head.geom, g_objects.head.ngeom);
}

// The new record has no kind yet; the caller still has to call finish_object.
long store_geometry(int ngeom, int npar, int ntext) {
  const long a = begin_object(ngeom, npar, ntext);
  if (a == 0) return 0;
  if (!mas_pop(g_objects.head.geom, ngeom)) {
    // Fewer values than words: the geometry stays zero and the stack as it was.
  }
  return a;
}

Cp866 object_text(long a, int k) {
  const long keep = g_objects.next;
  read_header(a);
  Cp866 s;
  if (k >= 0 && k < g_objects.head.ntext) s = TXT_GET(int(mas_get_int(g_objects.head.text + k)));
  g_objects.next = keep;
  return s;
}

long transform_copy(long a, int type, const std::vector<WordRole>& roles) {
  read_header(a);
  const ObjHeader src = g_objects.head;
  std::vector<float> g(size_t(std::max(0, src.ngeom)));
  mas_get_words(src.geom, g.data(), src.ngeom);
  long w = 0;
  for (WordRole r : roles) {
    if (w >= src.ngeom) break;
    float* p = &g[size_t(w)];
    if (r == WordRole::Point || r == WordRole::Vector || r == WordRole::Direction) {
      if (w + 3 > src.ngeom) break;
      if (r == WordRole::Point) {
        TRANSFORM_POINT(type, p[0], p[1], p[2]);
      } else {
        const double before = std::sqrt(double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2]);
        TRANSFORM_VECTOR(type, p[0], p[1], p[2]);
        const double after = std::sqrt(double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2]);
        if (r == WordRole::Direction && after > 0)
          for (int i = 0; i < 3; ++i) p[i] = float(p[i] * (before / after));
      }
      w += 3;
    } else {
      if (r == WordRole::Length) TRANSFORM_LENGTH(type, p[0]);
      ++w;
    }
  }
  std::vector<long> par(size_t(src.npar));
  for (int k = 0; k < src.npar; ++k) {
    const long n = mas_get_int(src.par + k);
    const long c = copy_number_of(n);
    par[size_t(k)] = c != 0 ? c : n;
  }
  std::vector<Cp866> texts;
  for (int k = 0; k < src.ntext; ++k) texts.push_back(object_text(a, k));
  const long n = begin_object(src.ngeom, src.npar, src.ntext);
  if (n == 0) return 0;
  ObjHeader h = g_objects.head;
  for (size_t i = 0; i < g.size(); ++i) MAS_PUT(h.geom + long(i), g[i]);
  for (int k = 0; k < src.npar; ++k) MAS_PUT(h.par + k, float(par[size_t(k)]));
  // Text lines: the copy gets strings of its own with the same texts.
  for (int k = 0; k < src.ntext; ++k) TXT_SET(int(mas_get_int(h.text + k)), texts[size_t(k)]);
  h.colour = src.colour;
  h.level = src.level;
  h.command = src.command;
  h.command2 = src.command2;
  if (const long c = copy_number_of(src.number); c != 0) h.number = c;
  // The copy of a hidden object that a selected one was built from (mark 2:
  // a blanked construction point, say) is hidden as well and not drawn.
  const bool hidden = src.sel == 2 && (src.status == Status::blanked || src.status == Status::deleted);
  if (hidden) h.status = src.status;
  g_objects.head = h;
  write_header(n);
  const bool drawing = g_objects.drawing_on;
  if (hidden) g_objects.drawing_on = false;
  finish_object(src.kind);
  g_objects.drawing_on = drawing;
  return store_failed() ? 0 : n;
}

DrawingMark drawing_mark() {
  const Snapshot s = take();
  DrawingMark m{s.end, s.current, s.previous, s.count, s.number, s.text_free, s.strings, s.last_kind, s.prev_valid, {}};
  for (int k = 0; k < Kind::table_size; ++k) m.created[k] = g_objects.kind[k].created;
  return m;
}

void drawing_rollback(const DrawingMark& m) {
  restore({m.end, m.current, m.previous, m.count, m.number, m.text_free, m.strings, m.last_kind, m.prev_valid});
  for (int k = 0; k < Kind::table_size; ++k) g_objects.kind[k].created = m.created[k];
}

// Makes one piece of a cut object with the source's kind, colour, level and commands, but without
// parameters or texts. Returns 0 if the store failed.
long cut_piece(long src, const std::vector<float>& geom) {
  read_header(src);
  const ObjHeader s = g_objects.head;
  const long n = begin_object(int(geom.size()), 0, 0);
  if (n == 0) return 0;
  ObjHeader h = g_objects.head;
  for (size_t i = 0; i < geom.size(); ++i) MAS_PUT(h.geom + long(i), geom[i]);
  h.colour = s.colour;
  h.level = s.level;
  h.command = s.command;
  h.command2 = s.command2;
  g_objects.head = h;
  write_header(n);
  const bool drawing = g_objects.drawing_on;
  // Drawing is switched off so that finish_object does not draw the piece, and then set back to
  // what it was.
  g_objects.drawing_on = false;
  finish_object(s.kind);
  g_objects.drawing_on = drawing;
  return store_failed() ? 0 : n;
}

}  // namespace drawing
