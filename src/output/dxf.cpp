// The DXF writer and reader: see dxf.h.
#include "output/dxf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "display/buffer.h"
#include "display/display_hooks.h"
#include "display/font.h"
#include "display/redraw.h"
#include "display/render.h"
#include "drawing/make.h"
#include "output/import_hooks.h"
#include "output/picture.h"

namespace output {

// ---- colours ------------------------------------------------------------------

namespace {

// The DXF colour number nearest (in RGB) to each screen colour 0..15:
// black, navy, green, teal, maroon, purple, olive, grey, silver, blue, lime,
// cyan, red, magenta, yellow, white.
constexpr int to_dxf_colour[16] = {250, 174, 94, 134, 14, 214, 54, 8, 9, 5, 3, 4, 1, 6, 2, 7};

// The screen colour 1..15 nearest (in RGB) to each DXF colour 1..255; the
// sixteen numbers above map back to their own colour (black comes back as
// the nearest visible one).
// clang-format off
constexpr unsigned char from_dxf_colour[255] = {
    12, 14, 10, 11,  9, 13, 15,  7,  8, 12,  8,  4,  7,  4,  4,  4,  4,  4,  4, 12,  8,  4,  7,  4,  6,
     4,  4,  4,  4, 12,  8,  6,  7,  4,  6,  4,  4,  4,  4, 14,  8,  6,  7,  6,  6,  4,  6,  4,  4, 14,
     8,  6,  7,  6,  6,  6,  6,  2,  2, 14,  8,  6,  7,  6,  6,  2,  6,  2,  2, 10,  8,  6,  7,  2,  6,
     2,  2,  2,  2, 10,  8,  2,  7,  2,  6,  2,  2,  2,  2, 10,  8,  2,  7,  2,  2,  2,  2,  2,  2, 10,
     8,  2,  7,  2,  3,  2,  2,  2,  2, 10,  8,  3,  7,  2,  3,  2,  2,  2,  2, 11,  8,  3,  7,  3,  3,
     2,  3,  2,  3, 11,  8,  3,  7,  3,  3,  3,  3,  1,  3, 11,  8,  3,  7,  3,  3,  1,  3,  1,  3,  9,
     8,  3,  7,  1,  3,  1,  1,  1,  1,  9,  8,  1,  7,  1,  3,  1,  1,  1,  1,  9,  8,  1,  7,  1,  1,
     1,  1,  1,  1,  9,  8,  1,  7,  1,  5,  1,  1,  1,  1,  9,  8,  5,  7,  1,  5,  1,  1,  1,  1, 13,
     8,  5,  7,  5,  5,  1,  5,  1,  5, 13,  8,  5,  7,  5,  5,  5,  5,  1,  5, 13,  8,  5,  7,  5,  5,
     4,  5,  4,  5, 12,  8,  5,  7,  4,  5,  4,  4,  4,  4, 12,  8,  4,  7,  4,  5,  4,  4,  4,  4,  1,
     7,  7,  7,  8, 15};
// clang-format on

}  // namespace

int dxf_colour_of(int logical) { return logical >= 0 && logical < 16 ? to_dxf_colour[logical] : 7; }
int logical_of_dxf(int aci) { return aci >= 1 && aci <= 255 ? from_dxf_colour[aci - 1] : 10; }

// ---- writing --------------------------------------------------------------------

namespace {

// The fixed head, one item per line. Beside the historical items it declares
// the code page of the texts ($DWGCODEPAGE) and a text style "unicode",
// the name under which LibreCAD finds a font with Cyrillic letters.
// clang-format off
constexpr const char* dxf_head[] = {
    "999", "DXF created from CAD/CAM Zaverta", "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1006",
    "9", "$DWGCODEPAGE", "3", "ANSI_1251", "9", "$INSBASE", "10", "0.0", "20", "0.0", "30", "0.0", "9",
    "$EXTMIN", "10", "0.0", "20", "0.0", "9", "$EXTMAX", "10", "1000.0", "20", "1000.0", "0", "ENDSEC", "0",
    "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "70", "1", "0", "LTYPE", "2", "CONTINUOUS", "70",
    "64", "3", "Solid line", "72", "65", "73", "0", "40", "0.000000", "0", "ENDTAB", "0", "TABLE", "2",
    "LAYER", "70", "6", "0", "LAYER", "2", "1", "70", "64", "62", "7", "6", "CONTINUOUS", "0", "LAYER", "2",
    "2", "70", "64", "62", "7", "6", "CONTINUOUS", "0", "ENDTAB", "0", "TABLE", "2", "STYLE", "70", "1", "0",
    "STYLE", "2", "unicode", "70", "0", "40", "0.0", "41", "1.0", "50", "0.0", "71", "0", "42", "2.5", "3",
    "txt", "4", "", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"};
// clang-format on

constexpr const char* eol = "\r\n";

// The groups, appended to the text being written (g_writer.out).
struct DxfOut {
  static std::string& text() { return *g_writer.out; }
  void code(int c) const {
    char b[16];
    std::snprintf(b, sizeof b, "%2d", c);
    text() += b;
    text() += eol;
  }
  void str(int c, std::string_view v) const {
    code(c);
    text() += v;
    text() += eol;
  }
  void num(int c, long v) const {
    code(c);
    text() += std::to_string(v);
    text() += eol;
  }
  void real(int c, double v) const {
    char b[64];
    std::snprintf(b, sizeof b, "%6.3f", std::isfinite(v) ? v : 0.0);
    code(c);
    text() += b;
    text() += eol;
  }
  void point(int c, float x, float y, float z) const {
    real(c, x);
    real(c + 10, y);
    real(c + 20, z);
  }
  void entity(const char* name, int colour) const {
    str(0, name);
    num(62, dxf_colour_of(colour));
    str(8, "1");
  }
};

constexpr DxfOut g_dxf;

void line_entity(int colour, const float a[3], const float b[3]) {
  g_dxf.entity("LINE", colour);
  g_dxf.point(10, a[0], a[1], a[2]);
  g_dxf.point(11, b[0], b[1], b[2]);
}

// A text of the picture in Windows-1251. The stroke font takes "\\" and "|"
// as the markers of a lower and an upper index (unless its text mode makes
// them ordinary characters); they are not letters, and another program would
// show them as they are, so only the letters go out ("n\\x|" gives "nx").
std::string to_1251(const std::string& s) {
  const bool markers = g_font.text_mode != 2;
  std::string r;
  r.reserve(s.size());
  for (const char c : s)
    if (!markers || (c != '\\' && c != '|')) r += static_cast<char>(cp866_to_cp1251(static_cast<unsigned char>(c)));
  return r;
}

void dxf_flush(int mode) {
  if (mode != OutputMode::dxf || !g_writer.out) return;
  const int count = buf_count();
  for (int k = 1; k <= count; ++k) {
    int first, last, kind, colour;
    buf_polyline(k, first, last, kind, colour);
    if (last < first) continue;
    float p[2][3];
    if (kind == BufKind::segments) {
      for (int v = first; v + 1 <= last; v += 2) {
        BUF_GET(v, p[0][0], p[0][1], p[0][2]);
        BUF_GET(v + 1, p[1][0], p[1][1], p[1][2]);
        line_entity(colour, p[0], p[1]);
      }
    } else if (first == last) {
      BUF_GET(first, p[0][0], p[0][1], p[0][2]);
      g_dxf.entity("POINT", colour);
      g_dxf.point(10, p[0][0], p[0][1], p[0][2]);
    } else if (last == first + 1) {
      BUF_GET(first, p[0][0], p[0][1], p[0][2]);
      BUF_GET(last, p[1][0], p[1][1], p[1][2]);
      line_entity(colour, p[0], p[1]);
    } else {
      // A 3-D polyline (flag 8): the buffer holds world coordinates, and a
      // reader takes a polyline without the flag as 2-D and drops the Z.
      g_dxf.entity("POLYLINE", colour);
      g_dxf.num(66, 1);
      g_dxf.point(10, 0, 0, 0);
      g_dxf.num(70, 8);
      for (int v = first; v <= last; ++v) {
        BUF_GET(v, p[0][0], p[0][1], p[0][2]);
        g_dxf.str(0, "VERTEX");
        g_dxf.str(8, "1");
        g_dxf.point(10, p[0][0], p[0][1], p[0][2]);
        g_dxf.num(70, 32);
      }
      g_dxf.str(0, "SEQEND");
      g_dxf.str(8, "1");
    }
  }
  for (int i = 1; i <= g_buffer.nt; ++i) {
    const BufText& t = g_buffer.text[i];
    const double dx = double(t.p[3]) - t.p[0], dy = double(t.p[4]) - t.p[1];
    const double len = std::hypot(dx, dy);
    double angle = std::atan2(dy, dx) * 57.295779;
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    // Signed distance of the top point from the base line, in X, Y.
    const double h = len > 0 ? (dx * (double(t.p[7]) - t.p[1]) - dy * (double(t.p[6]) - t.p[0])) / len
                             : double(t.p[7]) - t.p[1];
    const std::string s = to_1251(t.s);
    // A reader lays a text out 0.7 of its height per letter; letters of
    // another width carry the width factor, so that the text keeps its length.
    const double per_letter = s.empty() || h == 0 ? 0 : len / double(s.size()) / (0.7 * std::fabs(h));
    g_dxf.entity("TEXT", t.colour);
    g_dxf.str(7, "unicode");
    g_dxf.point(10, t.p[0], t.p[1], t.p[2]);
    g_dxf.real(40, h);
    if (per_letter > 0 && std::isfinite(per_letter) && std::fabs(per_letter - 1) >= 0.0005) g_dxf.real(41, per_letter);
    g_dxf.real(50, angle);
    g_dxf.str(1, s);
  }
}

}  // namespace

void dxf_write(std::string& out) {
  for (const char* item : dxf_head) {
    out += item;
    out += eol;
  }
  g_writer.out = &out;
  g_dxf.str(0, "SECTION");
  g_dxf.str(2, "ENTITIES");
  draw_whole_picture(OutputMode::dxf, dxf_flush);
  g_dxf.str(0, "ENDSEC");
  g_dxf.str(0, "EOF");
  g_writer.out = nullptr;
}

// ---- reading ----------------------------------------------------------------------

Cp866 dxf_text_to_cp866(std::string_view s, int codepage) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\' && i + 6 < s.size() && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
      unsigned v = 0;
      size_t j = i + 3, n = 0;
      for (; j < s.size() && n < 4; ++j, ++n) {
        const char h = s[j];
        const int d = h >= '0' && h <= '9'   ? h - '0'
                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                             : -1;
        if (d < 0) break;
        v = v * 16 + unsigned(d);
      }
      if (n == 4) {
        const int k = cp866_from_unicode(char32_t(v));
        r += static_cast<char>(k >= 0 ? k : '?');
        i = j - 1;
        continue;
      }
    }
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if (codepage == 1252) {
      const int k = cp866_from_unicode(char32_t(c));  // Latin-1 agrees with 1252 on the letters
      r += static_cast<char>(k >= 0 ? k : '?');
    } else {
      r += static_cast<char>(cp1251_to_cp866(c));
    }
  }
  return Cp866::from_bytes(std::move(r));
}

