/*
 * Draws the analysis into the display buffer bar by bar, node by node and support by support:
 * force diagrams, displaced shape, load and reaction arrows, mass labels and colours by a chosen
 * criterion. The shared view state supplies the case, mode and switches, and the scheme settings
 * supply the scales, which results_fit_scales can choose from the largest values. Inputs such as
 * loads and masses are drawn without results, while computed values require valid results, a
 * computed case and an object unchanged since the analysis. The fill functions set the buffer
 * colour as they go and put it back to 15 after drawing in another.
 */
#include "app/frame_ui/results_picture.h"
#include "app/frame_ui/prism_store.h"
#include "app/frame_ui/scheme_picture.h"

#include <algorithm>
#include <cmath>

#include "analysis/forces.h"
#include "analysis/pipe_sizing.h"
#include "analysis/results.h"
#include "base/number.h"
#include "base/text.h"
#include "display/buffer.h"
#include "display/render.h"
#include "display/view.h"
#include "frame/bar_geometry.h"
#include "frame/loads.h"
#include "frame/loads_view.h"
#include "frame/mass.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"

namespace app {

ResultsView g_results_view;

// Replaces the whole state, including the marks of typed scales, so that the next fit starts from
// the initial view.
void results_view_reset() { g_results_view = ResultsView{}; }

// Case 0, meaning all cases, and numbers beyond the tables become case 1, so the result is a
// usable column index. It does not tell whether that case was computed; have_results checks this.
int results_drawn_case() {
  const int c = g_results_view.case_no;
  return c >= 1 && c <= case_cap ? c : 1;
}

namespace {

// The largest of 1, 2 and 5 times a power of ten that is at most v.
float nice_below(double v) {
  // v must be positive, which fit makes sure of. For v = 0.037 the power is 0.01 and m is 3.7, so
  // the result is 0.02.
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  const double m = v / p;
  return float((m >= 5 ? 5 : m >= 2 ? 2 : 1) * p);
}

// The scale that draws `largest` as `target`, or `scale` itself when there
// is nothing to draw.
void fit(float& scale, double target, double largest) {
  // Written as negated comparisons so that a NaN is turned away too. For a target of 100 and a
  // largest value of 3 the ratio 33.3 becomes 20, and the largest value is drawn as 60, within the
  // target.
  if (!(largest > 0) || !std::isfinite(largest) || !(target > 0)) return;
  const float s = nice_below(target / largest);
  if (std::isfinite(s) && s > 0) scale = s;
}

}  // namespace

// Finds the largest displacement, force and moment over all computed cases and scales each to
// about a tenth of the frame's greatest extent. One scale therefore serves every case, and sizes
// stay comparable when the case is switched.
void results_fit_scales() {
  if (!g_results.valid) return;
  const int nodes = std::min(g_model.node_count, node_cap);
  if (nodes < 1) return;
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  for (int k = 1; k <= nodes; ++k) {
    const float p[3] = {g_model.node[k].x, g_model.node[k].y, g_model.node[k].z};
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], double(p[i])), hi[i] = std::max(hi[i], double(p[i]));
  }
  // A frame of 6000 by 3000 in one plane has size 6000, so its largest arrow may reach 600. If all
  // nodes coincide the target is 0 and fit changes nothing.
  const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  const double target = size / 10;
  const int cases = std::min(g_results.case_count, case_cap);
  double disp = 0, force = 0, moment = 0;
  for (int c = 1; c <= cases; ++c) {
    for (int k = 1; k <= nodes; ++k)
      for (int d = 1; d <= 3; ++d) {
        // Only the three translations count: the displaced shape does not use rotations, and the
        // arrows show forces.
        const int row = load_row(k, d);
        disp = std::max(disp, double(std::fabs(g_results.disp[row][c])));
        force = std::max({force, double(std::fabs(g_loads.nodal[row][c])), double(std::fabs(g_loads.inertial[row][c]))});
      }
    for (int s = 1; s <= std::min(g_model.support_count, support_cap); ++s)  // arrows: forces only
      if (SUPPORT_DIR(g_model.support[s]) <= 3) force = std::max(force, double(std::fabs(g_results.reaction[s][c])));
    for (int b = 1; b <= std::min(g_model.elem_count, elem_cap); ++b) {
      force = std::max({force, double(std::fabs(g_results.N[b][c])), double(std::fabs(g_results.Qy[b][c])),
                        double(std::fabs(g_results.Qz[b][c]))});
      const EndMoments m = bar_end_moments(b, c);
      // The bending diagrams multiply the end moments by this factor and the torque diagram does
      // not; the maximum has to be taken over the same quantities that are drawn.
      const double f = std::fabs(double(g_scheme_settings.m_factor));
      moment = std::max({moment, f * std::fabs(m.Mz1), f * std::fabs(m.Mz2), f * std::fabs(m.My1),
                         f * std::fabs(m.My2), double(std::fabs(g_results.Mk[b][c]))});
    }
  }
  // A fresh object supplies the start values. A scale is fitted only if it was not typed and still
  // equals its start value, so one that was changed in any other way is kept too.
  const SchemeSettings start;
  SchemeSettings& s = g_scheme_settings;
  const int set = g_results_view.scales_set;
  if (!(set & 1) && s.disp_scale == start.disp_scale) fit(s.disp_scale, target, disp);
  if (!(set & 2) && s.force_scale == start.force_scale) fit(s.force_scale, target, force);
  if (!(set & 4) && s.moment_scale == start.moment_scale) fit(s.moment_scale, target, moment);
}

