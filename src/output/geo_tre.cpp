// The GEO and TRE files and the GEO and UGF readers: see geo_tre.h.
#include "output/geo_tre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/redraw.h"
#include "display/render.h"
#include "drawing/make.h"
#include "output/picture.h"

namespace output {

// Writing and reading both work record by record. A writer puts the caller's string in
// g_writer.out, has draw_whole_picture run with its flush procedure, and clears the pointer again;
// the flush turns the buffered polylines into text lines and does nothing without that pointer or
// in another output mode. A reader takes lines from Lines, parses them with numbers and gathers
// points in a WorkList, which makes one object whenever a polyline ends. The readers set
// g_redraw.label_colour for each polyline, so they save it first and put it back at the end.
Cp866 geo_default_title() { return Cp866::from_bytes("     X     Y    Z  PenNo"); }
Cp866 tre_default_title() { return Cp866::from_bytes("  X1   Y1   Z1   X2   Y2   Z2   X3    Y3    Z3  PenNo"); }

namespace {

// The pen that starts a polyline: its drawing colour; colour 0 would read
// back as a continuation and is written as 8.
int start_pen(int colour) { return colour > 0 ? colour : 8; }

void geo_record(float x, float y, float z, int pen) {
  char b[160];
  std::snprintf(b, sizeof b, "%6.4f %6.4f %6.4f %d\r\n", double(x), double(y), double(z), pen);
  *g_writer.out += b;
}

void GEO_FLUSH(int mode) {
  if (mode != OutputMode::geo || !g_writer.out) return;
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    float x, y, z;
    if (kind == BufKind::segments) {
      // Each pair gets its own starting pen, otherwise separate segments would read back as one
      // joined polyline. An odd last vertex is left out.
      for (int v = first; v + 1 <= last; v += 2) {
        BUF_GET(v, x, y, z);
        geo_record(x, y, z, start_pen(colour));
        BUF_GET(v + 1, x, y, z);
        geo_record(x, y, z, 0);
      }
    } else {
      for (int v = first; v <= last; ++v) {
        BUF_GET(v, x, y, z);
        geo_record(x, y, z, v == first ? start_pen(colour) : 0);
      }
    }
  }
}

struct V3 {
  float x = 0, y = 0, z = 0;
};

V3 vertex(int v) {
  V3 p;
  BUF_GET(v, p.x, p.y, p.z);
  return p;
}

void tre_record(V3 a, V3 b, V3 c) {
  char buf[320];
  std::snprintf(buf, sizeof buf, "%7.4f %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f 0\r\n", double(a.x),
                double(a.y), double(a.z), double(b.x), double(b.y), double(b.z), double(c.x), double(c.y), double(c.z));
  *g_writer.out += buf;
}

double dist2(V3 a, V3 b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// A quadrilateral P1 P2 P3 P4 split along its shorter diagonal.
void tre_quad(V3 p1, V3 p2, V3 p3, V3 p4) {
  // Squared lengths order the same as lengths, so no root is needed. For corners (0,0) (2,0) (3,1)
  // (1,1) the squares are 10 for P1-P3 and 2 for P2-P4, so the cut runs P2-P4; equal diagonals
  // also take that branch.
  if (dist2(p3, p1) < dist2(p4, p2)) {
    tre_record(p1, p2, p3);
    tre_record(p1, p3, p4);
  } else {
    tre_record(p1, p2, p4);
    tre_record(p2, p3, p4);
  }
}

void TRE_FLUSH(int mode) {
  if (mode != OutputMode::tre || !g_writer.out) return;
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    if (kind == BufKind::triangle && last >= first + 2) {
      tre_record(vertex(first), vertex(first + 1), vertex(first + 2));
    } else if (kind == BufKind::quad && last >= first + 3) {
      tre_quad(vertex(first), vertex(first + 1), vertex(first + 2), vertex(first + 3));
    } else if (kind == BufKind::strip) {
      // Strip vertices alternate between two edges, so the last two are swapped to go round the
      // outline. Vertices 1 to 6 give the quadrilaterals 1 2 4 3 and 3 4 6 5, which share the side
      // 3-4.
      for (int v = first; v + 3 <= last; v += 2) tre_quad(vertex(v), vertex(v + 1), vertex(v + 3), vertex(v + 2));
    }
  }
}

}  // namespace

void GEO_WRITE(std::string& out, const Cp866& title) {
  out += title.bytes();
  out += "\r\n";
  g_writer.out = &out;
  draw_whole_picture(OutputMode::geo, GEO_FLUSH);
  g_writer.out = nullptr;
  pen_color(15);
  // The negative pen makes WWOGEO turn its last gathered points into an object and stop.
  out += " 0 0 0 -1\r\n";
}

void TRE_WRITE(std::string& out, const Cp866& title) {
  out += title.bytes();
  out += "\r\n 0\r\n";
  g_writer.out = &out;
  draw_whole_picture(OutputMode::tre, TRE_FLUSH);
  g_writer.out = nullptr;
  pen_color(15);
}

// ---- readers ----------------------------------------------------------------------

namespace {

// The lines of a text with their numbers.
class Lines {
 public:
  explicit Lines(std::string_view d) : d_(d) {}
  bool next(std::string_view& out) {
    if (pos_ >= d_.size()) return false;
    const size_t e = d_.find('\n', pos_);
    // A last line without a newline is still delivered, and a final newline adds no empty line. A
    // carriage return stays in the line, so the parsers must accept it.
    const size_t stop = e == std::string_view::npos ? d_.size() : e;
    out = d_.substr(pos_, stop - pos_);
    pos_ = stop + 1;
    ++no_;
    return true;
  }
  long no() const { return no_; }