namespace {

constexpr double pi = 3.14159265358979323846;

// A flag or count group as a whole number (beyond a billion: a billion).
long whole(double v) { return long(std::clamp(v, -1e9, 1e9)); }

struct Pair {
  int code = 0;
  std::string_view value;
  long line = 0;  // line of the code
};

// The group pairs of the text, read one at a time.
class Groups {
 public:
  explicit Groups(std::string_view d) : d_(d) {}
  // false at the end of the text; a malformed group sets bad.
  bool next(Pair& p) {
    std::string_view c;
    if (!line(c)) return false;
    p.line = line_no_;
    const std::string_view t = trim(c);
    char* end = nullptr;
    const std::string tmp(t.substr(0, 12));
    const long v = std::strtol(tmp.c_str(), &end, 10);
    if (t.empty() || t.size() > 9 || end != tmp.c_str() + tmp.size()) {
      bad = true;
      return false;
    }
    p.code = int(v);
    if (!line(p.value)) {
      bad = true;  // a code without its value
      return false;
    }
    return true;
  }
  bool bad = false;
  long line_no() const { return line_no_; }

  static std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  }

 private:
  bool line(std::string_view& out) {
    if (pos_ >= d_.size()) return false;
    const size_t e = d_.find('\n', pos_);
    const size_t stop = e == std::string_view::npos ? d_.size() : e;
    out = d_.substr(pos_, stop - pos_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos_ = stop + 1;
    ++line_no_;
    return true;
  }
  std::string_view d_;
  size_t pos_ = 0;
  long line_no_ = 0;
};

struct Reader {
  std::string_view data;
  Cp866 name;
  ImportResult res;
  int codepage = 1251;
  std::map<std::string, long> skipped;
  long fault_line = 0;

