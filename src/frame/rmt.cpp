/*
 * Writes the scheme as a versioned text file and reads current and older versions back, adding the
 * file's nodes, elements, panels and supports behind those already held. Writing checks the
 * numbers with rmt_check, then builds the text in rmt_text. Reading goes through rmt_parse, which
 * copies the tables into Saved, lets Reader write straight into the live ones, and puts the copy
 * back if the file is bad. Materials, section sizes and display settings take the file's values
 * instead of being added. Header lines are skipped by position, so rmt_text and Reader must agree
 * on the order of lines.
 */
#include "frame/rmt.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "base/textio.h"
#include "base/text.h"

namespace frame {

namespace {

constexpr int name_max = 80;

std::string sp(const std::string& s) { return " " + s; }

// Header of the optional view line after the display settings.
constexpr const char* view_header = " Вид";

// An integer field written without a blank before it: a number that fills or
// widens its field gets one, so that it never runs into the number before.
std::string fld(long long v, int w) {
  std::string s = fmt_i(v, w);
  if (s[0] != ' ') s.insert(0, " ");
  return s;
}

}  // namespace

// Gives the tail of a message, to be put after the name of the value. "%g" keeps large limits
// short: 1e12 prints as 1e+12.
Cp866 rmt_limit_text(double limit) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", limit);
  return T(": число вне пределов (не более ") + T(buf) + T(" по модулю)");
}

