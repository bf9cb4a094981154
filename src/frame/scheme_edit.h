#pragma once
// Changes of the scheme's geometry and topology on the tables: removal of
// nodes, elements and supports with the renumbering of every reference,
// turning points and load vectors about an axis, the new (empty) scheme,
// and the search and removal of scheme defects.
#include "frame/layer.h"
#include <vector>

namespace frame {

// Element e removed: every later element moves down one place with all its
// fields (node count, nodes, turn angle, section size).
void elem_remove(int e);
// Support s removed: every later support moves down with its prescribed
// displacements.
void support_remove(int s);
// Node k removed: every later node moves down with its coordinates, mass
// and load rows; element node slots above k and supports on nodes above k
// are renumbered. The caller has made sure that nothing names node k.
void node_remove(int k);

bool node_in_element(int k);
bool node_in_support(int k);

// Rotation by phi (radians) about the unit axis u through the origin: seen
// from the axis' tail looking along u, counter-clockwise.
void vector_turn(const double u[3], double phi, float v[3]);
// Point P turned about the axis from A to B; false (P unchanged) when A and
// B coincide.
bool point_turn(const float A[3], const float B[3], double phi, float P[3]);
// Node k turned about A-B with its loads in every load case.
bool node_turn_with_loads(int k, const float A[3], const float B[3], double phi);

// Empties the scheme: masses, supports, loads of every case and the
// prescribed displacements 0; every count 0; one load case. Section sizes,
// materials, case names and display settings stay.
void scheme_new();

// Defect counts; the nodes and bars to highlight are appended when given.
struct SchemeDefects {
  int coincident_nodes = 0;  // pairs closer than 0.1
  int coincident_bars = 0;   // bars with the same two nodes as a later bar
  int zero_bars = 0;         // elements whose node 1 equals node 2
  int free_nodes = 0;        // nodes named by no element and no support
};
SchemeDefects scheme_defects(std::vector<int>* nodes = nullptr, std::vector<int>* bars = nullptr);

// The repairs; each returns how many it changed or removed. The first
// reconnects every element and support of the later node of a coincident
// pair to the earlier one (the later node stays, free) and lists the later
// nodes in `moved` when given.
int repair_coincident_nodes(std::vector<int>* moved = nullptr);
int repair_coincident_bars();
int repair_zero_bars();
int repair_free_nodes();

}  // namespace frame