  bool fault(long line, const char* what) {
    if (res.ok) {
      res.ok = false;
      fault_line = line;
      res.message = import_fault(name, line, T(what));
    }
    return false;
  }

  void made(long a) {
    if (a) ++res.objects;
  }

  // A number of a group that must hold one.
  bool number(const Pair& p, double& v) {
    const std::string_view t = Groups::trim(p.value);
    const std::string tmp(t.substr(0, 64));
    char* end = nullptr;
    v = std::strtod(tmp.c_str(), &end);
    if (t.empty() || t.size() > 64 || end != tmp.c_str() + tmp.size() || !std::isfinite(v))
      return fault(p.line + 1, "не число;not a number");
    return true;
  }

  // Colour and level groups: numbers that do not parse give 0.
  static long lenient(std::string_view s) {
    const std::string tmp(Groups::trim(s).substr(0, 32));
    return std::strtol(tmp.c_str(), nullptr, 10);
  }
  static void colour_level(const Pair& p) {
    if (p.code == 62) {
      const long c = lenient(p.value);
      g_redraw.label_colour = logical_of_dxf(int(std::clamp(c, -1L, 1000L)));
    } else if (p.code == 8) {
      g_redraw.label_level = int(std::clamp(lenient(p.value), 0L, 255L));
    }
  }