// The limit itself is still allowed. NaN and the infinities fail whatever the limit is.
bool rmt_within(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Applies to the numbers about to be written the same limits that Reader passes to read_real, so
// that a value the reader would refuse stops the write instead. The first bad value ends the
// check, and error names its table, its number and the limit.
bool rmt_check(Cp866& error) {
  auto num = [](long v) { return T(std::to_string(v)); };
  auto check = [&](double v, double limit, const Cp866& what) {
    if (rmt_within(v, limit)) return true;
    error = what + rmt_limit_text(limit);
    return false;
  };
  for (int i = 1; i <= g_model.node_count; ++i) {
    const Node& n = g_model.node[i];
    const Cp866 at = T("Узел ") + num(i) + ": ";
    if (!check(n.x, rmt_coord_max, at + "X") || !check(n.y, rmt_coord_max, at + "Y") || !check(n.z, rmt_coord_max, at + "Z") ||
        !check(n.m, rmt_mass_max, at + T("масса")))
      return false;
  }
  // The same range of cases that rmt_text writes; values left in slots above the count do not
  // block a write.
  const int cases = std::clamp(g_loads.case_count, 1, case_cap);
  for (int c = 1; c <= cases; ++c) {
    const LoadCase& lc = g_loads.cases[c];
    const Cp866 at = T("Расчетный случай ") + num(c) + ": ";
    if (!check(lc.nx, rmt_factor_max, at + "nx") || !check(lc.ny, rmt_factor_max, at + "ny") ||
        !check(lc.nz, rmt_factor_max, at + "nz"))
      return false;
    for (int i = 1; i <= g_model.node_count; ++i)
      for (int d = 1; d <= dof; ++d)
        if (!check(g_loads.nodal[dof * (i - 1) + d][c], rmt_load_max, at + T("нагрузка узла ") + num(i))) return false;
  }
  for (int e = 1; e <= g_model.elem_count; ++e)
    if (!check(g_model.turn[e], rmt_factor_max, T("Элемент ") + num(e) + T(": угол"))) return false;
  for (int n = 1; n <= g_sections.count && n <= section_cap; ++n)
    for (float p : g_sections.size[n].p)
      if (!check(p, rmt_size_max, T("Сечение ") + num(n) + T(": размер"))) return false;
  for (int i = 1; i <= std::min(g_materials.count, material_cap); ++i) {
    const Material& m = g_materials.mat[i];
    const Cp866 at = T("Материал ") + num(i) + ": ";
    if (!check(m.e, material_value_max, at + T("модуль упругости")) ||
        !check(m.tensile, material_value_max, at + T("Sраст")) ||
        !check(m.compressive, material_value_max, at + T("Sсж")) ||
        !check(m.density, material_density_max, at + T("плотность")))
      return false;
  }
  const SchemeSettings& d = g_scheme_settings;
  for (float v : {d.allow_stress, d.m_factor, d.force_scale, d.moment_scale, d.disp_scale, d.support_size})
    if (!check(v, rmt_setting_max, T("Настройки изображения"))) return false;
  return true;
}

// Builds the file in the newest layout, whatever version the scheme was read from. A line added,
// dropped or moved here has to be matched in Reader::run, new_layout, case_blocks, sections or
// settings, normally under a new version number, because old files keep the old order.
std::string rmt_text(const std::string& title) {
  // This corrects the live count, not just a copy, so that at least one case block is written;
  // case_blocks reads at least one as well.
  if (g_loads.case_count < 1) g_loads.case_count = 1;
  const int cases = g_loads.case_count < case_cap ? g_loads.case_count : case_cap;
  std::string out;
  put_line(out, title);
  put_line(out, fmt_i(rmt_version, 3));
  put_line(out, T(" Узлов Элементов Опор Р.сл."));
  put_line(out, fld(g_model.node_count, 6) + fld(g_model.elem_count, 6) + fld(g_model.panel_count, 6) +
                    fld(g_model.support_count, 6) + fld(cases, 6));
  put_line(out, T(" Узел      X      Y      Z     M"));
  for (int i = 1; i <= g_model.node_count; ++i) {
    const Node& n = g_model.node[i];
    put_line(out, fmt_i(i, 5) + sp(fmt_f(n.x, 7, 1)) + sp(fmt_f(n.y, 6, 1)) + sp(fmt_f(n.z, 6, 1)) +
                      sp(fmt_f(n.m, 6, 1)));
  }
  for (int c = 1; c <= cases; ++c) {
    const LoadCase& lc = g_loads.cases[c];
    // An empty name still takes up a line, because the reader takes the line before the case
    // header as the name without looking at it.
    put_line(out, lc.name.substr(0, name_max));
    put_line(out, T(" Р.сл.     nx     ny     nz    Ieps"));
    put_line(out, fmt_i(c, 5) + sp(fmt_f_exact(lc.nx, 7, 2)) + sp(fmt_f_exact(lc.ny, 6, 2)) +
                      sp(fmt_f_exact(lc.nz, 6, 2)) +
                      sp(fmt_i(lc.ang_flag, 3)));
    put_line(out, T(" Узел      PX      PY      PZ"));
    for (int i = 1; i <= g_model.node_count; ++i) {
      const int row = dof * (i - 1);
      bool any = false;
      // A single load above 0.01 in size brings out the whole row of six. A node with smaller
      // loads is left out, and its loads read back as zero because new_layout clears the rows of
      // the nodes it adds.
      for (int d = 1; d <= dof; ++d) any = any || std::fabs(double(g_loads.nodal[row + d][c])) > 0.01;
      if (!any) continue;
      std::string line = fmt_i(i, 3);
      for (int d = 1; d <= dof; ++d) line += sp(fmt_f(g_loads.nodal[row + d][c], d <= 3 ? 6 : 8, 1));
      put_line(out, line);
    }
    // Node number 0 ends the load list of the case. It is needed even when no load was written,
    // since the list carries no count of its own.
    put_line(out, " 0   0 0 0 0 0 0");
  }
  put_line(out, T(" Эл-т Узлы  Угол       Материал"));
  for (int e = 1; e <= g_model.elem_count; ++e) {
    const Element& el = g_model.elem[e];
    // The four node numbers are written for bars too; slots not in use hold 0, which Reader::slot
    // takes as empty.
    put_line(out, fmt_i(e, 3) + sp(fmt_i(el.nn, 3)) + sp(fmt_i(el.n[0], 3)) + sp(fmt_i(el.n[1], 3)) +
                      sp(fmt_i(el.n[2], 3)) + sp(fmt_i(el.n[3], 3)) + sp(fmt_f(g_model.turn[e], 5, 2)) +
                      sp(fmt_i(g_model.section[e], 2)));
  }
  put_line(out, T(" Опора  Узел  Направление"));
  for (int s = 1; s <= g_model.support_count; ++s) {
    // The code packs node and direction into one number: 15 is node 3, direction 3, as (15 - 1) /
    // 6 + 1 = 3 and 15 - 6 * 2 = 3.
    const int code = g_model.support[s];
    put_line(out, fld(s, 6) + fld(SUPPORT_NODE(code), 6) + fld(SUPPORT_DIR(code), 6));
  }
  MATERIALS_WRITE(out);
  put_line(out, T(" Сечений"));
  put_line(out, fmt_i(g_sections.count, 6));
  put_line(out, T("  N           Параметры              F        Jz        Jy      Jk  Материал Тип"));
  for (int n = 1; n <= g_sections.count && n <= section_cap; ++n) {
    const SectionSize& s = g_sections.size[n];
    // The derived properties are put in the file for information: Reader::sections reads past
    // these four numbers and stores just the sizes, material and type.
    const SectionProps p = SECTION_PROPS(n);
    put_line(out, fmt_i(n, 3) + sp(fmt_f(s.p[0], 6, 3)) + sp(fmt_f(s.p[1], 6, 3)) + sp(fmt_f(s.p[2], 6, 3)) +
                      sp(fmt_f(s.p[3], 6, 3)) + sp(fmt_f(p.F, 8, 2)) + sp(fmt_f(p.Jz, 9, 2)) +
                      sp(fmt_f(p.Jy, 9, 2)) + sp(fmt_f(p.Jk, 9, 2)) + sp(std::to_string(s.material)) +
                      sp(std::to_string(s.type)));
  }
  const SchemeSettings& d = g_scheme_settings;
  put_line(out, fmt_f_exact(d.allow_stress, 6, 3) + sp(fmt_f_exact(d.m_factor, 6, 3)) +
                    sp(fmt_f_exact(d.force_scale, 6, 4)) + sp(fmt_f_exact(d.moment_scale, 6, 5)) +
                    sp(fmt_f_exact(d.disp_scale, 6, 4)) + sp(fmt_f_exact(d.support_size, 6, 3)) + " ");
  // The view is an optional tail of two lines, a header and nine numbers row by row.
  // Reader::settings recognises it by the header text.
  if (d.has_view) {
    put_line(out, T(view_header));
    std::string line;
    for (const auto& row : d.view)
      for (float v : row) line += sp(fmt_f_exact(v, 8, 5));
    put_line(out, line);
  }
  return out;
}

namespace {

// Everything a read may change, kept to put back when the file is bad. Of
// the load tables only the rows of the nodes the file adds are kept; the
// reader names them before it writes any.
struct Saved {
  FrameModel model;
  // Of the load state the case count, the case records and some table rows are kept. current_case
  // is not among them, since Reader does not change it.
  int case_count = 1;
  LoadCase cases[case_cap + 1];
  int row_first = 1;  // first equation row kept
  std::vector<float> nodal, inertial;
  MaterialState materials;
  SectionState sections;
  SchemeSettings settings;

  void keep_rows(int first_node, int nodes) {
    // With a full node table and no nodes in the file, the first row would be 15061, past the last
    // row 15060, so the address below must not be formed.
    if (nodes <= 0) return;
    row_first = dof * (first_node - 1) + 1;
    // Whole rows are kept, column 0 included: two nodes make 2 * 6 * 21 = 252 floats in each of
    // the two tables.
    const size_t n = size_t(dof) * nodes * (case_cap + 1);
    nodal.assign(&g_loads.nodal[row_first][0], &g_loads.nodal[row_first][0] + n);
    inertial.assign(&g_loads.inertial[row_first][0], &g_loads.inertial[row_first][0] + n);
  }
  // Has to run before the Reader starts. The load rows are missing here because their range is
  // unknown until the file's counters are read; Reader::counts adds them through keep_rows.
  void save() {
    model = g_model;
    case_count = g_loads.case_count;
    for (int c = 0; c <= case_cap; ++c) cases[c] = g_loads.cases[c];
    materials = g_materials;
    sections = g_sections;
    settings = g_scheme_settings;
  }
  void restore() const {
    g_model = model;
    g_loads.case_count = case_count;
    for (int c = 0; c <= case_cap; ++c) g_loads.cases[c] = cases[c];
    // The copies are empty when the read failed before the counters were accepted or the file has
    // no nodes. No load row was written then, so there is nothing to put back.
    if (!nodal.empty()) {
      std::copy(nodal.begin(), nodal.end(), &g_loads.nodal[row_first][0]);
      std::copy(inertial.begin(), inertial.end(), &g_loads.inertial[row_first][0]);
    }
    g_materials = materials;
    g_sections = sections;
    g_scheme_settings = settings;
  }
};

// Reads one file into the live tables. Every table index is checked before
// it is written; a false return leaves partial data that the caller undoes.
class Reader {
 public:
  Reader(std::string_view data, Cp866& note, Saved& saved) : in_(data), note_(note), saved_(saved) {}

  bool run(std::string& title);
  const Cp866& error() const { return in_.error(); }
  // After a successful read: what is kept for the nodes and supports added
  // starts from zero.
  void clear_results() const;

 private:
  bool counts(int32_t nf, int32_t ef, int32_t pf, int32_t sf, int32_t& lf);
  bool slot(int32_t v, int32_t& out, const Cp866& who);
  bool node_exists(int64_t v, const Cp866& who);
  bool section_byte(uint8_t& out);
  bool bar_line(int e);
  bool panel_line(int p);
  bool support_code(int s);
  bool old_layout();
  bool new_layout();
  bool case_blocks();
  bool sections();
  bool settings();

  TextIn in_;
  Cp866& note_;
  Saved& saved_;
  int version_ = 0;
  // Counts held before the read, fixed at the start of run(). Entry n of the file goes to slot N0_
  // + n, and likewise for elements, panels and supports.
  int N0_ = 0, E0_ = 0, P0_ = 0, S0_ = 0;
  // Counts taken from the file, set by counts() once they have passed its limits. The later loops
  // and node_exists rely on them.
  int32_t nf_ = 0, ef_ = 0, pf_ = 0, sf_ = 0, lf_ = 1;
};

bool Reader::counts(int32_t nf, int32_t ef, int32_t pf, int32_t sf, int32_t& lf) {
  struct Lim {
    int32_t n;
    int have, cap;
    const char* full;
  } lims[] = {{nf, g_model.node_count, node_cap, "Много узлов"},
              {ef, g_model.elem_count, elem_cap, "Много элементов"},
              {pf, g_model.panel_count, panel_cap, "Много панелей"},
              {sf, g_model.support_count, support_cap, "Много опор"}};
  for (const auto& l : lims) {
    if (l.n < 0) return in_.fail(T("отрицательное число в строке счетчиков"));
    // Compares with the room left, so a huge number in the file cannot overflow a sum. With 2500
    // nodes held, 10 more fit the table of 2510 and 11 are refused.
    if (l.n > l.cap - l.have)
      return in_.fail(T(l.full) + " (" + T(std::to_string(l.have)) + " + " + T(std::to_string(l.n)) + T(", не более ") +
                      T(std::to_string(l.cap)) + ")");
  }
  // A file with no cases or a negative number is read as having one. lf is a reference, so the
  // caller's value changes too.
  if (lf < 1) lf = 1;
  if (lf > case_cap) return in_.fail(T("Много расчетных случаев (не более 20)"));
  // Must follow the limit checks, which keep the rows inside the table, and come before the first
  // load is written, or the old values would be lost to restore().
  saved_.keep_rows(N0_ + 1, nf);
  nf_ = nf;
  ef_ = ef;
  pf_ = pf;
  sf_ = sf;
  lf_ = lf;
  // The case count can grow but not shrink: a file with one case added to a scheme with three
  // leaves three.
  if (g_loads.case_count < lf) g_loads.case_count = lf;
  return true;
}

// A node number of the file must name one of the file's own nodes: a number
// beyond them would land on a node of another scheme, or none.
bool Reader::node_exists(int64_t v, const Cp866& who) {
  // Compares with the file's own count, so counts() must have run. The number is still the one in
  // the file, before the shift by N0_.
  if (v >= 1 && v <= nf_) return true;
  return in_.fail(who + T(": узла ") + T(std::to_string(v)) + T(" нет (узлов в файле: ") +
                  T(std::to_string(nf_)) + ")");
}

// A node number of the file shifted past the nodes held before. Zero stays
// zero (an empty slot); the sum must fit the integer.
bool Reader::slot(int32_t v, int32_t& out, const Cp866& who) {
  if (v == 0) {
    out = 0;
    return true;
  }
  if (!node_exists(v < 0 ? -int64_t(v) : int64_t(v), who)) return false;
  // With 100 nodes held, node 5 of the file becomes node 105. The sum is formed in 64 bits so that
  // the range test sees its true value.
  int64_t s = int64_t(N0_) + v;
  if (s > INT32_MAX || s < INT32_MIN) return in_.fail(T("недопустимый номер узла"));
  out = static_cast<int32_t>(s);
  return true;
}

bool Reader::section_byte(uint8_t& out) {
  int32_t v;
  if (!in_.read_int(v, T("номер типоразмера"))) return false;
  if (v < 0) return in_.fail(T("отрицательный номер типоразмера"));
  out = static_cast<uint8_t>(v);  // kept in 8 bits
  return true;
}

// A bar line of the older layouts: index, node 1, node 2, turn angle, size.
bool Reader::bar_line(int e) {
  // idx has to be read to reach the fields behind it, but the place of the line in the file, e,
  // decides the slot.
  int32_t idx, a, b;
  float turn;
  uint8_t sec;
  if (!in_.next_line(T("строка элемента")) || !in_.read_int(idx, T("номер элемента")) ||
      !in_.read_int(a, T("узел 1")) || !in_.read_int(b, T("узел 2")) || !in_.read_real(turn, T("угол"), rmt_factor_max) ||
      !section_byte(sec))
    return false;
  // Older lines carry no node count, so the element is set up as a two-node bar with its last two
  // slots empty.
  Element el{2, {0, 0, 0, 0}};
  if (!slot(a, el.n[0], T("элемент")) || !slot(b, el.n[1], T("элемент"))) return false;
  g_model.elem[E0_ + e] = el;
  g_model.turn[E0_ + e] = turn;
  g_model.section[E0_ + e] = sec;
  return true;
}

bool Reader::panel_line(int p) {
  int32_t idx, n[4], mat;
  float t;
  if (!in_.next_line(T("строка панели")) || !in_.read_int(idx, T("номер панели"))) return false;
  for (auto& v : n)
    if (!in_.read_int(v, T("узел панели"))) return false;
  if (!in_.read_real(t, T("толщина"), rmt_size_max) || !in_.read_int(mat, T("материал"))) return false;
  if (mat < 0) return in_.fail(T("отрицательный номер материала"));
  // Filled as a local and stored at the end, so a bad node number leaves the panel slot as it was.
  Panel pn;
  for (int i = 0; i < 4; ++i)
    if (!slot(n[i], pn.n[i], T("панель"))) return false;
  pn.thickness = t;
  pn.material = static_cast<uint8_t>(mat);
  g_model.panel[P0_ + p] = pn;
  return true;
}

// Reads index, node, direction of a support (the caller reads what follows).
bool Reader::support_code(int s) {
  // Inside the class this name hides the free support_code(node, dir), so the code is worked out
  // below in 64 bits. With 10 nodes held, node 3 and direction 2 give 6 * (10 + 3 - 1) + 2 = 74,
  // which SUPPORT_NODE and SUPPORT_DIR turn back into 13 and 2.
  int32_t idx, node, dir;
  if (!in_.next_line(T("строка опоры")) || !in_.read_int(idx, T("номер опоры")) ||
      !in_.read_int(node, T("узел опоры")) || !in_.read_int(dir, T("направление")))
    return false;
  // Zero is refused here, unlike in slot(): a support needs a node.
  if (!node_exists(node, T("опора"))) return false;
  if (dir < 1 || dir > dof) return in_.fail(T("опора: направление должно быть 1-6"));
  int64_t code = int64_t(dof) * (int64_t(N0_) + node - 1) + dir;
  if (code > INT32_MAX || code < INT32_MIN) return in_.fail(T("недопустимый узел опоры"));
  g_model.support[S0_ + s] = static_cast<int32_t>(code);
  return true;
}

// Reads the blocks in file order: title, version, the layout with nodes, loads, elements and
// supports, then materials, section sizes and settings. On false the live tables may be partly
// written, and rmt_parse undoes that.
bool Reader::run(std::string& title) {
  N0_ = g_model.node_count;
  E0_ = g_model.elem_count;
  P0_ = g_model.panel_count;
  S0_ = g_model.support_count;
  int32_t v;
  if (!in_.line_text(title, T("заголовок схемы")) || !in_.next_line(T("номер версии")) ||
      !in_.read_int(v, T("номер версии")))
    return false;
  if (v < 1 || v > rmt_version)
    return in_.fail(T("версия файла ") + T(std::to_string(v)) + T(" неизвестна (ожидалась 1-14)"));
  version_ = v;
  if (!(version_ <= 9 ? old_layout() : new_layout())) return false;
  Cp866 mat_note;
  if (!MATERIALS_READ(in_, mat_note) || !sections() || !settings()) return false;
  // The counts are raised after the last block has been accepted. Until then the new rows lie
  // above the live counts, and for that reason the loads are stored into the table directly:
  // loads_set_node would ignore these nodes.
  g_model.node_count += nf_;
  g_model.elem_count += ef_;
  g_model.support_count += sf_;
  g_model.panel_count += pf_;  // zero for version 12 and above
  if (!mat_note.empty()) note_ = mat_note;
  return true;
}

// Reads versions 1 to 9, where each load case repeats the whole scheme: nodes with loads,
// displacements, elements, forces, panels and supports. Geometry is stored again with every case,
// so the last case decides it, while loads and support displacements go to the column of their
// case.
bool Reader::old_layout() {
  int32_t nf, ef, pf, sf, lf, unused;
  if (!in_.next_line(T("заголовок счетчиков")) || !in_.next_line(T("строка счетчиков")) ||
      !in_.read_int(nf, T("число узлов")) || !in_.read_int(ef, T("число элементов")) ||
      !in_.read_int(pf, T("число панелей")) || !in_.read_int(sf, T("число опор")) ||
      !in_.read_int(lf, T("число расчетных случаев")) || !in_.read_int(unused, T("шестое число счетчиков")) ||
      !counts(nf, ef, pf, sf, lf))
    return false;
  // Stands before the loop over the cases, because loads_clear_node zeroes every column: inside
  // the loop it would wipe the cases read before.
  for (int n = 1; n <= nf_; ++n) {
    g_model.node[N0_ + n] = Node{};
    loads_clear_node(N0_ + n);
  }
  for (int s = 1; s <= sf_; ++s)
    for (auto& d : g_model.support_disp[S0_ + s]) d = 0;
  for (int a = 1; a <= lf_; ++a) {
    if (!in_.next_line(T("заголовок узлов"))) return false;
    for (int n = 1; n <= nf_; ++n) {
      int32_t idx;
      Node nd;
      float p[dof];
      if (!in_.next_line(T("строка узла")) || !in_.read_int(idx, T("номер узла")) ||
          !in_.read_real(nd.x, T("X"), rmt_coord_max) || !in_.read_real(nd.y, T("Y"), rmt_coord_max) ||
          !in_.read_real(nd.z, T("Z"), rmt_coord_max))
        return false;
      for (auto& x : p)
        if (!in_.read_real(x, T("нагрузка узла"), rmt_load_max)) return false;
      g_model.node[N0_ + n] = nd;
      // p counts from 0 and the table rows from 1. With 10 nodes held, the first load of the
      // file's node 1 goes to row 6 * 10 + 1 = 61.
      for (int d = 0; d < dof; ++d) g_loads.nodal[dof * (N0_ + n - 1) + d + 1][a] = p[d];
    }
    if (!in_.next_line(T("заголовок перемещений"))) return false;
    // The displacements are results and are not kept. They are still read number by number, so a
    // malformed line fails the file. The forces further down are treated the same way.
    for (int n = 1; n <= nf_; ++n) {
      int32_t idx;
      float x;
      if (!in_.next_line(T("строка перемещений")) || !in_.read_int(idx, T("номер узла"))) return false;
      for (int d = 0; d < dof; ++d)
        if (!in_.read_real(x, T("перемещение"))) return false;
    }
    if (!in_.next_line(T("заголовок элементов"))) return false;
    for (int e = 1; e <= ef_; ++e)
      if (!bar_line(e)) return false;
    if (!in_.next_line(T("заголовок усилий"))) return false;
    for (int e = 1; e <= ef_; ++e) {
      int32_t idx;
      float x;
      if (!in_.next_line(T("строка усилий")) || !in_.read_int(idx, T("номер элемента"))) return false;
      for (int d = 0; d < dof; ++d)
        if (!in_.read_real(x, T("усилие"))) return false;
    }
    if (!in_.next_line(T("заголовок панелей"))) return false;
    for (int p = 1; p <= pf_; ++p)
      if (!panel_line(p)) return false;
    if (!in_.next_line(T("заголовок опор"))) return false;
    for (int s = 1; s <= sf_; ++s) {
      float disp, reaction;
      if (!support_code(s) || !in_.read_real(disp, T("перемещение опоры"), rmt_coord_max) ||
          !in_.read_real(reaction, T("реакция опоры")))
        return false;
      // The reaction read with it is dropped; the displacement is kept separately for case a.
      g_model.support_disp[S0_ + s][a] = disp;
    }
  }
  return true;
}

// Reads versions from 10 up, where the geometry stands once and the loads follow in one block per
// case. Version 11 brings the node mass and the case header, 12 the element lines with four nodes
// and no panels, 13 the case names.
bool Reader::new_layout() {
  int32_t nf, ef, pf, sf, lf;
  if (!in_.next_line(T("заголовок счетчиков")) || !in_.next_line(T("строка счетчиков")) ||
      !in_.read_int(nf, T("число узлов")) || !in_.read_int(ef, T("число элементов")) ||
      !in_.read_int(pf, T("число панелей")) || !in_.read_int(sf, T("число опор")) ||
      !in_.read_int(lf, T("число расчетных случаев")))
    return false;
  // The panel number of newer files is not used: only older files list panels.
  if (version_ >= 12) pf = 0;
  if (!counts(nf, ef, pf, sf, lf)) return false;
  if (!in_.next_line(T("заголовок узлов"))) return false;
  for (int n = 1; n <= nf_; ++n) {
    int32_t idx;
    Node nd;
    if (!in_.next_line(T("строка узла")) || !in_.read_int(idx, T("номер узла")) || !in_.read_real(nd.x, T("X"), rmt_coord_max) ||
        !in_.read_real(nd.y, T("Y"), rmt_coord_max) || !in_.read_real(nd.z, T("Z"), rmt_coord_max))
      return false;
    // In version 10 the mass stays at the 0 of a new Node.
    if (version_ >= 11 && !in_.read_real(nd.m, T("масса узла"), rmt_mass_max)) return false;
    g_model.node[N0_ + n] = nd;
    // Has to be done before case_blocks(), which stores just the nodes listed there; the others
    // would otherwise keep loads from an earlier scheme.
    loads_clear_node(N0_ + n);
  }
  if (!case_blocks()) return false;
  if (!in_.next_line(T("заголовок элементов"))) return false;
  for (int e = 1; e <= ef_; ++e) {
    if (version_ <= 11) {
      if (!bar_line(e)) return false;
      continue;
    }
    int32_t idx, nn, n[4];
    float turn;
    uint8_t sec;
    if (!in_.next_line(T("строка элемента")) || !in_.read_int(idx, T("номер элемента")) ||
        !in_.read_int(nn, T("число узлов элемента")))
      return false;
    for (auto& x : n)
      if (!in_.read_int(x, T("узел элемента"))) return false;
    if (!in_.read_real(turn, T("угол"), rmt_factor_max) || !section_byte(sec)) return false;
    // Tested after the whole line has been read. The four node numbers are shifted by slot()
    // whatever nn says, and zeros stay empty.
    if (nn < 0 || nn > 4) return in_.fail(T("число узлов элемента должно быть 0-4"));
    Element el{nn, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i)
      if (!slot(n[i], el.n[i], T("элемент"))) return false;
    g_model.elem[E0_ + e] = el;
    g_model.turn[E0_ + e] = turn;
    g_model.section[E0_ + e] = sec;
  }
  if (version_ <= 11) {
    if (!in_.next_line(T("заголовок панелей"))) return false;
    for (int p = 1; p <= pf_; ++p)
      if (!panel_line(p)) return false;
  }
  if (!in_.next_line(T("заголовок опор"))) return false;
  for (int s = 1; s <= sf_; ++s) {
    if (!support_code(s)) return false;
    // These layouts hold no prescribed displacements, so values left in the slot by an earlier
    // support are cleared in every case column.
    for (auto& d : g_model.support_disp[S0_ + s]) d = 0;
  }
  return true;
}

// Reads one block per load case: the name from version 13, the header with factors from version
// 11, then the loads up to a line with node 0. Version 10 has no header, so its blocks are
// numbered in order from 1.
bool Reader::case_blocks() {
  for (int c = 1;;) {
    if (version_ >= 13) {
      std::string name;
      if (!in_.line_text(name, T("имя расчетного случая"))) return false;
      if (name.size() > name_max) name.resize(name_max);
      g_loads.cases[c].name = name;
    }
    if (version_ >= 11) {
      int32_t cf, ieps;
      float nx, ny, nz;
      if (!in_.next_line(T("заголовок расчетного случая")) || !in_.next_line(T("строка расчетного случая")) ||
          !in_.read_int(cf, T("номер расчетного случая")) || !in_.read_real(nx, T("nx"), rmt_factor_max) ||
          !in_.read_real(ny, T("ny"), rmt_factor_max) || !in_.read_real(nz, T("nz"), rmt_factor_max) || !in_.read_int(ieps, T("Ieps")))
        return false;
      // lf_ is at most 20 after counts(), so this test also keeps c inside the case and load
      // tables.
      if (cf < 1 || cf > lf_)
        return in_.fail(T("номер расчетного случая вне 1-") + T(std::to_string(lf_)));
      c = cf;
      LoadCase& lc = g_loads.cases[c];
      lc.nx = nx;
      lc.ny = ny;
      lc.nz = nz;
      lc.ang_flag = ieps;
    }
    if (!in_.next_line(T("заголовок нагрузок"))) return false;
    // Allows nf_ load lines and the end line, so a list without an end line cannot run on through
    // the rest of the file.
    for (int k = 0; k <= nf_; ++k) {
      int32_t n;
      float p[dof];
      if (!in_.next_line(T("строка нагрузки")) || !in_.read_int(n, T("номер узла"))) return false;
      if (n == 0) break;  // the rest of the end line is not looked at
      for (auto& x : p)
        if (!in_.read_real(x, T("нагрузка"), rmt_load_max)) return false;
      // A line with a negative node number is read in full but its loads are not stored.
      if (n < 0) continue;
      if (!node_exists(n, T("нагрузка"))) return false;
      for (int d = 0; d < dof; ++d) g_loads.nodal[dof * (N0_ + n - 1) + d + 1][c] = p[d];
    }
    // The block numbered lf_ ends the reading. After a smaller number c moves on by one, and a
    // header in the next block may set it anew.
    if (c >= lf_) return true;
    ++c;
  }
}

bool Reader::sections() {
  int32_t count;
  if (!in_.next_line(T("строка \" Сечений\"")) || !in_.next_line(T("число сечений")) ||
      !in_.read_int(count, T("число сечений")))
    return false;
  // Unlike surplus materials, which are read past with a note, a count beyond the table fails the
  // whole file.
  if (count < 0 || count > section_cap) return in_.fail(T("число сечений должно быть 0-50"));
  if (!in_.next_line(T("заголовок сечений"))) return false;
  for (int n = 1; n <= count; ++n) {
    int32_t idx, mat, type;
    float p[4], ignored;
    if (!in_.next_line(T("строка сечения")) || !in_.read_int(idx, T("номер сечения"))) return false;
    for (auto& x : p)
      if (!in_.read_real(x, T("размер сечения"), rmt_size_max)) return false;
    // Steps over the four derived properties, F, Jz, Jy and Jk, which rmt_text writes between the
    // sizes and the material.
    for (int i = 0; i < 4; ++i)
      if (!in_.read_real(ignored, T("характеристика сечения"))) return false;
    if (!in_.read_int(mat, T("материал сечения")) || !in_.read_int(type, T("тип сечения"))) return false;
    // The file lists the material before the type, while this call takes the type first. It
    // changes the live table, which Saved puts back if a later line fails.
    SECTION_SET(n, type, mat, p[0], p[1], p[2], p[3]);
  }
  // Replaces the count, so a file with 3 sizes leaves 3 in use even if the scheme had more before.
  g_sections.count = count;
  return true;
}

bool Reader::settings() {
  // Filled as a local: the live settings change in one step after the last value has been read. If
  // no view is found, the view fields keep their defaults.
  SchemeSettings s;
  if (!in_.next_line(T("строка настроек изображения")) || !in_.read_real(s.allow_stress, T("допускаемое напряжение"), rmt_setting_max) ||
      !in_.read_real(s.m_factor, T("множитель эпюры M"), rmt_setting_max) || !in_.read_real(s.force_scale, T("масштаб сил"), rmt_setting_max) ||
      !in_.read_real(s.moment_scale, T("масштаб моментов"), rmt_setting_max) ||
      !in_.read_real(s.disp_scale, T("масштаб перемещений"), rmt_setting_max) || !in_.read_real(s.support_size, T("размер опор"), rmt_setting_max))
    return false;
  // The view the scheme opens in, when the file has one (files without it
  // end here). A view that is not a rotation is left out.
  if (!in_.at_end()) {
    std::string header;
    if (!in_.line_text(header, T("строка вида"))) return false;
    while (!header.empty() && (header.back() == ' ' || header.back() == '\r')) header.pop_back();
    // The header is compared in CP866, the encoding the data has by now. Another text here is
    // passed over without an error, and the settings read so far are kept.
    if (header == T(view_header).bytes()) {
      float m[3][3];
      if (!in_.next_line(T("строка вида"))) return false;
      // The elements of a rotation matrix do not exceed 1 in size, so the limit 2 leaves ample
      // room for rounding. A missing or larger number fails the file, whereas nine readable
      // numbers that do not form a usable view are just left out.
      for (auto& row : m)
        for (float& v : row)
          if (!in_.read_real(v, T("вид"), 2)) return false;
      if (view_matrix_usable(m)) {
        s.has_view = 1;
        std::copy(&m[0][0], &m[0][0] + 9, &s.view[0][0]);
      }
    }
  }
  g_scheme_settings = s;
  return true;
}

// N0_ and S0_ still hold the counts from before the read. With 10 nodes held and 5 read, the hook
// gets first node 11 and count 5.
void Reader::clear_results() const { g_model_hooks.rows_added(N0_ + 1, nf_, S0_ + 1, sf_); }

}  // namespace

namespace {

// A file saved by a UTF-8 editor: valid UTF-8 throughout (a byte-order mark
// allowed) with at least one Cyrillic letter. Files of the program are CP866,
// whose Cyrillic letters never form valid UTF-8 sequences.
bool utf8_cyrillic(std::string_view s) {
  bool cyrillic = false;
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    const int n = utf8_decode(s, i, c);
    // One invalid sequence decides against UTF-8 for the whole text, which also keeps the step
    // below from being 0.
    if (n == 0) return false;
    // U+0400 to U+04FF is the Cyrillic block. A plain ASCII text has no such letter and gives
    // false; it needs no conversion, as its bytes are the same in CP866.
    cyrillic = cyrillic || (c >= 0x400 && c <= 0x4FF);
    i += size_t(n);
  }
  return cyrillic;
}

}  // namespace

