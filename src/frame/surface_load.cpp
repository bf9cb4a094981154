/*
 * Spreads two total forces over a lifting surface and adds them to the frame's nodal loads. The
 * surface is held in the global g_surface as groups of four node numbers. surface_apply checks
 * that list before any coordinate is read, turns strip areas into one weight per section, then
 * splits each section's share over its four nodes along one common normal.
 */
#include "frame/surface_load.h"

#include <cmath>
#include <memory>
#include <vector>

#include "frame/loads.h"
#include "base/text.h"

namespace frame {

SurfaceState g_surface;

void surface_reset() { g_surface = SurfaceState{}; }

namespace {

struct V3 {
  float x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float norm(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

V3 node_at(int k) { return {g_model.node[k].x, g_model.node[k].y, g_model.node[k].z}; }
// Node j (1..4) of section i (1..K).
int sec_node(int i, int j) { return g_surface.node[4 * (i - 1) + j]; }
V3 P(int i, int j) { return node_at(sec_node(i, j)); }

}  // namespace

bool surface_nodes_valid() {
  for (int e = 1; e <= g_surface.length; ++e)
    if (g_surface.node[e] < 1 || g_surface.node[e] > g_model.node_count) return false;
  return true;
}

void surface_normal(float n[3]) {
  n[0] = 0, n[1] = 0, n[2] = 1;
  const int len = g_surface.length;
  if (len < 1 || !surface_nodes_valid()) return;
  float mean[3] = {0, 0, 0};
  for (int e = 1; e <= len; ++e) {
    const Node& p = g_model.node[g_surface.node[e]];
    mean[0] += p.x, mean[1] += p.y, mean[2] += p.z;
  }
  for (float& m : mean) m /= static_cast<float>(len);
  // S[a][b] = sum of a * (b - mean b), a, b in x, y, z.
  float S[3][3] = {};
  for (int e = 1; e <= len; ++e) {
    const Node& p = g_model.node[g_surface.node[e]];
    const float c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) S[a][b] += c[a] * (c[b] - mean[b]);
  }
  const float Sxx = S[0][0], Sxy = S[0][1], Sxz = S[0][2];
  const float Syx = S[1][0], Syy = S[1][1], Syz = S[1][2];
  const float Szx = S[2][0], Szy = S[2][1], Szz = S[2][2];
  // The normal is found up to scale by fixing one component at 1 and solving for the other two.
  // Nodes spread over the plane x = z give (-1, 0, 1). A zero d1, as for nodes all at x = 0, moves
  // on to y and then x as the fixed component.
  float v[3] = {0, 0, 1};
  float d1 = Syy * Sxx - Syx * Sxy;
  if (d1 != 0) {
    v[0] = (Syx * Szy - Syy * Szx) / d1;
    v[1] = (Szx * Sxy - Szy * Sxx) / d1;
    v[2] = 1;
  } else {
    float d2 = Szz * Sxx - Szx * Sxz;
    if (d2 != 0) {
      v[0] = (Szx * Syz - Szz * Syx) / d2;
      v[1] = 1;
      v[2] = (Syx * Sxz - Syz * Sxx) / d2;
    } else {
      float d3 = Szz * Syy - Szy * Syz;
      if (d3 != 0) {
        v[0] = 1;
        v[1] = (Szy * Sxz - Szz * Sxy) / d3;
        v[2] = (Sxy * Syz - Sxz * Syy) / d3;
      }
    }
  }
  float len_v = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int i = 0; i < 3; ++i) n[i] = v[i] / len_v;
}

float surface_weights(float* s, float* w) {
  const int K = surface_sections();
  if (K < 2) {
    if (K == 1) w[1] = 0;
    return 0;
  }
  // Each strip is split into two triangles along the diagonal from node 1 of section i to node 4
  // of section i - 1.
  for (int i = 2; i <= K; ++i) {
    V3 a = P(i, 1), d = P(i, 4);
    s[i] = norm(cross(P(i - 1, 1) - a, P(i - 1, 4) - a)) / 2 +
           norm(cross(a - d, P(i - 1, 4) - d)) / 2;
  }
  // Each strip gives half its area to either section beside it, so the weights add up to S: strips
  // of 4 and 6 give 2, 5 and 3.
  w[1] = s[2] / 2;
  for (int i = 2; i < K; ++i) w[i] = (s[i] + s[i + 1]) / 2;
  w[K] = s[K] / 2;
  float total = 0;
  for (int i = 1; i <= K; ++i) total += w[i];
  return total;
}

void surface_node_loaded_none(int) {}

SurfaceResult surface_apply(int c, void (*node_loaded)(int node)) {
  if (!surface_nodes_valid()) return SurfaceResult::BadNode;
  const int K = surface_sections();
  if (K < 2) return SurfaceResult::TooFew;
  std::vector<float> s(K + 1, 0.0f), w(K + 1, 0.0f);
  const float S = surface_weights(s.data(), w.data());
  if (!(S > 0)) return SurfaceResult::ZeroArea;
  if (c < 1 || c > case_cap) return SurfaceResult::Ok;
  float n[3];
  surface_normal(n);

  for (int i = 1; i <= K; ++i) {
    float b1 = norm(P(i, 2) - P(i, 1));  // rib chord
    float b2 = norm(P(i, 4) - P(i, 3));  // control-surface chord
    float b = b1 + b2;
    // A section without chord gets two unit chords, which avoids dividing by zero and still hands
    // out its full share.
    if (b < 0.001f) {
      b = 2;
      b1 = b2 = 1;
    }
    // Balancing load: triangular over the rib and control surface plus a
    // quarter of it at the leading node.
    const float Q = w[i] * g_surface.balancing / S;
    // The pressure falls linearly from p0 at node 1 to 0 at node 4. For b1 = b2 = 1 and Q = 1, p0
    // = 0.75 and p1 = 0.375, so F is 0.5625, 0.25, 0.125, 0.0625, in total Q.
    const float p0 = 1.5f * Q / b;
    const float p1 = b2 * p0 / b;
    const float F[4] = {b1 * p1 / 6 + b1 * p0 / 3 + Q / 4, b1 * p1 / 3 + b1 * p0 / 6, b2 * p1 / 3,
                        b2 * p1 / 6};
    // Manoeuvre load: uniform over the rib, doubled over the control surface.
    const float R = w[i] * g_surface.manoeuvre / S;
    const float q0 = R / b;
    const float q1 = 2 * q0;
    const float G[4] = {b1 * q0 / 2, b1 * q0 / 2, b2 * q1 / 3, b2 * q1 / 6};
    for (int j = 1; j <= 4; ++j) {
      const int k = sec_node(i, j);
      const float f = F[j - 1] + G[j - 1];
      // Adds to what the case already holds, so a second call doubles the load and a node listed
      // twice collects both shares.
      for (int d = 1; d <= 3; ++d) g_loads.nodal[load_row(k, d)][c] += f * n[d - 1];
      node_loaded(k);
    }
  }
  return SurfaceResult::Ok;
}

// Also wipes loads on these nodes that surface_apply did not put there.
SurfaceResult surface_zero(int c) {
  if (!surface_nodes_valid()) return SurfaceResult::BadNode;
  const float zero[dof] = {0, 0, 0, 0, 0, 0};
  for (int e = 1; e <= g_surface.length; ++e) loads_set_node(g_surface.node[e], c, zero);
  return SurfaceResult::Ok;
}

}  // namespace frame
