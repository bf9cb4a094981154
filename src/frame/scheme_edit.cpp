/*
 * Edits the shared tables g_model and g_loads in place; entries are numbered from 1, and a removal
 * closes the gap by copying the later entries down. The repairs feed one another: joining
 * coincident nodes leaves the later node without references and can turn a bar between the two
 * into a zero bar, or make two bars equal. So the node repair belongs first, then the two bar
 * repairs, and the free-node repair last. scheme_defects leaves the tables alone and uses the same
 * pair tests as the repairs.
 */
#include "frame/scheme_edit.h"

#include <cmath>
#include <cstring>

#include "frame/loads.h"
#include "frame/model.h"

namespace frame {

// The copy runs upward so that each entry is read before it is overwritten. With 5 elements,
// removing 3 copies 4 to 3 and 5 to 4; slot 5 keeps its old contents but lies beyond elem_count.
void elem_remove(int e) {
  FrameModel& m = g_model;
  if (e < 1 || e > m.elem_count) return;
  for (int i = e; i < m.elem_count; ++i) {
    m.elem[i] = m.elem[i + 1];
    m.turn[i] = m.turn[i + 1];
    m.section[i] = m.section[i + 1];
  }
  --m.elem_count;
}

void support_remove(int s) {
  FrameModel& m = g_model;
  if (s < 1 || s > m.support_count) return;
  for (int i = s; i < m.support_count; ++i) {
    m.support[i] = m.support[i + 1];
    std::memcpy(m.support_disp[i], m.support_disp[i + 1], sizeof m.support_disp[i]);
  }
  --m.support_count;
}

void node_remove(int k) {
  FrameModel& m = g_model;
  if (k < 1 || k > m.node_count) return;
  for (int i = k; i < m.node_count; ++i) {
    m.node[i] = m.node[i + 1];
    for (int d = 1; d <= dof; ++d) {
      std::memcpy(g_loads.nodal[load_row(i, d)], g_loads.nodal[load_row(i + 1, d)], sizeof g_loads.nodal[0]);
      std::memcpy(g_loads.inertial[load_row(i, d)], g_loads.inertial[load_row(i + 1, d)],
                  sizeof g_loads.inertial[0]);
    }
  }
  // Every slot is renumbered, not only the first nn; a slot holding 0 stays 0 because k is at
  // least 1.
  for (int e = 1; e <= m.elem_count; ++e)
    for (int& n : m.elem[e].n)
      if (n >= k && n > 0) --n;
  // Support codes of neighbouring nodes lie dof apart, so subtracting dof names the next lower
  // node.
  for (int s = 1; s <= m.support_count; ++s)
    if (SUPPORT_NODE(m.support[s]) > k) m.support[s] -= dof;
  --m.node_count;
}

bool node_in_element(int k) {
  for (int e = 1; e <= g_model.elem_count; ++e) {
    const Element& el = g_model.elem[e];
    for (int i = 0; i < el.nn && i < 4; ++i)
      if (el.n[i] == k) return true;
  }
  return false;
}

bool node_in_support(int k) {
  for (int s = 1; s <= g_model.support_count; ++s)
    if (SUPPORT_NODE(g_model.support[s]) == k) return true;
  return false;
}

// Only the part of v across the axis turns; the part along it is kept. u must have length 1, or
// the split is wrong. With u = (0, 0, 1), v = (1, 0, 0) and phi = 90 degrees, along is 0 and w is
// (0, -1, 0), so v becomes (0, -1, 0).
void vector_turn(const double u[3], double phi, float v[3]) {
  const double x[3] = {v[0], v[1], v[2]};
  const double along = x[0] * u[0] + x[1] * u[1] + x[2] * u[2];
  const double c = std::cos(phi), s = std::sin(phi);
  // x = along u + perp; perp turns to cos perp + sin (perp x u).
  const double perp[3] = {x[0] - along * u[0], x[1] - along * u[1], x[2] - along * u[2]};
  const double w[3] = {perp[1] * u[2] - perp[2] * u[1], perp[2] * u[0] - perp[0] * u[2],
                       perp[0] * u[1] - perp[1] * u[0]};
  for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(along * u[i] + c * perp[i] + s * w[i]);
}

namespace {
bool unit_axis(const float A[3], const float B[3], double u[3]) {
  for (int i = 0; i < 3; ++i) u[i] = double(B[i]) - A[i];
  const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  // The negated test also rejects a NaN length, which would pass a plain len <= 0.
  if (!(len > 0) || !std::isfinite(len)) return false;
  for (int i = 0; i < 3; ++i) u[i] /= len;
  return true;
}
}  // namespace

bool point_turn(const float A[3], const float B[3], double phi, float P[3]) {
  double u[3];
  if (!unit_axis(A, B, u)) return false;
  float r[3] = {P[0] - A[0], P[1] - A[1], P[2] - A[2]};
  vector_turn(u, phi, r);
  for (int i = 0; i < 3; ++i) P[i] = A[i] + r[i];
  return true;
}

bool node_turn_with_loads(int k, const float A[3], const float B[3], double phi) {
  double u[3];
  // The axis is tested before anything is written, so a false return leaves both node and loads as
  // they were, and point_turn below cannot fail.
  if (k < 1 || k > g_model.node_count || !unit_axis(A, B, u)) return false;
  Node& n = g_model.node[k];
  float P[3] = {n.x, n.y, n.z};
  point_turn(A, B, phi, P);
  n.x = P[0], n.y = P[1], n.z = P[2];
  // Rows 1 to 3 and rows 4 to 6 of the node are turned as two separate vectors, in every case up
  // to case_cap and not just those within case_count.
  for (int c = 1; c <= case_cap; ++c)
    for (int first : {1, 4}) {
      float v[3];
      for (int i = 0; i < 3; ++i) v[i] = g_loads.nodal[load_row(k, first + i)][c];
      vector_turn(u, phi, v);
      for (int i = 0; i < 3; ++i) g_loads.nodal[load_row(k, first + i)][c] = v[i];
    }
  return true;
}

void scheme_new() {
  FrameModel& m = g_model;
  // Clearing covers the whole capacity, not the current counts, so a node or support added later
  // does not pick up old masses or loads. Node coordinates are left in place.
  for (int k = 1; k <= node_cap; ++k) m.node[k].m = m.node[k].bar_mass = 0;
  for (int s = 1; s <= support_cap; ++s) m.support[s] = 0;
  std::memset(m.support_disp, 0, sizeof m.support_disp);
  std::memset(g_loads.nodal, 0, sizeof g_loads.nodal);
  std::memset(g_loads.inertial, 0, sizeof g_loads.inertial);
  m.node_count = m.elem_count = m.panel_count = m.support_count = 0;
  g_loads.case_count = 1;
  if (g_loads.current_case > 1) g_loads.current_case = 1;
}

namespace {
bool coincide(int i, int j) {
  const Node& a = g_model.node[i];
  const Node& b = g_model.node[j];
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  // Compares squared distances: offsets 0.06 and 0.07 give 0.0036 + 0.0049 = 0.0085, which
  // coincides. The sums are in double to limit rounding of the small difference.
  return dx * dx + dy * dy + dz * dz < 0.01;
}

// Direction does not matter: 3-7 equals 7-3. Requiring nn to be 2 also excludes bars that
// repair_coincident_bars has marked with nn = 0.
bool same_bar(int i, int j) {
  const Element& a = g_model.elem[i];
  const Element& b = g_model.elem[j];
  if (a.nn != 2 || b.nn != 2) return false;
  return (a.n[0] == b.n[0] && a.n[1] == b.n[1]) || (a.n[0] == b.n[1] && a.n[1] == b.n[0]);
}

bool is_free(int k) { return !node_in_element(k) && !node_in_support(k); }
}  // namespace

SchemeDefects scheme_defects(std::vector<int>* nodes, std::vector<int>* bars) {
  SchemeDefects d;
  const int nn = g_model.node_count, ne = g_model.elem_count;
  // Counts pairs, not nodes: three nodes at one point give 3, and `nodes` receives 2, 3, 3.
  for (int i = 1; i <= nn; ++i)
    for (int j = i + 1; j <= nn; ++j)
      if (coincide(i, j)) {
        ++d.coincident_nodes;
        if (nodes) nodes->push_back(j);
      }
  // The break counts a bar once however many later twins it has. Three equal bars give 2 and list
  // bars 1 and 2, the earlier ones, whereas the repair keeps the first.
  for (int i = 1; i <= ne; ++i)
    for (int j = i + 1; j <= ne; ++j)
      if (same_bar(i, j)) {
        ++d.coincident_bars;
        if (bars) bars->push_back(i);
        break;
      }
  for (int e = 1; e <= ne; ++e)
    if (g_model.elem[e].n[0] == g_model.elem[e].n[1]) ++d.zero_bars;
  // Free nodes: one pass over the references instead of a search per node.
  std::vector<char> used(static_cast<size_t>(nn) + 1, 0);
  for (int e = 1; e <= ne; ++e)
    for (int i = 0; i < g_model.elem[e].nn && i < 4; ++i) {
      const int k = g_model.elem[e].n[i];
      // The range check keeps an empty or out-of-range slot from indexing outside `used`.
      if (k >= 1 && k <= nn) used[static_cast<size_t>(k)] = 1;
    }
  for (int s = 1; s <= g_model.support_count; ++s) {
    const int k = SUPPORT_NODE(g_model.support[s]);
    if (k >= 1 && k <= nn) used[static_cast<size_t>(k)] = 1;
  }
  for (int k = 1; k <= nn; ++k) d.free_nodes += used[static_cast<size_t>(k)] == 0;
  return d;
}

// Returns the number of coincident pairs, whether or not anything referred to the later node.
// Coordinates do not change, so a second call finds the same pairs until the free nodes are
// removed.
int repair_coincident_nodes(std::vector<int>* moved) {
  int count = 0;
  const int nn = g_model.node_count;
  for (int i = 1; i <= nn; ++i)
    for (int j = i + 1; j <= nn; ++j) {
      if (!coincide(i, j)) continue;
      ++count;
      if (moved) moved->push_back(j);
      for (int e = 1; e <= g_model.elem_count; ++e)
        for (int& n : g_model.elem[e].n)
          if (n == j) n = i;
      // Moves the support down by j - i nodes, dof codes for each: from node 5 to node 2 it
      // subtracts 3 * dof.
      for (int s = 1; s <= g_model.support_count; ++s)
        if (SUPPORT_NODE(g_model.support[s]) == j) g_model.support[s] -= dof * (j - i);
    }
  return count;
}

int repair_coincident_bars() {
  int count = 0;
  // Duplicates are only marked here, so numbering stays fixed during the search. A marked bar no
  // longer matches, so each is counted once.
  for (int i = 1; i <= g_model.elem_count; ++i)
    for (int j = i + 1; j <= g_model.elem_count; ++j)
      if (same_bar(i, j)) {
        g_model.elem[j].nn = 0;
        ++count;
      }
  // e advances only when nothing was removed, since elem_remove brings the next element into place
  // e.
  for (int e = 1; e <= g_model.elem_count;) {
    if (g_model.elem[e].nn == 0) elem_remove(e);
    else ++e;
  }
  return count;
}

int repair_zero_bars() {
  int count = 0;
  for (int e = 1; e <= g_model.elem_count;) {
    if (g_model.elem[e].n[0] == g_model.elem[e].n[1]) {
      elem_remove(e);
      ++count;
    } else {
      ++e;
    }
  }
  return count;
}

int repair_free_nodes() {
  int count = 0;
  // is_free meets node_remove's condition that nothing names node k. After a removal the next node
  // has number k, so k stays.
  for (int k = 1; k <= g_model.node_count;) {
    if (is_free(k)) {
      node_remove(k);
      ++count;
    } else {
      ++k;
    }
  }
  return count;
}

}  // namespace frame
