/*
 * Turns a bar's end points and turn angle into its length and a matrix of local axes. bar_geometry
 * looks up the nodes and the angle, node_xyz supplies the coordinates, and both precisions of
 * bar_axes end in the one template. A bar number outside the table becomes nodes 0 and 0 at the
 * origin, and so a bar of length 0.
 */
#include "frame/bar_geometry.h"

#include <cmath>
#include <cstdlib>

#include "frame/model.h"

namespace frame {

void node_xyz(int k, float& x, float& y, float& z) {
  if (k < 1 || k > node_cap) {
    x = y = z = 0;
    return;
  }
  const Node& n = g_model.node[k];
  x = n.x;
  y = n.y;
  z = n.z;
}

namespace {

// One body for both precisions: R is float or double, M the matching Dcm.
template <class R, class M>
void axes(const R p1[3], const R p2[3], R turn_deg, R& L, M& T) {
  const R a = turn_deg / R(57.295779);
  const R s = R(std::sin(double(a)));
  const R c = R(std::cos(double(a)));

  R d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  R ex[3] = {d[0], d[1], d[2]};
  // At zero length ex stays (0, 0, 0), which avoids dividing by zero.
  if (L != 0) {
    ex[0] = d[0] / L;
    ex[1] = d[1] / L;
    ex[2] = d[2] / L;
  }
  // v := ex x (0, 1, 0)
  R v[3] = {ex[1] * R(0) - ex[2] * R(1), ex[2] * R(0) - ex[0] * R(0), ex[0] * R(1) - ex[1] * R(0)};
  // lam is the length of the horizontal part of ex: 1 for a bar along +X, where v is (0, 0, 1),
  // and 0 for a vertical bar, which needs the branches below.
  const R lam = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (lam != 0) {
    v[0] = v[0] / lam;
    v[1] = v[1] / lam;
    v[2] = v[2] / lam;
  }
  for (int q = 0; q < 3; ++q) T.t[1][q + 1] = ex[q];
  if (lam > 0) {
    // w := v x ex, normalised
    R w[3] = {v[1] * ex[2] - v[2] * ex[1], v[2] * ex[0] - v[0] * ex[2], v[0] * ex[1] - v[1] * ex[0]};
    const R lw = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (lw != 0) {
      w[0] = w[0] / lw;
      w[1] = w[1] / lw;
      w[2] = w[2] / lw;
    }
    for (int q = 0; q < 3; ++q) {
      // Turns the pair w, v about the bar. For a bar along +X at 90 degrees, y becomes (0, 0, -1)
      // and z becomes (0, 1, 0).
      T.t[2][q + 1] = c * w[q] - s * v[q];
      T.t[3][q + 1] = c * v[q] + s * w[q];
    }
  } else if (ex[1] > 0) {
    T.t[2][1] = -c, T.t[2][2] = 0, T.t[2][3] = s;
    T.t[3][1] = s, T.t[3][2] = 0, T.t[3][3] = c;
  } else if (ex[1] < 0) {
    // The signs differ from the +Y case so that x, y, z stay right-handed.
    T.t[2][1] = c, T.t[2][2] = 0, T.t[2][3] = s;
    T.t[3][1] = -s, T.t[3][2] = 0, T.t[3][3] = c;
  }
}

}  // namespace

void bar_axes(const float p1[3], const float p2[3], float turn_deg, float& L, Dcm& T) {
  axes(p1, p2, turn_deg, L, T);
}

void bar_axes(const double p1[3], const double p2[3], double turn_deg, double& L, DcmD& T) {
  axes(p1, p2, turn_deg, L, T);
}

void bar_geometry(int b, BarGeom& g) {
  int a1 = 0, a2 = 0;
  float turn = 0;
  if (b >= 1 && b <= elem_cap) {
    a1 = std::abs(g_model.elem[b].n[0]);
    a2 = std::abs(g_model.elem[b].n[1]);
    turn = g_model.turn[b];
  }
  g.k1 = a1;
  g.k2 = a2;
  float p1[3], p2[3];
  node_xyz(a1, p1[0], p1[1], p1[2]);
  node_xyz(a2, p2[0], p2[1], p2[2]);
  bar_axes(p1, p2, turn, g.L, g.T);
}

void bar_geometry(int b, BarGeomD& g) {
  float turn = 0;
  g.k1 = g.k2 = 0;
  if (b >= 1 && b <= elem_cap) {
    g.k1 = std::abs(g_model.elem[b].n[0]);
    g.k2 = std::abs(g_model.elem[b].n[1]);
    turn = g_model.turn[b];
  }
  float x, y, z;
  node_xyz(g.k1, x, y, z);
  // Widened before subtracting, so the differences are formed in double.
  const double p1[3] = {x, y, z};
  node_xyz(g.k2, x, y, z);
  const double p2[3] = {x, y, z};
  bar_axes(p1, p2, double(turn), g.L, g.T);
}

}  // namespace frame
