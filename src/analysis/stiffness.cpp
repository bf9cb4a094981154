/*
 * Builds element stiffness matrices in global axes. Both element kinds go through beam_matrix,
 * which forms a 12 x 12 beam matrix in local axes and rotates it. A bar yields one such matrix
 * from its section, material and geometry; a four-corner panel is replaced by six beams, its four
 * sides and two diagonals, whose matrices are summed into a 24 x 24 one. Matrix indices start at
 * 1, with six freedoms per node.
 */
#include "analysis/stiffness.h"

#include <cmath>

#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"

namespace analysis {

namespace {

// A zero vector is left as it is, which avoids dividing by zero.
void normalise(double v[3]) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l != 0) {
    v[0] = v[0] / l;
    v[1] = v[1] / l;
    v[2] = v[2] / l;
  }
}

void cross(const double a[3], const double b[3], double r[3]) {
  r[0] = a[1] * b[2] - a[2] * b[1];
  r[1] = a[2] * b[0] - a[0] * b[2];
  r[2] = a[0] * b[1] - a[1] * b[0];
}

double length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

// L must not be zero, since every stiffness term is divided by it. Entries 1..12 of out are
// overwritten, not added to.
void beam_matrix(double E, double L, double A, double Jz, double Jy, double Jk, const DcmD& T,
                 ElemMatrix& out) {
  const double az = E * 12 * Jz / L / L / L, bz = E * 6 * Jz / L / L;
  const double cz = E * 4 * Jz / L, dz = E * 2 * Jz / L;
  const double ay = E * 12 * Jy / L / L / L, by = E * 6 * Jy / L / L;
  const double cy = E * 4 * Jy / L, dy = E * 2 * Jy / L;
  // The shear modulus is taken as E / 2.6, that is E / (2(1 + 0.3)) for a Poisson's ratio of 0.3.
  const double k_axial = E * A / L, k_torsion = E * Jk / (2.6 * L);

  double k[13][13] = {};
  k[1][1] = k_axial, k[1][7] = -k_axial;
  // Freedoms 1-3 are displacements and 4-6 rotations of the first end, 7-12 the same for the
  // second. The coupling terms of the two bending planes have opposite signs because the axes are
  // right-handed.
  k[2][2] = az, k[2][6] = bz, k[2][8] = -az, k[2][12] = bz;
  k[3][3] = ay, k[3][5] = -by, k[3][9] = -ay, k[3][11] = -by;
  k[4][4] = k_torsion, k[4][10] = -k_torsion;
  k[5][3] = -by, k[5][5] = cy, k[5][9] = by, k[5][11] = dy;
  k[6][2] = bz, k[6][6] = cz, k[6][8] = -bz, k[6][12] = dz;
  k[7][1] = -k_axial, k[7][7] = k_axial;
  k[8][2] = -az, k[8][6] = -bz, k[8][8] = az, k[8][12] = -bz;
  k[9][3] = -ay, k[9][5] = by, k[9][9] = ay, k[9][11] = by;
  k[10][4] = -k_torsion, k[10][10] = k_torsion;
  k[11][3] = -by, k[11][5] = dy, k[11][9] = by, k[11][11] = cy;
  k[12][2] = bz, k[12][6] = dz, k[12][8] = -bz, k[12][12] = cz;

  const auto& t = T.t;
  // Forms T'kT by 3 x 3 blocks; the rows of T are the local axes in global components.
  for (int I = 1; I <= 4; ++I)
    for (int J = 1; J <= 4; ++J) {
      const int r0 = 3 * I - 3, c0 = 3 * J - 3;
      for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
          double sum = 0;
          for (int p = 1; p <= 3; ++p) {
            double inner = 0;
            for (int q = 1; q <= 3; ++q) inner += k[r0 + p][c0 + q] * t[q][b];
            sum += t[p][a] * inner;
          }
          out.a[r0 + a][c0 + b] = sum;
        }
    }
}