bool rmt_parse(std::string_view data, std::string& title, Cp866& error, Cp866& note) {
  // Declared outside the branch because data becomes a view of it and is used until the reader has
  // finished.
  std::string converted;
  // The mark goes first, whatever the encoding turns out to be; otherwise it would end up at the
  // start of the title.
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  if (utf8_cyrillic(data)) {
    converted = T(data).bytes();
    data = converted;
  }
  // Holds a copy of the whole model, so it is placed on the heap and not in the stack frame.
  auto saved = std::make_unique<Saved>();
  saved->save();
  // Title and note are collected in locals, so the caller's strings are left alone when the read
  // fails.
  std::string t;
  Cp866 n;
  Reader r(data, n, *saved);
  if (!r.run(t)) {
    saved->restore();
    error = r.error();
    return false;
  }
  // Runs after success only: on failure the old scheme is back, and what is kept for its rows must
  // not be cleared.
  r.clear_results();
  title = t;
  note = n;
  return true;
}

bool RMT_WRITE(const std::string& path, const std::string& title, Cp866& error) {
  // Checked before the path is touched, so a refused scheme leaves an existing file as it is.
  if (!rmt_check(error)) {
    error = T(path) + T(" не записан: ") + error;
    return false;
  }
  return file_write_atomic(path, rmt_text(title), error);
}