  // ---- polylines ----
  PointList work;
  bool spline_fit = false;
  long count_limit = 0;  // the vertex count N of the polyline (0: none)

  void polyline_out() {
    if (spline_fit && work.size() >= 2) {
      std::vector<Pt> tangents;
      spline_tangents(work, tangents);
      made(make_spline(work, tangents, 4, 0));
    } else if (work.size() >= 2) {
      made(make_mlin(work, false, 0));
    }
    work.clear();
  }
  void keep_point(Pt p) {
    if (!work.empty()) {
      const Pt q = work.back();
      if (!(std::fabs(p.x - q.x) > 0.0001f || std::fabs(p.y - q.y) > 0.0001f || std::fabs(p.z - q.z) > 0.0001f)) return;
    }
    work.push_back(p);
    if (work.size() > 906 || (count_limit > 0 && long(work.size()) == count_limit)) {
      const Pt last = work.back();
      polyline_out();
      work.push_back(last);  // the next object joins this one
    }
  }
  // The stretch from a to b with bulge b (a is kept already).
  void stretch(Pt a, Pt b, double bulge) {
    if (bulge != 0 && std::isfinite(bulge)) {
      const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
      const double L = std::hypot(dx, dy);
      if (L > 0) {
        const double ab = std::fabs(bulge);
        const double R = L * (1 + bulge * bulge) / (4 * ab);
        const double angle = 4 * std::atan(bulge);
        // Centre on the perpendicular bisector, to the left for a positive bulge.
        const double mx = (double(a.x) + b.x) / 2, my = (double(a.y) + b.y) / 2;
        const double sag = L / 2 * ab;  // the arc's height over the chord
        const double off = (R - sag) * (bulge > 0 ? 1 : -1);
        const double cx = mx - dy / L * off, cy = my + dx / L * off;
        const double a0 = std::atan2(double(a.y) - cy, double(a.x) - cx);
        const double est = std::floor(std::fabs(angle) * R / 0.05 / 16) + 4;
        const long n = est >= 4 && est <= 100 ? long(est) : 100;
        for (long i = 1; i <= n; ++i) {
          const double t = double(i) / double(n);
          const double ang = a0 + angle * t;
          keep_point(
              {float(cx + R * std::cos(ang)), float(cy + R * std::sin(ang)), float(a.z + (double(b.z) - a.z) * t)});
        }
        return;
      }
    }
    keep_point(b);
  }

