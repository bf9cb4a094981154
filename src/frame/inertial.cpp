#include "frame/inertial.h"

#include "frame/loads.h"
#include "frame/mass.h"
#include "frame/model.h"

namespace {
constexpr float G = 9.81f;
constexpr float MIN_MASS = 0.001f;
}  // namespace

void CASE_ACCELERATIONS(int c) {
  if (c < 1 || c > CASE_CAP) return;
  LoadCase& lc = LOADS.cases[c];
  float M = MASS.total;
  if (M < MIN_MASS) M = MIN_MASS;  // a structure without mass stays finite
  const float xc = MASS.centre[0], yc = MASS.centre[1], zc = MASS.centre[2];

  float fx = 0, fy = 0, fz = 0, mx = 0, my = 0, mz = 0;
  for (int k = 1; k <= MODEL.node_count; ++k) {
    const Node& p = MODEL.node[k];
    const float px = LOADS.nodal[LOAD_ROW(k, 1)][c];
    const float py = LOADS.nodal[LOAD_ROW(k, 2)][c];
    const float pz = LOADS.nodal[LOAD_ROW(k, 3)][c];
    fx += px;
    fy += py;
    fz += pz;
    mx += (p.y - yc) * pz - (p.z - zc) * py;
    my += (p.z - zc) * px - (p.x - xc) * pz;
    mz += (p.x - xc) * py - (p.y - yc) * px;
  }
  float smx = 0, smy = 0, smz = 0;
  for (int k = 1; k <= MODEL.node_count; ++k) {
    smx += LOADS.nodal[LOAD_ROW(k, 4)][c];
    smy += LOADS.nodal[LOAD_ROW(k, 5)][c];
    smz += LOADS.nodal[LOAD_ROW(k, 6)][c];
  }
  mx += smx;
  my += smy;
  mz += smz;

  lc.ax = G * lc.nx;
  lc.ay = G * lc.ny;
  lc.az = G * lc.nz;
  lc.ex = lc.ey = lc.ez = 0;
  if (lc.ang_flag > 0) {
    lc.ax += fx / M;
    lc.ay += fy / M;
    lc.az += fz / M;
    if (MASS.inertia[0] > 0) lc.ex = mx / MASS.inertia[0];
    if (MASS.inertia[1] > 0) lc.ey = my / MASS.inertia[1];
    if (MASS.inertia[2] > 0) lc.ez = mz / MASS.inertia[2];
  }
}

void INERTIAL_LOADS() {
  MASS_PROPERTIES();
  const float xc = MASS.centre[0], yc = MASS.centre[1], zc = MASS.centre[2];
  for (int c = 1; c <= LOADS.case_count && c <= CASE_CAP; ++c) {
    CASE_ACCELERATIONS(c);
    const LoadCase& lc = LOADS.cases[c];
    for (int k = 1; k <= MODEL.node_count; ++k) {
      const Node& p = MODEL.node[k];
      const float mk = p.bar_mass + p.m;
      const float rx = p.x - xc, ry = p.y - yc, rz = p.z - zc;
      LOADS.inertial[LOAD_ROW(k, 1)][c] = -mk * (lc.ax + lc.ey * rz - lc.ez * ry);
      LOADS.inertial[LOAD_ROW(k, 2)][c] = -mk * (lc.ay + lc.ez * rx - lc.ex * rz);
      LOADS.inertial[LOAD_ROW(k, 3)][c] = -mk * (lc.az + lc.ex * ry - lc.ey * rx);
      for (int d = 4; d <= DOF; ++d) LOADS.inertial[LOAD_ROW(k, d)][c] = 0;
    }
  }
}
