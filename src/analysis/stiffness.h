#pragma once
// Element stiffness matrices in global axes.
//
// The terms are formed in double precision from the single-precision model
// values (coordinates, turn angles, section properties, moduli, thickness)
// and go into the double-precision global matrix without being rounded to
// single: a short stiff bar between slender ones would otherwise leave large
// terms such as 12EI/L^3 * L and 2 * 6EI/L^2 that no longer cancel, and its
// rigid rotation would restrain its neighbours.
//
// An element matrix is 24 x 24, indexed from 1: row and column 6*(j-1)+d
// belong to degree d (X, Y, Z, rotation X, Y, Z) of the element's j-th node.
// A bar fills the top-left 12 x 12 block, a panel all of it.
#include "analysis/layer.h"
#include "frame/bar_geometry.h"

namespace analysis {

struct ElemMatrix {
  double a[25][25] = {};
};

// Stiffness of a two-node beam in global axes, written into rows and columns
// 1..12 of k (the rest is not touched). The local terms are
// (a_z = E*12*Jz/L/L/L, b_z = E*6*Jz/L/L, c_z = E*4*Jz/L, d_z = E*2*Jz/L,
// k_axial = E*A/L, k_torsion = E*Jk/(2.6*L)), then every 3 x 3 block k_IJ becomes
// T^t * k_IJ * T.
void beam_matrix(double E, double L, double A, double Jz, double Jy, double Jk, const DcmD& T,
                 ElemMatrix& k);

// Stiffness of bar b from its section size (Jy, Jz, Jk with the bending
// coefficient) and the modulus of the size's material.
void bar_stiffness(int b, ElemMatrix& k);

// Stiffness of panel p: six beams joining its corners (four edges and two
// diagonals) with widths from the panel's mid-lines, t*w/2 of area,
// Jz = t^3*w/24, Jy = Jz/8 and no torsion.
void panel_stiffness(int p, ElemMatrix& k);

// Widths of the six sub-beams of a panel, in the order (1,2), (2,3), (4,3),
// (1,4), (1,3), (2,4); also gives the panel normal.
void panel_widths(const double P[5][3], double w[6], double normal[3]);

}  // namespace analysis