  struct Vertex {
    Pt p;
    double bulge = 0;
    long flags = 0;
  };

  // A whole polyline: its vertices, closed or not.
  bool polyline(const std::vector<Vertex>& v, bool closed) {
    work.clear();
    std::vector<const Vertex*> kept;
    for (const Vertex& x : v) {
      if (x.flags & 16) {  // a frame control point: drops the last kept vertex
        if (!kept.empty()) kept.pop_back();
        continue;
      }
      if (x.flags & 8) spline_fit = true;
      kept.push_back(&x);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
      if (i == 0) {
        keep_point(kept[0]->p);
        continue;
      }
      stretch(work.empty() ? kept[i - 1]->p : work.back(), kept[i]->p, kept[i - 1]->bulge);
      if ((i & 1023) == 0 && g_import_hooks.stop(StopPoint::vertex)) {
        res.stopped = true;
        work.clear();
        return false;
      }
    }
    if (closed && kept.size() >= 2) stretch(work.back(), kept[0]->p, kept.back()->bulge);
    polyline_out();
    spline_fit = false;
    count_limit = 0;
    return true;
  }

  // ---- entities ----
  bool entity(const std::string& type, const std::vector<Pair>& g, std::vector<Vertex>* vertices) {
    double x[3] = {0, 0, 0}, x2[3] = {0, 0, 0}, ext[3] = {0, 0, 1};
    double r = 0, a1 = 0, a2 = 0, ratio = 1, h = 0, ang = 0, bulge = 0, elev = 0;
    long flags = 0;
    std::string_view text;
    std::vector<Vertex> lw;
    PointList fit;
    Vertex cur;
    bool have = false;
    double width_factor = 1;
    for (const Pair& p : g) {
      colour_level(p);
      double v = 0;
      const int c = p.code;
      const bool numeric = (c >= 10 && c <= 59) || (c >= 70 && c <= 79) || (c >= 210 && c <= 239) ||
                           (c >= 90 && c <= 99);
      if (!numeric) {
        if (c == 1) text = p.value;
        continue;
      }
      if (!number(p, v)) return false;
      if (type == "LWPOLYLINE") {
        if (c == 10) {
          if (have) lw.push_back(cur);
          cur = Vertex{};
          cur.p.x = float(v);
          have = true;
        } else if (c == 20) {
          cur.p.y = float(v);
        } else if (c == 42) {
          cur.bulge = v;
        } else if (c == 38) {
          elev = v;
        } else if (c == 70) {
          flags = whole(v);
        }
        continue;
      }
      if (type == "SPLINE" && c == 10) {
        if (have) lw.push_back(cur);
        cur = Vertex{};
        cur.p.x = float(v);
        have = true;
        continue;
      }
      if (type == "SPLINE" && c == 20) {
        cur.p.y = float(v);
        continue;
      }
      if (type == "SPLINE" && c == 30) {
        cur.p.z = float(v);
        continue;
      }
      // A spline given by its fit points only: those are its points.
      if (type == "SPLINE" && c == 11) {
        fit.push_back({float(v), 0, 0});
        continue;
      }
      if (type == "SPLINE" && c == 21 && !fit.empty()) {
        fit.back().y = float(v);
        continue;
      }
      if (type == "SPLINE" && c == 31 && !fit.empty()) {
        fit.back().z = float(v);
        continue;
      }
      if (c >= 10 && c <= 30 && c % 10 == 0) x[c / 10 - 1] = v;
      else if (c >= 11 && c <= 31 && c % 10 == 1) x2[c / 10 - 1] = v;
      else if (c >= 210 && c <= 230 && c % 10 == 0) ext[(c - 210) / 10] = v;
      else if (c == 40) r = h = ratio = v;
      else if (c == 41) a1 = width_factor = v;
      else if (c == 42) a2 = bulge = v;
      else if (c == 50) a1 = ang = v;
      else if (c == 51) a2 = v;
      else if (c == 70) flags = whole(v);
      else if (c == 72) count_limit = whole(v);
    }
    if (have) lw.push_back(cur);
    const Pt P{float(x[0]), float(x[1]), float(x[2])};
    if (type == "POINT") {
      made(make_point(P, 0));
    } else if (type == "LINE") {
      made(make_line(P, {float(x2[0]), float(x2[1]), float(x2[2])}, 0));
    } else if (type == "VERTEX") {
      if (vertices) vertices->push_back({P, bulge, flags});
    } else if (type == "LWPOLYLINE") {
      for (Vertex& v : lw) v.p.z = float(elev);
      count_limit = 0;
      return polyline(lw, flags & 1);
    } else if (type == "SPLINE") {
      PointList l;
      for (const Vertex& v : lw) l.push_back(v.p);
      if (l.empty()) l = fit;
      if (l.size() >= 2) made(make_mlin(l, false, 0));
    } else if (type == "TEXT") {
      const Cp866 s = dxf_text_to_cp866(text, codepage);
      const double a = ang / 57.295779;
      // The width factor (41) stretches the 0.7 of the height per letter.
      const double width = width_factor > 0 && width_factor <= 100 ? width_factor : 1;
      const double len = 0.7 * h * width * double(std::max<size_t>(1, s.bytes().size()));
      const Pt A{float(P.x + len * std::cos(a)), float(P.y + len * std::sin(a)), P.z};
      const Pt B{float(P.x - h * std::sin(a)), float(P.y + h * std::cos(a)), P.z};
      made(make_text(P, A, B, 0, s, 0));
    } else if (type == "CIRCLE" || type == "ARC") {
      double b = 0, e = 2 * pi;
      if (type == "ARC") {
        if (a2 < a1) a2 += 360;
        b = a1 / 57.295779;
        e = a2 / 57.295779;
      }
      if (r > 0) {
        const double tol = g_redraw.chord_tol > 0 ? g_redraw.chord_tol : 0.02;
        double est = std::fabs(e - b) * std::sqrt(r / (8 * tol)) + 1;
        int n = est > 300 || !std::isfinite(est) ? 300 : std::max(2, int(std::floor(est)));
        if (type == "CIRCLE") n = std::clamp(g_import_hooks.circle_points(n), 2, 300);
        made(make_arc(P, {1, 0, 0}, {0, 1, 0}, r, b, e, n, 0));
        made(make_point(P, 0));
      }
    } else if (type == "ELLIPSE") {
      const double la = std::sqrt(x2[0] * x2[0] + x2[1] * x2[1] + x2[2] * x2[2]);
      const double ln = std::sqrt(ext[0] * ext[0] + ext[1] * ext[1] + ext[2] * ext[2]);
      if (la > 0 && ln > 0) {
        const double U[3] = {x2[0] / la, x2[1] / la, x2[2] / la};
        const double N[3] = {ext[0] / ln, ext[1] / ln, ext[2] / ln};
        const double V[3] = {N[1] * U[2] - N[2] * U[1], N[2] * U[0] - N[0] * U[2], N[0] * U[1] - N[1] * U[0]};
        double t0 = a1, t1 = a2;
        if (t1 < t0) t1 += 2 * pi;
        PointList l;
        for (int i = 0; i <= 24; ++i) {
          const double t = t0 + (t1 - t0) * i / 24;
          const double cu = la * std::cos(t), sv = ratio * la * std::sin(t);
          l.push_back({float(x[0] + cu * U[0] + sv * V[0]), float(x[1] + cu * U[1] + sv * V[1]),
                       float(x[2] + cu * U[2] + sv * V[2])});
        }
        made(make_mlin(l, false, 0));
        made(make_point(P, 0));
      }
    } else if (type == "POLYLINE" || type == "SEQEND") {
      // handled by the caller
    } else {
      ++skipped[type];
    }
    return true;
  }