void bar_stiffness(int b, ElemMatrix& k) {
  const int s = (b >= 1 && b <= elem_cap) ? g_model.section[b] : 0;
  const SectionSize size = SECTION_GET(s);
  const double E = MATERIAL_GET(size.material).e;
  BarGeomD g;
  bar_geometry(b, g);
  const SectionProps sp = SECTION_PROPS(s);
  beam_matrix(E, g.L, sp.F, sp.Jz, sp.Jy, sp.Jk, g.T, k);
}

void panel_widths(const double P[5][3], double w[6], double normal[3]) {
  double d13[3], d24[3];
  for (int q = 0; q < 3; ++q) {
    d13[q] = P[3][q] - P[1][q];
    d24[q] = P[4][q] - P[2][q];
  }
  normalise(d13);
  normalise(d24);
  cross(d13, d24, normal);
  normalise(normal);
  double lx[3], ly[3];
  for (int q = 0; q < 3; ++q) {
    // Sums of opposite sides, so a 4 by 3 rectangle gives Lx = 8, Ly = 6 and w = 6, 8, 6, 8, 14,
    // 14.
    lx[q] = P[3][q] + P[2][q] - P[1][q] - P[4][q];
    ly[q] = P[3][q] + P[4][q] - P[1][q] - P[2][q];
  }
  const double Lx = length(lx), Ly = length(ly);
  w[0] = Ly;
  w[1] = Lx;
  w[2] = Ly;
  w[3] = Lx;
  w[4] = Lx + Ly;
  w[5] = Lx + Ly;
}

void panel_stiffness(int p, ElemMatrix& k) {
  const Panel& pan = g_model.panel[(p >= 1 && p <= panel_cap) ? p : 0];
  const double E = MATERIAL_GET(pan.material).e;
  const double t = pan.thickness;
  const double t3 = t * t * t;
  double P[5][3] = {};
  for (int c = 1; c <= 4; ++c) {
    float x, y, z;
    node_xyz(std::abs(pan.n[c - 1]), x, y, z);
    P[c][0] = x, P[c][1] = y, P[c][2] = z;
  }
  double w[6], N[3];
  panel_widths(P, w, N);

  k = ElemMatrix{};
  // The order must match w from panel_widths.
  static const int corner[6][2] = {{1, 2}, {2, 3}, {4, 3}, {1, 4}, {1, 3}, {2, 4}};
  for (int e = 0; e < 6; ++e) {
    const int ca = corner[e][0], cb = corner[e][1];
    double ex[3];
    for (int q = 0; q < 3; ++q) ex[q] = P[cb][q] - P[ca][q];
    const double L = length(ex);
    normalise(ex);
    double z[3];
    cross(ex, N, z);
    normalise(z);
    DcmD T;
    for (int q = 0; q < 3; ++q) {
      T.t[1][q + 1] = ex[q];
      T.t[2][q + 1] = N[q];
      T.t[3][q + 1] = z[q];
    }
    // Half of w is the strip width, hence t^3 * (w / 2) / 12 for bending out of the panel's plane.
    const double A = t * w[e] / 2;
    const double Jz = t3 * w[e] / 24;
    const double Jy = Jz / 8;
    ElemMatrix sub;
    beam_matrix(E, L, A, Jz, Jy, 0.0, T, sub);
    for (int i = 1; i <= 12; ++i) {
      // For member 4-3, i = 8 belongs to corner 3 and lands in row 14.
      const int ri = 6 * ((i <= 6 ? ca : cb) - 1) + (i - 1) % 6 + 1;
      for (int j = 1; j <= 12; ++j) {
        const int cj = 6 * ((j <= 6 ? ca : cb) - 1) + (j - 1) % 6 + 1;
        k.a[ri][cj] += sub.a[i][j];
      }
    }
  }
}

}  // namespace analysis