bool RMT_READ(const std::string& path, Cp866& error, Reporter& report) {
  std::string data;
  if (!file_read_all(path, data, error)) return false;
  std::string title;
  Cp866 note;
  if (!rmt_parse(data, title, error, note)) {
    error = T(path) + ": " + error;
    return false;
  }
  // The title of the file replaces that of the scheme, even though nodes and elements were added
  // to those held before.
  g_model.title = title;
  if (!note.empty()) report.message(0, note);
  return true;
}

bool rmt_write_file(std::FILE* f, const std::string& title, Cp866& error) {
  if (!rmt_check(error)) {
    error = T(" Файл не записан: ") + error;
    return false;
  }
  const std::string text = rmt_text(title);
  // The flush brings out write errors that fwrite alone may leave in the stream's buffer. f stays
  // open for the caller.
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0 || std::ferror(f)) {
    error = T("Ошибка записи файла схемы");
    return false;
  }
  return true;
}

bool rmt_read_file(std::FILE* f, std::string& title, Cp866& error, Reporter& report) {
  std::string data;
  Cp866 note;
  if (!file_read_stream(f, data, error)) return false;
  // The title goes back through the parameter; g_model.title is not set here, unlike in RMT_READ.
  if (!rmt_parse(data, title, error, note)) return false;
  if (!note.empty()) report.message(0, note);
  return true;
}

}  // namespace frame