  // $DWGCODEPAGE in the header decides how the text bytes are read.
  void header_codepage() {
    const size_t e = data.find("ENTITIES");
    const size_t k = data.find("$DWGCODEPAGE");
    if (k == std::string_view::npos || (e != std::string_view::npos && k > e)) return;
    const size_t nl = data.find('\n', k);
    if (nl == std::string_view::npos) return;
    Groups g(data.substr(nl + 1));
    Pair p;
    if (!g.next(p)) return;
    const std::string_view v = Groups::trim(p.value);
    if (v == "ANSI_1252") codepage = 1252;
    else if (v == "ANSI_1251") codepage = 1251;
  }

  void run() {
    Groups g(data);
    Pair p;
    // The start: the pair 0 SECTION followed by 2 ENTITIES.
    bool prev_section = false, found = false;
    while (g.next(p)) {
      const std::string_view v = Groups::trim(p.value);
      if (prev_section && p.code == 2 && v == "ENTITIES") {
        found = true;
        break;
      }
      prev_section = p.code == 0 && v == "SECTION";
    }
    if (!found) {
      if (g.bad) fault(g.line_no(), "неполная группа;incomplete group");
      return;
    }
    header_codepage();
    const int colour = g_redraw.label_colour, level = g_redraw.label_level;
    std::string type;
    std::vector<Pair> groups;
    bool in_polyline = false;
    bool closed = false;
    long pl_limit = 0;
    std::vector<Vertex> vertices;
    auto finish = [&]() -> bool {
      if (type.empty()) return true;
      if (in_polyline && type != "VERTEX" && type != "SEQEND") {
        // A polyline without its SEQEND ends where another entity starts.
        in_polyline = false;
        count_limit = pl_limit;
        if (!polyline(vertices, closed)) return false;
      }
      if (type == "POLYLINE") {
        long f = 0;
        pl_limit = 0;
        for (const Pair& q : groups) {
          colour_level(q);
          if (q.code == 70) f = lenient(q.value);
          if (q.code == 72) pl_limit = std::max(0L, lenient(q.value));
        }
        in_polyline = true;
        closed = f & 1;
        vertices.clear();
        return true;
      }
      if (type == "SEQEND") {
        for (const Pair& q : groups) colour_level(q);
        if (in_polyline) {
          in_polyline = false;
          count_limit = pl_limit;
          return polyline(vertices, closed);
        }
        return true;
      }
      if (!entity(type, groups, in_polyline ? &vertices : nullptr)) return false;
      if (g_import_hooks.stop(StopPoint::entity)) {
        res.stopped = true;
        return false;
      }
      return true;
    };
    bool ended = false;
    while (g.next(p)) {
      if (p.code == 0) {
        if (!finish()) break;
        type = std::string(Groups::trim(p.value).substr(0, 64));
        groups.clear();
        if (type == "ENDSEC" || type == "EOF") {
          ended = true;
          break;
        }
        continue;
      }
      groups.push_back(p);
    }
    if (!ended && res.ok && !res.stopped) {
      if (g.bad) fault(g.line_no(), "неполная группа;incomplete group");
      else if (finish() && in_polyline) polyline(vertices, closed);
    }
    g_redraw.label_colour = colour;
    g_redraw.label_level = level;
    // At most eight types named (a damaged file may hold any number of
    // names); a ";" would split the message into its language variants.
    int named = 0;
    for (const auto& [t, n] : skipped) {
      if (!res.skipped.empty()) res.skipped = res.skipped + T(", ");
      if (++named > 8) {
        res.skipped = res.skipped + T("...");
        break;
      }
      std::string shown = t.substr(0, 24);
      std::replace(shown.begin(), shown.end(), ';', '?');
      res.skipped = res.skipped + Cp866::from_bytes(shown) + T(" ") + Cp866::from_bytes(std::to_string(n));
    }
  }
};

}  // namespace

ImportResult dxf_read(std::string_view data, const Cp866& name) {
  Reader r;
  r.data = data;
  r.name = name;
  r.run();
  return r.res;
}

}  // namespace output
