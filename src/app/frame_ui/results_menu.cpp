/*
 * Runs the result menus and object screens as loops: fill the numbered items from the model, loads
 * and results, show them, then act on the key that comes back. Edits go straight into the shared
 * globals, and a redraw makes the picture follow. Submenus take the key by reference; one they do
 * not know goes back unchanged, and the calling menu tests it with key_is_step to decide between
 * showing itself again and leaving. Stored results are checked against the object they were
 * computed for, because numbering can change after the analysis, and stale results put a warning
 * in the title.
 */
#include "app/frame_ui/results_menu.h"

#include <algorithm>
#include <cmath>

#include "analysis/forces.h"
#include "analysis/pipe_sizing.h"
#include "analysis/report.h"
#include "analysis/results.h"
#include "app/frame_ui/results_picture.h"
#include "app/frame_ui/scheme_edit_menu.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "base/key_codes.h"
#include "base/number.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "frame/bar_geometry.h"
#include "frame/loads.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"
#include "frame/rmt.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/menu_keys.h"

namespace app {

namespace {

void redraw() { g_display_hooks.REDRAW(); }

Cp866 num(double v, int w, int d) { return NUM_TO_STR(v, w, d); }
// Displacements and rotations keep their significant digits however small;
// a value below a millionth of the largest of its kind in the case (a
// translation among translations, a rotation among rotations) is rounding,
// not a result, and shows as 0.
Cp866 disp_text(double v, int c, bool rotation) {
  // Stays 0 when the case is out of range or nothing moved; the test below is then never true and
  // v is shown as it is.
  double largest = 0;
  // Bounded by the table size as well as the node count, so the scan stays inside the results
  // table.
  const int nodes = std::min(g_model.node_count, node_cap);
  if (c >= 1 && c <= case_cap)
    for (int k = 1; k <= nodes; ++k)
      for (int d = rotation ? 4 : 1; d <= (rotation ? 6 : 3); ++d)
        largest = std::max(largest, double(std::fabs(g_results.disp[load_row(k, d)][c])));
  // With a largest translation of 50 the limit is 0.00005: a value of 0.00002 becomes 0, while
  // 0.0001 is kept.
  if (std::fabs(v) < 1e-6 * largest) v = 0;
  return num_significant(v, 6, 3);
}

// A number typed at a prompt replaces value (an empty or refused entry, or
// one beyond what the file holds, keeps it).
bool edit(const char* prompt, float& value, double limit) {
  // Only status 1 counts as an entry; callers use the returned flag to skip a needless redraw.
  int status = 0;
  num_input_within(T(prompt), value, status, limit);
  return status == 1;
}
// Works on a copy, so a refused entry leaves value untouched. No range is checked here: a caller
// that uses the number as an index has to limit it itself.
bool edit_int(const char* prompt, int& value) {
  int v = value, status = 0;
  INT_INPUT(T(prompt), v, status);
  if (status != 1) return false;
  value = v;
  return true;
}

// The case entered at a menu item: 0 (all, where allowed) .. the number of cases.
int clamp_case(float v, bool all_allowed) {
  // At least 1 even without load cases, because std::clamp needs its lower bound not above the
  // upper one.
  const int n = std::max(1, g_loads.case_count);
  // Rounds to the nearest case and turns a NaN or infinity into case 1 before the conversion. With
  // 3 cases, 2.6 gives 3, 7 gives 3, and -2 gives 0 where all cases are allowed, otherwise 1.
  int c = std::isfinite(v) ? static_cast<int>(std::lround(v)) : 1;
  return std::clamp(c, all_allowed ? 0 : 1, n);
}

// A screen's title, headed by a warning once the scheme has changed since
// the analysis.
Cp866 titled(const Cp866& title) {
  return results_stale() ? T("Результаты устарели. ") + title : title;
}

// A result value, or only its label when the results do not belong to the
// object any more (its numbering changed since the analysis).
void value_item(int n, const Cp866& label, float value, int w, int d, bool same) {
  // The item keeps its number and label in both branches, so the keys of the screen do not shift
  // when the value is withheld.
  if (same) MENU_ITEM_VAL(n, label, value, w, d);
  else MENU_ITEM(n, label);
}


// ---- node screen ----------------------------------------------------------

void node_page2(int k) {
  // Second page of node_screen, which has already checked k. A key outside 1 to 6 returns to the
  // first page, which then shows itself again with the edited values.
  for (;;) {
    // Read again on each pass and usable as a column index even when the view is set to all cases,
    // which shows and edits case 1 here.
    const int c = results_drawn_case();
    const Node& n = g_model.node[k];
    const float xyz[3] = {n.x, n.y, n.z};
    const bool same = result_node_same(k);
    MENU_ITEM(0, titled(T("Узел ") + num(k, 3, 0) + T(" Расчетный случай") + num(c, 3, 0)));
    const char* axis[3] = {"X", "Y", "Z"};
    const char* low[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM(1 + i, T("Координата ") + T(axis[i]) + T("= ") + num(xyz[i], 6, 1));
      // Rows 1 to 3 of a node hold the forces and rows 4 to 6 the moments, so one index i pairs
      // the force and moment of the same axis.
      MENU_ITEM(4 + i, T("P") + T(low[i]) + T("=") + num(g_loads.nodal[load_row(k, 1 + i)][c], 6, 1) + T(" M") +
                           T(low[i]) + T("=") + num(g_loads.nodal[load_row(k, 4 + i)][c], 6, 1));
      // Displacements belong to the analysed object and stay blank when this node is not the one
      // analysed; the loads above are input and are shown regardless.
      const Cp866 u = same ? disp_text(g_results.disp[load_row(k, 1 + i)][c], c, false) : Cp866();
      const Cp866 w = same ? disp_text(g_results.disp[load_row(k, 4 + i)][c], c, true) : Cp866();
      MENU_ITEM(7 + i, T("U") + T(low[i]) + T("=") + u + T(" W") + T(low[i]) + T("=") + w);
    }
    int key = 0;
    MENU_SHOW(9, key);
    if (key >= '1' && key <= '3') {
      const int i = key - '1';
      // Points into the model itself, so the accepted number is stored by edit without a further
      // assignment.
      float* p[3] = {&g_model.node[k].x, &g_model.node[k].y, &g_model.node[k].z};
      const char* prompts[3] = {"Координата X", "Координата Y", "Координата Z"};
      if (edit(prompts[i], *p[i], rmt_coord_max)) redraw();
    } else if (key >= '4' && key <= '6') {
      const int i = key - '4';
      const char* loads[3] = {"Нагрузка по X", "Нагрузка по Y", "Нагрузка по Z"};
      const char* moments[3] = {"Момент Mx", "Момент My", "Момент Mz"};
      // One key asks for two values in turn, the force and then the moment of that axis. Refusing
      // the first still leads to the second prompt, and the redraw follows whatever was entered.
      edit(loads[i], g_loads.nodal[load_row(k, 1 + i)][c], rmt_load_max);
      edit(moments[i], g_loads.nodal[load_row(k, 4 + i)][c], rmt_load_max);
      redraw();
    } else {
      return;
    }
  }
}

}  // namespace

// k is the screen's own copy and changes when another node number is typed, so everything that
// depends on it is looked up again at the top of the loop. A number outside the model shows
// nothing.
void node_screen(int k) {
  if (k < 1 || k > g_model.node_count) return;
  scheme_flash(SchemeObject::Node, k);
  for (;;) {
    const int c = results_drawn_case();
    // Called on each pass before the masses are read, since the previous pass may have moved the
    // node or changed its mass.
    mass_properties();
    const Node& n = g_model.node[k];
    const float xyz[3] = {n.x, n.y, n.z};
    MENU_ITEM(0, titled(T("Узел ") + num(k, 3, 0) + T(" Расчетный случай") + num(g_results_view.case_no, 3, 0)));
    const char* axis[3] = {"X", "Y", "Z"};
    const char* low[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM(1 + i, T("Координата ") + T(axis[i]) + T("= ") + num(xyz[i], 6, 1));
      MENU_ITEM(4 + i, T("P") + T(low[i]) + T("=") + num(g_loads.nodal[load_row(k, 1 + i)][c], 6, 1) + T(" P") +
                           T(low[i]) + T("ин=") + num(g_loads.inertial[load_row(k, 1 + i)][c], 6, 1));
    }
    MENU_ITEM(7, T("Масса") + num(n.m, 6, 3) + T(" От стержней") + num(n.bar_mass, 6, 3));
    MENU_ITEM(8, T("Моменты, Перемещения"));
    int key = 0;
    MENU_SHOW(8, key);
    if (key == '0') {
      int m = k;
      if (edit_int(" Номер узла", m) && m >= 1) {
        // A number past the end goes to the last node: with 12 nodes, 40 opens node 12. Numbers
        // below 1 were dropped by the condition above.
        k = std::min(m, g_model.node_count);
        scheme_flash(SchemeObject::Node, k);
      }
    } else if (key >= '1' && key <= '3') {
      const int i = key - '1';
      float* p[3] = {&g_model.node[k].x, &g_model.node[k].y, &g_model.node[k].z};
      const char* prompts[3] = {"Координата X", "Координата Y", "Координата Z"};
      if (edit(prompts[i], *p[i], rmt_coord_max)) redraw();
    } else if (key >= '4' && key <= '6') {
      const char* loads[3] = {"Нагрузка по X", "Нагрузка по Y", "Нагрузка по Z"};
      // Key '4' gives prompt 0 and row 1, key '6' gives prompt 2 and row 3; the stored load is
      // that of the drawn case.
      if (edit(loads[key - '4'], g_loads.nodal[load_row(k, 1 + key - '4')][c], rmt_load_max)) redraw();
    } else if (key == '7') {
      if (edit("Масса", g_model.node[k].m, rmt_mass_max)) redraw();
    } else if (key == '8') {
      node_page2(k);
    } else {
      return;
    }
  }
}

// ---- element screen ---------------------------------------------------------

namespace {

// The values of page 1: one case as the stress check gives them; case 0 over
// all cases (least sigma_min, greatest sigma_max, N, Nk and Nz of the case
// with the least N, each collected from 0).
struct ElementValues {
  float N = 0, Nk = 0, Nz = 0, sigN = 0, sigMax = 0, sigMin = 0;
};

// Returns all zeros when there are no valid results, when the bar is not the one analysed, or when
// the case was not computed. Case 0 collects over the computed cases, calling bar_stress once for
// each.
ElementValues element_values(int b, int c) {
  ElementValues v;
  if (!g_results.valid || !result_bar_same(b)) return v;
  if (c >= 1) {
    // The case number can exceed what the last analysis covered, for example after load cases were
    // added; such a column is not read.
    if (c > g_results.case_count) return v;
    const BarStress s = bar_stress(b, c);
    return {s.N, s.Nk, s.Nz, s.sigN, s.sigMax, s.sigMin};
  }
  const float s1 = g_scheme_settings.allow_stress;
  // Starting from 0 means the minimum is never positive and the maximum never negative, so a bar
  // that is only in tension reports a least value of 0.
  float min_sigN = 0, max_sigN = 0, last_sigN = 0;
  for (int k = 1; k <= g_results.case_count; ++k) {
    const BarStress s = bar_stress(b, k);
    v.sigMin = std::min(v.sigMin, s.sigMin);
    v.sigMax = std::max(v.sigMax, s.sigMax);
    // Nk and Nz move together with N, so the three belong to one case and can be compared. Without
    // a negative N they all stay 0.
    if (s.N < v.N) v.N = s.N, v.Nk = s.Nk, v.Nz = s.Nz;
    min_sigN = std::min(min_sigN, s.sigN);
    max_sigN = std::max(max_sigN, s.sigN);
    last_sigN = s.sigN;
  }
  // Later tests override earlier ones: the last case, then any compression, then tension over the
  // allowable stress, then compression beyond it. With an allowable stress of 2000 and case values
  // -500, 2300 and 100, the result goes 100, -500, 2300 and stays at 2300, because -500 is not
  // below -2000.
  v.sigN = last_sigN;
  if (min_sigN < 0) v.sigN = min_sigN;
  if (max_sigN > s1) v.sigN = max_sigN;
  if (min_sigN < -s1) v.sigN = min_sigN;
  return v;
}

// The diameters are worked out on each call from the current wall setting, so the title follows a
// section or geometry change. The end node numbers may carry a minus sign, which is dropped for
// display.
Cp866 element_title(int b) {
  const PipeDiameter d = pipe_required_diameter(b, g_pipe_sizing.wall);
  const Element& e = g_model.elem[b];
  return T("Элемент ") + num(b, 1, 0) + T(" Узлы") + num(std::abs(e.n[0]), 1, 0) + T(" ") +
         num(std::abs(e.n[1]), 1, 0) + T(" Pc") + num(d.Pc, 1, 0) + T(" Pp") + num(d.Pp, 1, 0) + T(" D") +
         num(d.D_stab, 3, 1) + T(" D") + num(d.D_str, 3, 1) + T(" t") + num(g_pipe_sizing.wall, 3, 1);
}

// Fills item 2 on both element pages, where key 2 leads to pick_section. The length comes from the
// present geometry and not from the results, so it needs no check against the analysed bar.
void length_item(int b) {
  BarGeom g;
  bar_geometry(b, g);
  const SectionSize z = SECTION_GET(g_model.section[b]);
  MENU_ITEM_VAL(2, T("Длина ") + num(g.L, 3, 1) + T(" ") + num(z.p[0], 5, 1) + T(" ") + num(z.p[1], 3, 1) + T(" Тип"),
                g_model.section[b], 3, 0);
}

// The selection starts from the bar's present section and hands its choice back in n. A number
// outside 1..section_cap leaves the bar as it was, and the key that closed the selection is not
// passed on.
void pick_section(int b) {
  int n = g_model.section[b], key = 0;
  g_menu_commands.SECTION_SELECT(n, key);
  if (n >= 1 && n <= section_cap) {
    g_model.section[b] = static_cast<uint8_t>(n);
    redraw();
  }
}

// Shows forces of a single case, so a view set to all cases is switched to case 1. The switch is
// made in the shared view and remains after the return to the first page.
void element_page2(int b) {
  if (g_results_view.case_no == 0) g_results_view.case_no = 1;
  for (;;) {
    const int c = results_drawn_case();
    const SectionProps sp = SECTION_PROPS(g_model.section[b]);
    // Computed in any event, but items 8 and 9 print the moments only when the bar is still the
    // one analysed.
    const EndMoments m = bar_end_moments(b, c);
    const bool same = result_bar_same(b);
    MENU_ITEM(0, titled(element_title(b)));
    MENU_ITEM_EDIT(1, T("Расчетный случай"), g_results_view.case_no, 3, 0);
    length_item(b);
    MENU_ITEM(3, T("F=") + num(sp.F, 3, 0) + T(" Jk=") + num(sp.Jk, 3, 0) + T(" Jz=") + num(sp.Jz, 3, 0) + T(" Jy=") +
                     num(sp.Jy, 3, 0));
    value_item(4, T("Продольная сила N="), g_results.N[b][c], 6, 2, same);
    value_item(5, T("Перерез.сила Qy="), g_results.Qy[b][c], 6, 2, same);
    value_item(6, T("Перерез.сила Qz="), g_results.Qz[b][c], 6, 2, same);
    value_item(7, T("Крутящий момент="), g_results.Mk[b][c], 6, 2, same);
    MENU_ITEM(8, T("Изг.мом.Mz=") + (same ? num(m.Mz1, 6, 0) + T(" ") + num(m.Mz2, 6, 0) : Cp866()));
    MENU_ITEM(9, T("Изг.мом.My=") + (same ? num(m.My1, 6, 0) + T(" ") + num(m.My2, 6, 0) : Cp866()));
    int key = 0;
    MENU_SHOW(9, key);
    if (key == '1') {
      // Case 0 is refused here: typing 0 gives case 1, unlike on the first page.
      g_results_view.case_no = clamp_case(menu_value(1), false);
      redraw();
    } else if (key == '2') {
      pick_section(b);
    } else {
      return;
    }
  }
}

}  // namespace

// The first page accepts case 0, for which element_values gives the extremes over all cases; the
// second page works on one case. As on the node screen, b changes when another number is typed,
// and a number past the end goes to the last element.
void element_screen(int b) {
  if (b < 1 || b > g_model.elem_count) return;
  scheme_flash(SchemeObject::Element, b);
  for (;;) {
    // Worked out on every pass, because the case, the section or the element itself may have
    // changed in the previous one.
    const ElementValues v = element_values(b, g_results_view.case_no);
    const bool same = result_bar_same(b);
    MENU_ITEM(0, titled(element_title(b)));
    MENU_ITEM_EDIT(1, T("Расчетный случай (0-все)"), g_results_view.case_no, 3, 0);
    length_item(b);
    MENU_ITEM(3, T("N,Q,M"));
    value_item(4, T("Продольная сила N="), v.N, 6, 2, same);
    value_item(5, T("Критическая сила Nк="), v.Nk, 6, 2, same);
    value_item(6, T("С учетом заделки Nз="), v.Nz, 6, 2, same);
    value_item(7, T("Напряжения от N"), v.sigN, 6, 2, same);
    value_item(8, T("Максимальные напряжения"), v.sigMax, 6, 2, same);
    value_item(9, T("Минимальные напряжения"), v.sigMin, 6, 2, same);
    int key = 0;
    MENU_SHOW(9, key);
    if (key == '0') {
      int m = b;
      if (edit_int(" Номер элемента", m) && m >= 1) {
        b = std::min(m, g_model.elem_count);
        scheme_flash(SchemeObject::Element, b);
      }
    } else if (key == '1') {
      g_results_view.case_no = clamp_case(menu_value(1), true);
      redraw();
    } else if (key == '2') {
      pick_section(b);
    } else if (key == '3') {
      element_page2(b);
    } else {
      return;
    }
  }
}

// Only displays: keys 1 to 3 show the screen again and any other key leaves it.
void support_screen(int s) {
  if (s < 1 || s > g_model.support_count) return;
  scheme_flash(SchemeObject::Support, s);
  for (;;) {
    const int e = g_model.support[s];
    if (results_stale())
      MENU_ITEM(0, titled(T("Опора") + num(s, 3, 0)));
    else
      MENU_ITEM_VAL(0, T("Опора"), s, 3, 0);
    // One number codes node and direction, six directions to a node and counted from 1. Code 20
    // gives 19 / 6 + 1 = node 4 and 19 % 6 + 1 = direction 2.
    MENU_ITEM_VAL(1, T("Узел"), (e - 1) / 6 + 1, 4, 0);
    MENU_ITEM_VAL(2, T("Направление"), (e - 1) % 6 + 1, 2, 0);
    // The reaction is stored by support number, so it is shown only while that number still stands
    // for the support analysed.
    value_item(3, T("Реакция"), g_results.reaction[s][results_drawn_case()], 8, 3, result_support_same(s));
    int key = 0;
    MENU_SHOW(3, key);
    if (key < '1' || key > '3') return;
  }
}

// ---- submenus ---------------------------------------------------------------

namespace {

Cp866 range_text(int from, int to) { return num(from, 1, 0) + T("..") + num(to, 1, 0); }

// Handles one choice per call. A known key ends with a redraw and ']' in key, which the caller
// hands to key_is_step; an unknown key goes back as it came, without a redraw.
void show_menu(int& key) {
  ResultsView& v = g_results_view;
  MENU_ITEM_VAL(0, T("Показывать"), v.mode + 1, 2, 0);
  MENU_ITEM(1, T("Элементы типа ") + range_text(v.shown_from, v.shown_to));
  MENU_ITEM_EDIT(2, T("Продольные напряжения"), g_scheme_settings.allow_stress, 6, 1);
  MENU_ITEM_EDIT(3, T("Изгибные напряжения"), v.sigma2, 6, 1);
  MENU_ITEM_EDIT(4, T("Мин. допустимый диаметр"), v.d_min, 6, 1);
  MENU_ITEM_EDIT(5, T("Макс. допустимый диаметр"), v.d_max, 6, 1);
  MENU_ITEM(6, T("Не показывать элементы типа ") + range_text(g_loads_view.hidden_from, g_loads_view.hidden_to));
  MENU_ITEM(7, T("Не показывать узлы"));
  MENU_ITEM_VAL(8, T("Номера узлов"), g_scheme_picture.node_numbers, 2, 0);
  MENU_SHOW(8, key);
  switch (key) {
    case '1':
      // The mode changes before the prompts, so the colouring by section type takes effect even if
      // both limits are refused and keep their old values.
      v.mode = ColourMode::sections;
      edit_int("Элементы типа от ", v.shown_from);
      edit_int("Элементы типа до ", v.shown_to);
      break;
    // The allowable stress is a scheme setting shared with the bar colours and with the all-cases
    // stress of the element screen, so both follow this entry.
    case '2': v.mode = ColourMode::axial; g_scheme_settings.allow_stress = menu_value(2); break;
    case '3': v.mode = ColourMode::bending; v.sigma2 = menu_value(3); break;
    // Either diameter limit selects the same mode; the limit not typed keeps its value.
    case '4': v.mode = ColourMode::diameter; v.d_min = menu_value(4); break;
    case '5': v.mode = ColourMode::diameter; v.d_max = menu_value(5); break;
    case '6':
      // Hiding elements is independent of the colouring, so the mode is left alone here and for
      // keys 7 and 8.
      edit_int("Не показывать элементы типа от ", g_loads_view.hidden_from);
      edit_int("Не показывать элементы типа до ", g_loads_view.hidden_to);
      break;
    case '7': g_scheme_picture.show_nodes = 1 - g_scheme_picture.show_nodes; break;
    case '8': g_scheme_picture.node_numbers = 1 - g_scheme_picture.node_numbers; break;
    default: return;
  }
  redraw();
  key = ']';
}

// Stays in its own loop while the text height is edited; any other key ends it and is handed back.
void mass_menu(int& key) {
  for (;;) {
    mass_properties();
    MENU_ITEM_VAL(0, T("Масса"), g_mass.total, 6, 3);
    const char* c[3] = {"X", "Y", "Z"};
    const char* j[3] = {"Jx", "Jy", "Jz"};
    for (int i = 0; i < 3; ++i) {
      MENU_ITEM_VAL(1 + i, T(c[i]), g_mass.centre[i], 4, 1);
      MENU_ITEM_VAL(4 + i, T(j[i]), g_mass.inertia[i], 4, 1);
    }
    MENU_ITEM_EDIT(7, T("Высота шрифта"), g_results_view.mass_text, 4, 1);
    MENU_SHOW(7, key);
    if (key != '7') return;
    g_results_view.mass_text = menu_value(7);
    redraw();
  }
}

// One choice per call, with the same key protocol as show_menu. The height set here is the
// application-wide text height, not the one used for mass labels.
void table_menu(int& key) {
  MENU_ITEM(0, T("Таблица"));
  MENU_ITEM_EDIT(1, T("Смещение по X"), g_report.x0, 8, 1);
  MENU_ITEM_EDIT(2, T("Смещение по Y"), g_report.y0, 8, 1);
  MENU_ITEM_EDIT(3, T("Высота шрифта"), g_app.text_height, 6, 1);
  MENU_ITEM_VAL(4, T("Показать-убрать"), g_report.flag, 2, 0);
  MENU_SHOW(4, key);
  switch (key) {
    case '1': g_report.x0 = menu_value(1); break;
    case '2': g_report.y0 = menu_value(2); break;
    case '3': g_app.text_height = menu_value(3); break;
    case '4': g_report.flag = 1 - g_report.flag; break;
    default: return;
  }
  redraw();
  key = ']';
}

void scales_menu(int& key) {
  SchemeSettings& s = g_scheme_settings;
  ResultsView& v = g_results_view;
  for (;;) {
    MENU_ITEM(0, T("Масштабы"));
    MENU_ITEM_EDIT(1, T("Масштаб перемещ. "), s.disp_scale, 8, 3);
    MENU_ITEM_EDIT(2, T("Масштаб сил      "), s.force_scale, 8, 3);
    MENU_ITEM_EDIT(3, T("Масштаб моментов "), s.moment_scale, 8, 5);
    MENU_ITEM_VAL(4, T("Эпюры N,Q"), v.diag_n, 2, 0);
    MENU_ITEM_VAL(5, T("Эпюра Mk"), v.diag_mk, 2, 0);
    MENU_ITEM_VAL(6, T("Эпюра M"), v.diag_m, 2, 0);
    MENU_ITEM_EDIT(7, T("Размеры опор"), s.support_size, 6, 1);
    MENU_ITEM_VAL(8, T("Показать размеры сечений"), v.labels, 2, 0);
    MENU_ITEM(9, T("Таблица"));
    MENU_SHOW(9, key);
    switch (key) {
      // The bits 1, 2 and 4 record which scales were typed, so that results_fit_scales leaves them
      // alone. After keys 1 and 3 the mask is 5, and only the force scale may still be fitted.
      case '1': s.disp_scale = menu_value(1); v.scales_set |= 1; break;
      case '2': s.force_scale = menu_value(2); v.scales_set |= 2; break;
      case '3': s.moment_scale = menu_value(3); v.scales_set |= 4; break;
      // Both switches take the inverse of diag_n, so the N and Q diagrams go on and off together
      // even if they differed before.
      case '4': v.diag_n = v.diag_q = 1 - v.diag_n; break;
      case '5': v.diag_mk = 1 - v.diag_mk; break;
      case '6': v.diag_m = 1 - v.diag_m; break;
      case '7': s.support_size = menu_value(7); break;
      case '8': v.labels = 1 - v.labels; break;
      case '9':
        table_menu(key);
        // The table menu has already redrawn for the keys it knows, so the loop goes on without a
        // second redraw.
        if (key_is_step(key)) continue;
        return;
      default: return;
    }
    redraw();
  }
}

// Picks objects until a pick is refused: Q a node, H an element, J a support.
void object_loop() {
  // index starts at -1 for each pick, so a pick that sets nothing ends the loop. The key names the
  // kind of object, and the screen it opens checks the number against its own count.
  for (;;) {
    MSG_PRINT(0, T("Узлов ") + num(g_model.node_count, 1, 0) + T(" Элементов ") + num(g_model.elem_count, 1, 0) +
                     T(" Опор ") + num(g_model.support_count, 1, 0) + T(" Q-узел, H-элемент, J-опора"));
    if (results_stale()) MSG_PRINT(1, results_stale_text());
    int index = -1, key = 0;
    float x = 0, y = 0, z = 0;
    g_menu_commands.POINT_PICK(index, x, y, z, key);
    if (index < 1) return;
    if (key == 'Q' || key == 'q') node_screen(index);
    else if (key == 'H' || key == 'h') element_screen(index);
    else if (key == 'J' || key == 'j') support_screen(index);
    else return;
  }
}

// Item 3 names the present criterion with its limits; the axial mode is the default branch.
Cp866 mode_item() {
  const ResultsView& v = g_results_view;
  switch (v.mode) {
    case ColourMode::sections: return T("Показывать элементы типа ") + range_text(v.shown_from, v.shown_to);
    case ColourMode::bending: return T("Показывать изгибные напряжения ") + num(v.sigma2, 6, 1);
    case ColourMode::diameter:
      return T("Показывать допустимый диаметр ") + num(v.d_min, 5, 1) + num(v.d_max, 6, 1);
    default: return T("Показывать продольные напряжения ") + num(g_scheme_settings.allow_stress, 6, 1);
  }
}

}  // namespace

// Choices that change the view here break out of the switch to the common redraw. Those that open
// another screen or menu use continue instead, because that screen redraws for its own edits.
void results_menu(int& key) {
  ResultsView& v = g_results_view;
  for (;;) {
    if (results_stale())
      MENU_ITEM(0, results_stale_text());
    else
      MENU_ITEM(0, T("Результаты. Узлов ") + num(g_model.node_count, 3, 0) + T("  Элементов ") +
                       num(g_model.elem_count, 3, 0) + T("  Опор ") + num(g_model.support_count, 3, 0));
    MENU_ITEM(1, T("Объект"));
    MENU_ITEM_EDIT(2, T("Расчетный случай (0-все)"), v.case_no, 3, 0);
    MENU_ITEM(3, mode_item());
    MENU_ITEM_VAL(4, T("Эпюры N,Q"), v.diag_n, 2, 0);
    MENU_ITEM_VAL(5, T("Эпюра Mk"), v.diag_mk, 2, 0);
    MENU_ITEM_VAL(6, T("Эпюра M"), v.diag_m, 2, 0);
    MENU_ITEM(7, T("Масштабы, таблицы"));
    MENU_ITEM(8, T("Масса"));
    MENU_ITEM(9, T("Редактировать"));
    MENU_SHOW(9, key);
    switch (key) {
      case '1': object_loop(); continue;
      case '2': v.case_no = clamp_case(menu_value(2), true); break;
      case '3': show_menu(key); if (key_is_step(key)) continue; return;
      case '4': v.diag_n = v.diag_q = 1 - v.diag_n; break;
      case '5': v.diag_mk = 1 - v.diag_mk; break;
      case '6': v.diag_m = 1 - v.diag_m; break;
      // The picture is drawn again on return from the scales, after which the menu is shown anew;
      // a key that is not a step leaves with the key handed up.
      case '7': scales_menu(key); if (key_is_step(key)) { redraw(); continue; } return;
      case '8': mass_menu(key); if (key_is_step(key)) continue; return;
      case '9': SCHEME_EDIT(key); if (key_is_step(key)) continue; return;
      default: return;
    }
    redraw();
  }
}

}  // namespace app