namespace {

// The drawn case may lie beyond the last analysis; diagrams, displaced lines and reactions are
// left out then.
bool have_results() { return g_results.valid && results_drawn_case() <= g_results.case_count; }
// The colours by section type need no results.
bool v_sections() { return g_results_view.mode == ColourMode::sections; }

// Reading has a side effect: a scale of 0 is replaced by 1 in the settings themselves, so the
// scales menu shows 1 afterwards. moment_scale does the same.
float force_scale() {
  if (g_scheme_settings.force_scale == 0) g_scheme_settings.force_scale = 1.0f;
  return g_scheme_settings.force_scale;
}
float moment_scale() {
  if (g_scheme_settings.moment_scale == 0) g_scheme_settings.moment_scale = 1.0f;
  return g_scheme_settings.moment_scale;
}

void node_point(int k, float p[3]) {
  node_xyz(k, p[0], p[1], p[2]);
}

// The node displaced by the displacement scale in the drawn case.
void displaced(int k, float p[3]) {
  node_point(k, p);
  const int c = results_drawn_case();
  const float s = g_scheme_settings.disp_scale;
  // Rows run node by node from 1, dof rows to a node: the x displacement of node 3 is row 2 * dof
  // + 1. The caller makes sure that the node is still the one analysed.
  for (int i = 0; i < 3; ++i) p[i] += s * g_results.disp[dof * (k - 1) + 1 + i][c];
}

// An arrow from p along global axis `axis` of length len; none shorter than 1.
void axis_arrow(const float p[3], int axis, float len) {
  // The negated test also drops a NaN. A negative length passes and points the arrow against the
  // axis.
  if (!(std::fabs(len) >= 1.0f) || !std::isfinite(len)) return;
  float q[3] = {p[0], p[1], p[2]};
  q[axis] += len;
  BUF_ARROW(p, q);
}

// Diagram quadrilateral P1, P1 + a v, P2 + c v, P2.
void diagram(const float P1[3], const float P2[3], const float v[4], float a, float c) {
  if (!std::isfinite(a) || !std::isfinite(c)) return;
  buf_begin();
  buf_add(P1[0], P1[1], P1[2]);
  // The direction is read from v[1] to v[3], matching the one-based rows of the bar's axis matrix
  // that diagrams passes in.
  buf_add(P1[0] + a * v[1], P1[1] + a * v[2], P1[2] + a * v[3]);
  buf_add(P2[0] + c * v[1], P2[1] + c * v[2], P2[2] + c * v[3]);
  buf_add(P2[0], P2[1], P2[2]);
  buf_end();
}

// Each diagram lies in a plane through the bar, set off along its local y or z axis. The caller
// has checked that the results belong to this bar.
void diagrams(int b, const BarGeom& g, const float P1[3], const float P2[3], const NodeBars& index) {
  const ResultsView& v = g_results_view;
  const int c = results_drawn_case();
  const float* y = g.T.t[2];
  const float* z = g.T.t[3];
  if (v.diag_m) {
    const EndMoments m = bar_end_moments(b, c, index);
    const float k = g_scheme_settings.m_factor * moment_scale();
    buf_color(9);
    // Each end has its own moment, so the outer side slopes; the force and torque diagrams below
    // pass one value twice and come out as rectangles.
    diagram(P1, P2, y, k * m.Mz1, k * m.Mz2);
    diagram(P1, P2, z, k * m.My1, k * m.My2);
  }
  if (v.diag_q) {
    const float f = force_scale();
    buf_color(14);
    diagram(P1, P2, y, f * g_results.Qy[b][c], f * g_results.Qy[b][c]);
    diagram(P1, P2, z, f * g_results.Qz[b][c], f * g_results.Qz[b][c]);
  }
  if (v.diag_n) {
    const float N = g_results.N[b][c];
    buf_color(10);
    diagram(P1, P2, y, force_scale() * N, force_scale() * N);
    if (N < 0 && g.L > 0) {
      const Cp866 t = results_compressed_label(b, c, index);
      // At most 20 pixels high and 0.6 as wide per character, and no longer
      // than 60 % of the bar on the screen, so that it stays clear of the
      // node numbers and supports at the ends; under 6 pixels it is left out.
      float x1, y1, x2, y2;
      // Measured in view coordinates, so the room for the label depends on the zoom and on the
      // direction of view.
      view_world_to_view(P1[0], P1[1], P1[2], x1, y1);
      view_world_to_view(P2[0], P2[1], P2[2], x2, y2);
      const float room = 0.6f * std::hypot(x2 - x1, y2 - y1);
      // For a bar 200 pixels long and 11 characters, room is 120 pixels and the height 120 / 6.6,
      // about 18. At 50 pixels it would be 4.5, and the label is dropped. The text holds at least
      // its two slashes, so the divisor is not 0.
      const float h = std::min(20 * g_view.sx, room / (0.6f * float(t.size())));
      if (h >= 6 * g_view.sx) BUF_TEXT_ALONG(t.bytes(), P1, P2, h, 0.6f * h);
    }
  }
  if (v.diag_mk) {
    const float k = moment_scale() * g_results.Mk[b][c];
    buf_color(13);
    diagram(P1, P2, z, k, k);
  }
}

// The outline of bar b's section in the plane through P1 normal to the bar,
// in (u, v) coordinates: u = d x h0 (h0 = +Y, or -X for a bar without X
// and Z components) turned about d by the turn angle, v = u x d.
int section_contour(int type, float D, float T, float (*pt)[2], int cap) {
  // Returns the number of points written. The outline is closed by repeating its first point, so
  // the edge between the last two points needs no special case.
  int n = 0;
  auto add = [&](float a, float b) {
    // Points beyond cap are dropped, which protects the caller's array.
    if (n < cap) pt[n][0] = a, pt[n][1] = b, ++n;
  };
  if (type == SectionType::bar || type == SectionType::box) {
    add(-T / 2, -D / 2), add(T / 2, -D / 2), add(T / 2, D / 2), add(-T / 2, D / 2), add(-T / 2, -D / 2);
  } else if (type == SectionType::ibeam) {
    const float b = T / 2, h = D / 2;
    // Flange and web thickness are fixed shares of the outline, not section data: with b = 100 and
    // h = 200 the flanges run from 180 to 200 and the web from -10 to 10.
    const float c[13][2] = {{-b, -h}, {b, -h}, {b, -0.9f * h}, {0.1f * b, -0.9f * h}, {0.1f * b, 0.9f * h},
                            {b, 0.9f * h}, {b, h}, {-b, h}, {-b, 0.9f * h}, {-0.1f * b, 0.9f * h},
                            {-0.1f * b, -0.9f * h}, {-b, -0.9f * h}, {-b, -h}};
    for (const auto& q : c) add(q[0], q[1]);
  } else {
    // Other section types are drawn round. Steps of 0.2 give 32 points from 0 to 6.2, and the
    // closing point makes 33, within the 40 that fill_prism provides.
    for (float a = 0; a < 6.2831853f; a += 0.2f) add(D / 2 * std::cos(a), D / 2 * std::sin(a));
    add(D / 2, 0);
  }
  return n;
}

void fill_prism(int b, const float P1[3], const float P2[3]) {
  float d[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
  const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A bar without length has no direction to divide by; a NaN length is turned away here as well.
  if (!(L > 0)) return;
  for (float& c : d) c /= L;
  float u[3], v[3];
  prism_axes(P1, P2, g_model.turn[b], u, v);
  const SectionSize z = SECTION_GET(g_model.section[b]);
  float pt[40][2];
  // An I-beam is as wide as its flanges (its second dimension is the web).
  const float width = z.type == SectionType::ibeam && z.p[2] > 0 ? z.p[2] : z.p[1];
  const int n = section_contour(z.type, z.p[0], width, pt, 40);
  buf_color(g_model.section[b] % 7);
  // The outline passes through the contour store, which holds it while both
  // ends are drawn.
  for (int i = 0; i < n; ++i)
    if (!PRZ_PUT(i + 1, pt[i][0], pt[i][1])) return;
  // Reached only when every point was stored; after a failed store the bar gets no prism at all.
  float q1[40][3], q2[40][3];
  for (int i = 0; i < n; ++i) {
    float a = 0, c2 = 0;
    // The store counts from 1 and the arrays from 0, hence i + 1, the same as when storing.
    PRZ_GET(i + 1, a, c2);
    for (int c = 0; c < 3; ++c) {
      q1[i][c] = P1[c] + a * u[c] + c2 * v[c];
      // The far outline is the near one moved by the bar's whole length, so both ends are parallel
      // and point i on one matches point i on the other.
      q2[i][c] = q1[i][c] + L * d[c];
    }
  }
  for (const auto* q : {q1, q2}) {
    buf_begin();
    for (int i = 0; i < n; ++i) buf_add(q[i][0], q[i][1], q[i][2]);
    buf_end();
  }
  for (int i = 0; i < n; ++i) buf_line(q1[i][0], q1[i][1], q1[i][2], q2[i][0], q2[i][1], q2[i][2]);
}

}  // namespace

// u is the bar's third local axis and v its second, so the first contour coordinate, the width,
// runs along local z and the height along local y. The matrix counts from 1, the output arrays
// from 0.
void prism_axes(const float P1[3], const float P2[3], float turn_deg, float u[3], float v[3]) {
  float L = 0;
  Dcm T;
  bar_axes(P1, P2, turn_deg, L, T);
  for (int q = 0; q < 3; ++q) {
    u[q] = T.t[3][q + 1];
    v[q] = T.t[2][q + 1];
  }
}

// The section and diameter modes are settled first because they need no results; the stress modes
// give 15 without them. After that each test may override the one before, so the order of the
// lines is the order of importance.
int results_bar_colour(int b, const NodeBars& index) {
  const ResultsView& v = g_results_view;
  const int s = g_model.section[b];
  if (v.mode == ColourMode::sections) return s >= v.shown_from && s <= v.shown_to ? 10 : 8;
  if (v.mode == ColourMode::diameter) {
    const float D = pipe_required_diameter(b, g_pipe_sizing.wall).D_req;
    return D >= v.d_min && D <= v.d_max ? 10 : 15;
  }
  if (!g_results.valid) return 15;
  const float s1 = g_scheme_settings.allow_stress;
  int col = 15;
  if (v.case_no >= 1) {
    if (v.case_no > g_results.case_count) return 15;
    const BarStress st = bar_stress(b, v.case_no, index);
    if (st.sigN > s1) col = 11;
    if (st.sigN < 0) col = 13;
    // With an allowable stress of 2000, a value of -2500 first gives 13 and then 12; a value of
    // -300 stays at 13.
    if (st.sigN < -s1) col = 12;
    if (v.mode == ColourMode::bending && (std::fabs(st.sigMin) > v.sigma2 || std::fabs(st.sigMax) > v.sigma2))
      col = 12;
    // Comes last so that a compressed bar whose force reaches Nk shows as 14 whatever its stresses
    // gave.
    if (st.N < 0 && st.Nk <= std::fabs(st.N)) col = 14;
    return col;
  }
  // All cases: the least and greatest values, each collected from 0.
  float min_sigN = 0, max_sigN = 0, min_sig = 0, max_sig = 0, min_N = 0, Nk = 0;
  for (int c = 1; c <= g_results.case_count; ++c) {
    const BarStress st = bar_stress(b, c, index);
    min_sigN = std::min(min_sigN, st.sigN);
    max_sigN = std::max(max_sigN, st.sigN);
    min_sig = std::min(min_sig, st.sigMin);
    max_sig = std::max(max_sig, st.sigMax);
    // Nk is kept from the case with the least N, so the final comparison sets a force against the
    // limit of its own case.
    if (st.N < min_N) {
      min_N = st.N;
      Nk = st.Nk;
    }
  }
  // Compression is tested before tension here: with values -300 and 2500 and an allowable stress
  // of 2000, colour 13 gives way to 11. This is the same precedence that the element screen uses
  // for its all-cases stress.
  if (min_sigN < 0) col = 13;
  if (max_sigN > s1) col = 11;
  if (min_sigN < -s1) col = 12;
  if (v.mode == ColourMode::bending && (std::fabs(min_sig) > v.sigma2 || std::fabs(max_sig) > v.sigma2)) col = 12;
  if (min_N < 0 && Nk <= std::fabs(min_N)) col = 14;
  return col;
}

Cp866 results_compressed_label(int b, int c, const NodeBars& index) {
  // The same Euler force as the element screen shows.
  const BarStress s = bar_stress(b, c, index);
  return NUM_TO_STR(g_results.N[b][c], 3, 0) + T("/") + NUM_TO_STR(s.Nk, 3, 0) + T("/") + NUM_TO_STR(s.Nz, 3, 0);
}

// The checks come before any reading of nodes, since a bar may refer to a node outside the model.
// Diagrams go in first, then either the prism or the line with its displaced shape and label.
void results_fill_bar(int b, const NodeBars& index) {
  const Element& el = g_model.elem[b];
  if (el.nn < 2) return;
  const int k1 = std::abs(el.n[0]), k2 = std::abs(el.n[1]);
  if (k1 < 1 || k2 < 1 || k1 > g_model.node_count || k2 > g_model.node_count) return;
  float P1[3], P2[3];
  node_point(k1, P1);
  node_point(k2, P2);
  if (el.nn == 4) {  // a plate: its first edge, plain
    buf_color(15);
    buf_line(P1[0], P1[1], P1[2], P2[0], P2[1], P2[2]);
    return;
  }
  BarGeom g;
  bar_geometry(b, g);
  // Results are drawn only on the bar and nodes they were computed for.
  const bool same = result_bar_same(b) && result_node_same(k1) && result_node_same(k2);
  if (have_results() && same) diagrams(b, g, P1, P2, index);
  // Ends here in the solid display, so the displaced line and the section label belong to the line
  // drawing alone.
  if (g_render.shading) {  // the solid display: the bar as a prism of its section
    fill_prism(b, P1, P2);
    buf_color(15);
    return;
  }
  // A bar changed since the analysis is drawn plain, except when colouring by section type, which
  // reads the present model.
  buf_color(same || v_sections() ? results_bar_colour(b, index) : 15);
  buf_line(P1[0], P1[1], P1[2], P2[0], P2[1], P2[2]);
  // The displaced line takes the colour of the bar, as none is set in between; a displacement
  // scale of 0 or less turns it off.
  if (have_results() && same && g_scheme_settings.disp_scale > 0) {
    float D1[3], D2[3];
    displaced(k1, D1);
    displaced(k2, D2);
    buf_line(D1[0], D1[1], D1[2], D2[0], D2[1], D2[2]);
  }
  const ResultsView& v = g_results_view;
  const int s = g_model.section[b];
  if (v.mode == ColourMode::sections && v.labels && s >= v.shown_from && s <= v.shown_to &&
      analysis::bar_is_pipe(b)) {
    const SectionSize z = SECTION_GET(s);
    const Cp866 t = T("@") + NUM_TO_STR(z.p[0], 1, 0) + T("x") + NUM_TO_STR(z.p[1], 3, 1) + T(" L=") +
                    NUM_TO_STR(g.L, 3, 1);
    BUF_TEXT_ALONG(t.bytes(), P1, P2, v.mass_text, 0.7f * v.mass_text);
  }
  buf_color(15);
}

// The size gives the radius and its sign the sense of rotation: 80 makes a radius of 40 with a
// last argument of 4, and -80 the same ring turned the other way.
void moment_symbol(const float p[3], int axis, float size) {
  if (!(std::fabs(size) >= 1.0f) || !std::isfinite(size)) return;
  const float r = 0.5f * std::fabs(size);
  ring_arrow(p, axis, r, size > 0 ? 1.0f : -1.0f, 0.1f * r);
}

// Loads and masses are input, so no results are asked for. Nodal loads go in after the inertial
// ones and therefore in another colour.
void results_fill_node(int k) {
  if (k < 1 || k > g_model.node_count) return;
  const int c = results_drawn_case();
  float p[3];
  node_point(k, p);
  const float f = force_scale(), m = moment_scale();
  buf_color(8);
  for (int i = 0; i < 3; ++i) axis_arrow(p, i, f * g_loads.inertial[load_row(k, 1 + i)][c]);
  const Node& n = g_model.node[k];
  // Labels only nodes with a mass of their own; a node that carries just its share of the bars is
  // left without text.
  if (n.m > 0.001f) {
    buf_color(14);
    float xv, yv;
    view_world_to_view(p[0], p[1], p[2], xv, yv);
    const float h = g_results_view.mass_text;
    const Cp866 t = NUM_TO_STR(n.m, 4, 2) + T(" ") + NUM_TO_STR(n.bar_mass, 4, 2);
    BUF_TEXT_VIEW(t.bytes(), xv, yv, 0.0f, 1.0f, h, 0.7f * h, 0);
  }
  buf_color(15);
  for (int i = 0; i < 3; ++i) axis_arrow(p, i, f * g_loads.nodal[load_row(k, 1 + i)][c]);
  // Halved here and again in moment_symbol, so the radius is a quarter of the scaled moment: a
  // moment of 400 at scale 0.5 gives size 100 and radius 50.
  for (int i = 0; i < 3; ++i) moment_symbol(p, i, m * g_loads.nodal[load_row(k, 4 + i)][c] / 2);
}

void results_fill_reaction(int s) {
  if (!have_results() || s < 1 || s > g_model.support_count || !result_support_same(s)) return;
  const int code = g_model.support[s];
  const int k = SUPPORT_NODE(code), d = SUPPORT_DIR(code);
  // Directions 4 to 6 are moments, which get no arrow, and this matches the fit of the force
  // scale. The node range is checked before its coordinates are read.
  if (k < 1 || k > g_model.node_count || d < 1 || d > 3) return;
  float far[3];
  node_point(k, far);
  // A support size of 0 counts as 2 for this drawing only; unlike the force scale, the setting is
  // not changed.
  const float S = g_scheme_settings.support_size == 0 ? 2.0f : g_scheme_settings.support_size;
  far[d - 1] -= S;
  // The arrow starts S away from the node on the negative side of the axis. With S = 20, a
  // reaction of 50 at scale 2 runs from -20 to 80 relative to the node.
  axis_arrow(far, d - 1, force_scale() * g_results.reaction[s][results_drawn_case()]);
}

// Uses the mass totals as they stand and does not recompute them, so mass_properties has to run
// earlier for them to be current.
void results_fill_masses() {
  if (!(g_mass.total > 0.001f)) return;
  const float h = g_results_view.mass_text;
  // The centres often coincide (a frame without node masses has its centre
  // of mass at the centre of its bars): the texts stand one above another.
  auto text_at = [](const float p[3], const Cp866& t, float height, float dy) {
    float xv, yv;
    view_world_to_view(p[0], p[1], p[2], xv, yv);
    BUF_TEXT_VIEW(t.bytes(), xv, yv + dy, 0.0f, 1.0f, height, 0.7f * height, 0);
  };
  buf_color(14);
  // All four centres get a point, even where the text for a group is left out because its mass is
  // negligible.
  for (const float* p : {g_mass.centre, g_mass.node_centre, g_mass.bar_centre, g_mass.visible_centre})
    buf_point(p[0], p[1], p[2]);
  if (g_mass.node_total > 0.001f)
    text_at(g_mass.node_centre, T("Грузы ") + NUM_TO_STR(g_mass.node_total, 5, 2), h, 2 * h);
  if (g_mass.bar_total > 0.001f)
    text_at(g_mass.bar_centre,
            T("Стержни ") + NUM_TO_STR(g_mass.bar_total, 5, 2) + T(" ") + NUM_TO_STR(g_mass.visible_total, 5, 2),
            2 * h, 0.5f * h);
  // With h = 10 the three texts are placed at +20, +5 and -35 in view units with heights of 10, 20
  // and 30, so they stay apart even when the centres coincide.
  text_at(g_mass.centre, NUM_TO_STR(g_mass.total, 5, 2), 3 * h, -3.5f * h);
  buf_color(15);
}

}  // namespace app
