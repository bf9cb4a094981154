/*
 * Lumps bar masses onto their end nodes, then forms totals, centres and moments of inertia in
 * g_mass. mass_properties goes over the elements first and the nodes second, because the node sums
 * need every bar share in place. Hidden sections change only the visible total and centre.
 */
#include "frame/mass.h"

#include <cstdlib>

#include "frame/bar_geometry.h"
#include "frame/loads_view.h"
#include "frame/model.h"
#include "frame/section_mass.h"

namespace frame {

MassProps g_mass;

void mass_reset() { g_mass = MassProps{}; }

namespace {

// Accepts two-node elements whose ends, taken by absolute value, are both present nodes; others
// carry no mass.
bool bar_nodes(int e, int& k1, int& k2) {
  if (e < 1 || e > g_model.elem_count || g_model.elem[e].nn != 2) return false;
  k1 = std::abs(g_model.elem[e].n[0]);
  k2 = std::abs(g_model.elem[e].n[1]);
  return k1 >= 1 && k1 <= g_model.node_count && k2 >= 1 && k2 <= g_model.node_count;
}

// Section size of a bar as the analysis uses it: 0 (never set) counts as 1.
int bar_section(int e) {
  int s = g_model.section[e];
  return (s < 1 || s > section_cap) ? 1 : s;
}

// Sum of weights and weighted coordinates -> centre, when the total is > 0.
void centre_of(float total, const float sum[3], float out[3]) {
  // With no weight the centre is the origin, not a division by zero.
  for (int i = 0; i < 3; ++i) out[i] = total > 0 ? sum[i] / total : 0.0f;
}

}  // namespace

float bar_mass(int e) {
  int k1 = 0, k2 = 0;
  if (!bar_nodes(e, k1, k2)) return 0;
  BarGeom g;
  bar_geometry(e, g);
  int s = bar_section(e);
  return section_density(s) * section_area(s) * g.L / 1000 / 1000;
}

void mass_properties() {
  g_mass = MassProps{};
  const int n = g_model.node_count;
  // The element loop adds to these shares, so without clearing them a second call would count each
  // bar twice.
  for (int k = 1; k <= n; ++k) g_model.node[k].bar_mass = 0;

  float vis_sum[3] = {0, 0, 0};
  for (int e = 1; e <= g_model.elem_count; ++e) {
    int k1 = 0, k2 = 0;
    if (!bar_nodes(e, k1, k2)) continue;
    float m = bar_mass(e);
    // A bar of mass 10 gives 5 to each end, and the node loop gathers the 10 again.
    g_model.node[k1].bar_mass += m / 2;
    g_model.node[k2].bar_mass += m / 2;
    if (section_visible(g_model.section[e])) {
      const Node& a = g_model.node[k1];
      const Node& b = g_model.node[k2];
      g_mass.visible_total += m;
      vis_sum[0] += m * ((a.x + b.x) / 2);
      vis_sum[1] += m * ((a.y + b.y) / 2);
      vis_sum[2] += m * ((a.z + b.z) / 2);
    }
  }
  centre_of(g_mass.visible_total, vis_sum, g_mass.visible_centre);

  float node_sum[3] = {0, 0, 0}, bar_sum[3] = {0, 0, 0}, sum[3] = {0, 0, 0};
  float sq[3] = {0, 0, 0};  // sums of m*(y2+z2), m*(x2+z2), m*(x2+y2)
  for (int k = 1; k <= n; ++k) {
    const Node& p = g_model.node[k];
    const float xyz[3] = {p.x, p.y, p.z};
    float mk = p.bar_mass + p.m;
    g_mass.node_total += p.m;
    g_mass.bar_total += p.bar_mass;
    g_mass.total += mk;
    for (int i = 0; i < 3; ++i) {
      node_sum[i] += p.m * xyz[i];
      bar_sum[i] += p.bar_mass * xyz[i];
      sum[i] += mk * xyz[i];
    }
    sq[0] += mk * (p.y * p.y + p.z * p.z);
    sq[1] += mk * (p.x * p.x + p.z * p.z);
    sq[2] += mk * (p.x * p.x + p.y * p.y);
  }
  centre_of(g_mass.node_total, node_sum, g_mass.node_centre);
  centre_of(g_mass.bar_total, bar_sum, g_mass.bar_centre);

  const float M = g_mass.total;
  if (M == 0) {
    // Nothing to divide by: centre and moments stay at their sums.
    for (int i = 0; i < 3; ++i) {
      g_mass.centre[i] = sum[i];
      g_mass.inertia[i] = sq[i];
    }
    return;
  }
  float* c = g_mass.centre;
  for (int i = 0; i < 3; ++i) c[i] = sum[i] / M;
  // Moves the sums from the global axes to parallel axes through the centre. Two unit masses at x
  // = 0 and x = 2 give sq[1] = 4, M = 2 and centre x = 1, so inertia[1] = 4 - 2 = 2.
  g_mass.inertia[0] = sq[0] - M * (c[1] * c[1] + c[2] * c[2]);
  g_mass.inertia[1] = sq[1] - M * (c[0] * c[0] + c[2] * c[2]);
  g_mass.inertia[2] = sq[2] - M * (c[0] * c[0] + c[1] * c[1]);
}

}  // namespace frame
