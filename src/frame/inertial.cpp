/*
 * Gives each load case its rigid-body accelerations and turns them into opposing forces at the
 * nodes. inertial_loads refreshes g_mass, then for each case calls case_accelerations and uses the
 * values it left in the LoadCase. Both measure arms from the same mass centre, so g_mass has to
 * match the current nodes.
 */
#include "frame/inertial.h"

#include "frame/loads.h"
#include "frame/mass.h"
#include "frame/model.h"

namespace frame {

namespace {
constexpr float G = 9.81f;
constexpr float min_mass = 0.001f;
}  // namespace

void case_accelerations(int c) {
  if (c < 1 || c > case_cap) return;
  LoadCase& lc = g_loads.cases[c];
  float M = g_mass.total;
  if (M < min_mass) M = min_mass;  // a structure without mass stays finite
  const float xc = g_mass.centre[0], yc = g_mass.centre[1], zc = g_mass.centre[2];

  float fx = 0, fy = 0, fz = 0, mx = 0, my = 0, mz = 0;
  for (int k = 1; k <= g_model.node_count; ++k) {
    const Node& p = g_model.node[k];
    const float px = g_loads.nodal[load_row(k, 1)][c];
    const float py = g_loads.nodal[load_row(k, 2)][c];
    const float pz = g_loads.nodal[load_row(k, 3)][c];
    fx += px;
    fy += py;
    fz += pz;
    // Moment of the nodal force about the mass centre, the cross product of arm and force.
    mx += (p.y - yc) * pz - (p.z - zc) * py;
    my += (p.z - zc) * px - (p.x - xc) * pz;
    mz += (p.x - xc) * py - (p.y - yc) * px;
  }
  float smx = 0, smy = 0, smz = 0;
  for (int k = 1; k <= g_model.node_count; ++k) {
    smx += g_loads.nodal[load_row(k, 4)][c];
    smy += g_loads.nodal[load_row(k, 5)][c];
    smz += g_loads.nodal[load_row(k, 6)][c];
  }
  mx += smx;
  my += smy;
  mz += smz;

  lc.ax = G * lc.nx;
  lc.ay = G * lc.ny;
  lc.az = G * lc.nz;
  lc.ex = lc.ey = lc.ez = 0;
  // The flag adds the free-body part to the factors: M = 2, fx = 10 and nx = 0 give ax = 5, whose
  // inertial forces sum to -10.
  if (lc.ang_flag > 0) {
    lc.ax += fx / M;
    lc.ay += fy / M;
    lc.az += fz / M;
    // An inertia that is zero or negative, as for masses all on this axis, leaves the angular
    // acceleration at 0.
    if (g_mass.inertia[0] > 0) lc.ex = mx / g_mass.inertia[0];
    if (g_mass.inertia[1] > 0) lc.ey = my / g_mass.inertia[1];
    if (g_mass.inertia[2] > 0) lc.ez = mz / g_mass.inertia[2];
  }
}

void inertial_loads() {
  mass_properties();
  const float xc = g_mass.centre[0], yc = g_mass.centre[1], zc = g_mass.centre[2];
  for (int c = 1; c <= g_loads.case_count && c <= case_cap; ++c) {
    case_accelerations(c);
    const LoadCase& lc = g_loads.cases[c];
    for (int k = 1; k <= g_model.node_count; ++k) {
      const Node& p = g_model.node[k];
      const float mk = p.bar_mass + p.m;
      const float rx = p.x - xc, ry = p.y - yc, rz = p.z - zc;
      // Each force is minus mass times (a + e x r), written out by component.
      g_loads.inertial[load_row(k, 1)][c] = -mk * (lc.ax + lc.ey * rz - lc.ez * ry);
      g_loads.inertial[load_row(k, 2)][c] = -mk * (lc.ay + lc.ez * rx - lc.ex * rz);
      g_loads.inertial[load_row(k, 3)][c] = -mk * (lc.az + lc.ex * ry - lc.ey * rx);
      for (int d = 4; d <= dof; ++d) g_loads.inertial[load_row(k, d)][c] = 0;
    }
  }
}

}  // namespace frame
