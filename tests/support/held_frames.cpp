#include "support/held_frames.h"

#include "frame/loads.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/section.h"

using namespace frame;
using analysis::SpringVerdict;

namespace {

constexpr SpringVerdict clean = SpringVerdict::Clean, warned = SpringVerdict::Warned,
                        refused = SpringVerdict::Refused;

void load(int c, int node, int d, float v) {
  g_loads.nodal[load_row(node, d)][c] = v;
  if (g_loads.case_count < c) g_loads.case_count = c;
}

// A steel pipe 159 x 6 for every bar.
struct Pipe {
  double E, A, J, Jk;
  Pipe() {
    SECTION_SET(1, SectionType::pipe, 1, 159, 6, 0, 0);
    const SectionProps p = SECTION_PROPS(1);
    E = MATERIAL_GET(1).e;
    A = p.F;
    J = p.Jz;
    Jk = p.Jk;
  }
};

// A column along Y of `parts` bars, nodes 1 (base) .. parts + 1 (top).
void column(float height, int parts) {
  for (int k = 0; k <= parts; ++k) NODE_ADD(0, height * float(k) / float(parts), 0);
  for (int k = 1; k <= parts; ++k) BAR_ADD(1, k, k + 1);
}

// Cantilever along X, fixed at node 1; case d loads the tip in direction d
// (forces 1 k_axial, moments 1 k_axial·m).
std::vector<HeldCase> cantilever() {
  const Pipe s;
  const double L = 2000, P = 1000, M = 1e6;
  NODE_ADD(0, 0, 0);
  NODE_ADD(float(L), 0, 0);
  BAR_ADD(1, 1, 2);
  for (int d = 1; d <= 6; ++d) SUPPORT_ADD(1, d);
  for (int d = 1; d <= 3; ++d) load(d, 2, d, float(P));
  for (int d = 4; d <= 6; ++d) load(d, 2, d, float(M));
  const double EJ = s.E * s.J;
  return {
      {clean, load_row(2, 1), P * L / (s.E * s.A)},
      {clean, load_row(2, 2), P * L * L * L / (3 * EJ)},
      {clean, load_row(2, 3), P * L * L * L / (3 * EJ)},
      {clean, load_row(2, 4), M * L * 2.6 / (s.E * s.Jk)},
      {clean, load_row(2, 5), M * L / EJ},
      {clean, load_row(2, 6), M * L / EJ},
  };
}

// Two storeys of 3 m, one bay of 6 m: columns 1-2-3 and 4-5-6, beams 2-5
// and 3-6.
void two_storeys() {
  for (float x : {0.0f, 6000.0f})
    for (float y : {0.0f, 3000.0f, 6000.0f}) NODE_ADD(x, y, 0);
  BAR_ADD(1, 1, 2);
  BAR_ADD(1, 2, 3);
  BAR_ADD(1, 4, 5);
  BAR_ADD(1, 5, 6);
  BAR_ADD(1, 2, 5);
  BAR_ADD(1, 3, 6);
}

// The portal fixed at its feet: nodal moments only (case 1), a couple of
// forces across the frame that twists it about Y (case 2), and a wind load
// (case 3).
std::vector<HeldCase> portal() {
  const Pipe s;
  two_storeys();
  for (int d = 1; d <= 6; ++d) {
    SUPPORT_ADD(1, d);
    SUPPORT_ADD(4, d);
  }
  load(1, 2, 6, 2e6f);
  load(1, 6, 4, -1e6f);
  load(1, 3, 5, 5e5f);
  load(2, 3, 3, 1000);
  load(2, 6, 3, -1000);
  load(3, 2, 1, 2000);
  load(3, 3, 1, 1000);
  return {{clean}, {clean}, {clean}};
}

// A column of `parts` bars along Y whose base is held in directions 1..held,
// case c loaded at the top by 1 k_axial in direction dirs[c-1] (along Y: down),
// with the closed-form displacement of a cantilever where the verdict is
// not a refusal.
std::vector<HeldCase> top_loaded_column(float height, int parts, int held, std::vector<int> dirs,
                                        std::vector<SpringVerdict> verdicts) {
  const Pipe s;
  const double H = height, P = 1000;
  column(height, parts);
  for (int d = 1; d <= held; ++d) SUPPORT_ADD(1, d);
  std::vector<HeldCase> cases;
  for (size_t c = 0; c < dirs.size(); ++c) {
    const int d = dirs[c], top = parts + 1;
    load(int(c) + 1, top, d, float(d == 2 ? -P : P));
    if (verdicts[c] == refused) {
      cases.push_back({refused});
      continue;
    }
    cases.push_back({verdicts[c], load_row(top, d), d == 2 ? -P * H / (s.E * s.A) : P * H * H * H / (3 * s.E * s.J)});
  }
  return cases;
}

// A tower of 36 m in 18 parts fixed at its base, loaded at the top:
// sideways it is soft enough for the springs to take a noticeable share
// (case 1); along its axis it is stiff (case 2).
std::vector<HeldCase> tower() { return top_loaded_column(36000, 18, 6, {1, 2}, {warned, clean}); }

// A column of 3 m whose base is held in every direction but the turn about
// Z: a sideways load along X turns it (case 1); along Z (case 2) and along
// its axis (case 3) it is held.
std::vector<HeldCase> base_turns() { return top_loaded_column(3000, 1, 5, {1, 3, 2}, {refused, clean, clean}); }

// The portal without supports: a wind load moves it (case 1); two equal and
// opposite forces pulling the beam's ends apart do not (case 2).
std::vector<HeldCase> free_portal() {
  const Pipe s;
  two_storeys();
  load(1, 2, 1, 2000);
  load(2, 3, 1, -1000);
  load(2, 6, 1, 1000);
  return {{refused}, {clean}};
}

// A chain of five bars along X pinned at node 1 (the three translations):
// a load across it at the far end turns it about the pin (case 1); a pull
// along it does not (case 2).
std::vector<HeldCase> chain() {
  const Pipe s;
  for (int k = 0; k <= 5; ++k) NODE_ADD(1000.0f * float(k), 0, 0);
  for (int k = 1; k <= 5; ++k) BAR_ADD(1, k, k + 1);
  for (int d = 1; d <= 3; ++d) SUPPORT_ADD(1, d);
  load(1, 6, 2, 1000);
  load(2, 6, 1, 1000);
  return {{refused}, {clean, load_row(6, 1), 1000.0 * 5000 / (s.E * s.A)}};
}

}  // namespace

const std::vector<HeldFrame>& held_frames() {
  static const std::vector<HeldFrame> frames = {
      {"cantilever", cantilever}, {"two-storey portal", portal},     {"slender tower", tower},
      {"base free about Z", base_turns}, {"portal without supports", free_portal}, {"chain pinned at one end", chain},
  };
  return frames;
}