 private:
  // This is a view, not a copy: the text must outlive the object and the lines taken from it.
  std::string_view d_;
  size_t pos_ = 0;
  long no_ = 0;
};

bool blank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\x1a') return false;
  return true;
}

// Reads count blank-separated numbers from the line (the rest is skipped);
// the last one must be a whole number.
bool numbers(std::string_view s, double* v, int count) {
  // strtod and strtol need a terminating zero, which a string_view does not promise, hence the
  // copy.
  const std::string line(s.substr(0, 4096));
  const char* p = line.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    while (*p == ' ' || *p == '\t') ++p;
    if (i == count - 1) {
      const long n = std::strtol(p, &end, 10);
      // The number must end at a blank or the line's end: "3.5" stops at the point and is refused.
      if (end == p || (*end != 0 && *end != ' ' && *end != '\t' && *end != '\r')) return false;
      v[i] = double(std::clamp(n, -1000000L, 1000000L));  // a pen far out of range is just large
    } else {
      v[i] = std::strtod(p, &end);
      // strtod also accepts "inf" and "nan", which must not become coordinates.
      if (end == p || !std::isfinite(v[i])) return false;
    }
    p = end;
  }
  return true;
}

struct WorkList {
  PointList l;
  ImportResult* res = nullptr;
  void made(long a) {
    if (a) ++res->objects;
  }
  void out() {
    // An empty list makes nothing, so the first pen-up record of a file is harmless.
    if (l.size() == 1) made(make_point(l[0], 0));
    else if (l.size() == 2) made(make_line(l[0], l[1], 0));
    else if (l.size() >= 3) made(make_mlin(l, false, 0));
    l.clear();
  }
  void append(Pt p) {
    l.push_back(p);
    if (l.size() >= size_t(reader_max_points)) {
      // Copied before out() empties the list. A polyline of 1000 points becomes objects of 910 and
      // 91 points, sharing the 910th.
      const Pt last = l.back();
      out();
      l.push_back(last);
    }
  }
};

Cp866 bad_record() { return T("ожидались числа;numbers expected"); }

}  // namespace

ImportResult WWOGEO(std::string_view data, const Cp866& name) {
  ImportResult res;
  const int colour = g_redraw.label_colour;
  WorkList w;
  w.res = &res;
  Lines lines(data);
  std::string_view s;
  lines.next(s);  // the title
  while (lines.next(s)) {
    if (blank(s)) continue;
    double v[4];
    if (!numbers(s, v, 4)) {
      res.ok = false;
      res.message = import_fault(name, lines.no(), bad_record());
      break;
    }
    const Pt p{float(v[0]), float(v[1]), float(v[2])};
    const long pen = long(v[3]);
    if (pen == 0) {
      w.append(p);
      continue;
    }
    // The finished polyline is made before the colour changes below, so it keeps its own pen's
    // colour.
    w.out();
    if (pen < 0) break;
    w.l = {p};
    g_redraw.label_colour = int(std::min(pen, 63L));
    // Asked only when a polyline starts on a line whose number is a multiple of 1024.
    if ((lines.no() & 1023) == 0 && g_import_hooks.stop(StopPoint::entity)) {
      res.stopped = true;
      break;
    }
  }
  // Faults, a stop and the end record all leave the loop by break, so the colour is restored on
  // each of these paths.
  g_redraw.label_colour = colour;
  return res;
}

ImportResult WWODUGF(std::string_view data, const Cp866& name) {
  ImportResult res;
  const int colour = g_redraw.label_colour, level = g_redraw.label_level;
  WorkList w;
  w.res = &res;
  Lines lines(data);
  std::string_view s;
  lines.next(s);  // the title
  long p0 = 0;
  bool first = true;
  while (lines.next(s)) {
    if (blank(s)) continue;
    double v[3];
    if (!numbers(s, v, 3)) {
      res.ok = false;
      res.message = import_fault(name, lines.no(), bad_record());
      break;
    }
    const Pt pt{float(v[0]), float(v[1]), 0};
    const long p = long(v[2]);
    if (first) {
      first = false;
      p0 = p;
      if (p0 >= 1) g_redraw.label_colour = int(std::min(p0, 63L));
    }
    // The first record's pen fixes the meaning of the rest. After a first 0, each 0 starts a
    // polyline and positive pens continue it: 0 1 1 0 is three points, then a new start. After a
    // first 3, positive pens start and 0 continues: 3 0 0 5 also splits before the last.
    const bool pen_up = p0 == 0 ? p == 0 : p > 0;
    if (pen_up || p < 0) {
      w.out();
      if (p < 0) break;
      w.l = {pt};
    } else {
      w.append(pt);
    }
    // Set only after out() above, so a new pen does not recolour the polyline just finished.
    if (p >= 1) g_redraw.label_colour = int(std::min(p, 63L));
    if ((lines.no() & 1023) == 0 && g_import_hooks.stop(StopPoint::entity)) {
      res.stopped = true;
      break;
    }
  }
  g_redraw.label_colour = colour;
  g_redraw.label_level = level;
  return res;
}

}  // namespace output
