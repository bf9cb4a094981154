#include "analysis/pipe_sizing.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "frame/bar_geometry.h"
#include "frame/material.h"
#include "frame/model.h"
#include "frame/scheme_settings.h"
#include "frame/section.h"

namespace analysis {

PipeSizing g_pipe_sizing;

void pipe_sizing_reset() { g_pipe_sizing = PipeSizing{}; }

bool bar_is_pipe(int b) {
  if (b < 1 || b > g_model.elem_count || g_model.elem[b].nn != 2) return false;
  return SECTION_GET(g_model.section[b]).type == SectionType::pipe;
}

PipeDiameter pipe_required_diameter(int b, float t, const ResultTables& r) {
  PipeDiameter d;
  if (b < 1 || b > g_model.elem_count) return d;
  const SectionSize s = SECTION_GET(g_model.section[b]);
  const float E = MATERIAL_GET(s.material).e;
  const float sigma = g_scheme_settings.allow_stress;
  const int cases = r.valid ? std::min(r.case_count, case_cap) : 0;
  for (int c = 1; c <= cases; ++c) {
    d.Pc = std::min(d.Pc, r.N[b][c]);
    d.Pp = std::max(d.Pp, r.N[b][c]);
  }
  BarGeom g;
  bar_geometry(b, g);
  d.L = g.L;
  d.Pc = std::fabs(d.Pc);
  if (d.Pc == 0) d.Pc = 1;  // a bar in pure tension is sized for a unit compression
  const float pi = 3.14159265f;
  d.D_stab = t + std::pow(8.0f * d.Pc * d.L * d.L / E / t / pi / pi / pi, 0.333333f);
  d.D_str = t + std::max(d.Pp, d.Pc) / pi / sigma / t;
  d.D_req = d.D_str > d.D_stab ? d.D_str : d.D_stab;
  return d;
}

PipeClasses pipe_classes(float t, float step) {
  PipeClasses c;
  c.step = step;
  for (int b = 1; b <= g_model.elem_count; ++b) {
    if (!bar_is_pipe(b)) continue;
    const PipeDiameter d = pipe_required_diameter(b, t);
    c.total += d.L;
    const float j = d.D_req / step;
    // A diameter of 200 steps or more (or none at all: a zero modulus, a
    // zero thickness) has no class of the 200; it is summed in the last line.
    if (std::isfinite(j) && j >= 0 && j < pipe_class_count)
      c.length[static_cast<int>(j) + 1] += d.L;
    else
      c.over += d.L;
  }
  return c;
}

std::vector<Cp866> pipe_class_lines(const PipeClasses& c) {
  std::vector<Cp866> out;
  // Whole millimetres tell the classes apart while the step is 1 or more; a
  // finer step needs as many decimals as tell its neighbours apart.
  int dec = 0;
  while (dec < 3 && c.step * std::pow(10.0f, static_cast<float>(dec)) < 0.999f) ++dec;
  for (int k = 1; k <= pipe_class_count; ++k)
    if (c.length[k] > 1.0f)
      out.push_back(T(" D=") + NUM_TO_STR(k * c.step, 3, dec) + T("  L=") + NUM_TO_STR(c.length[k], 6, 0));
  if (c.over > 0)
    out.push_back(T(" D>") + NUM_TO_STR(pipe_class_count * c.step, 3, dec) + T("  L=") + NUM_TO_STR(c.over, 6, 0));
  out.push_back(T(" L=") + NUM_TO_STR(c.total, 6, 0));
  return out;
}

int pipe_reassign(float t) {
  int changed = 0;
  const int sizes = std::min(g_sections.count, section_cap);
  for (int b = 1; b <= g_model.elem_count; ++b) {
    if (!bar_is_pipe(b)) continue;
    if (!(std::fabs(SECTION_GET(g_model.section[b]).p[1] - t) < 0.1f)) continue;
    const float need = pipe_required_diameter(b, t).D_req;
    float best = 1000;
    int chosen = 0;
    for (int k = 1; k <= sizes; ++k) {
      const SectionSize s = SECTION_GET(k);
      if (s.type != SectionType::pipe || !(std::fabs(s.p[1] - t) < 0.1f)) continue;
      if (need < s.p[0] && s.p[0] < best) {
        best = s.p[0];
        chosen = k;
      }
    }
    if (chosen > 0 && chosen != g_model.section[b]) {
      g_model.section[b] = static_cast<uint8_t>(chosen);
      ++changed;
    }
  }
  return changed;
}

std::vector<Cp866> section_table_lines() {
  float length[section_cap + 1] = {};
  for (int b = 1; b <= g_model.elem_count; ++b) {
    const int s = g_model.section[b];
    if (s < 1 || s > section_cap || g_model.elem[b].nn != 2) continue;
    BarGeom g;
    bar_geometry(b, g);
    length[s] += g.L;
  }
  std::vector<Cp866> out;
  float mass = 0;
  for (int s = 1; s <= section_cap; ++s) {
    const SectionSize z = SECTION_GET(s);
    const Material m = MATERIAL_GET(z.material);
    const float A = SECTION_PROPS(s).F;
    const float Ls = length[s];
    const float ms = m.density * A * Ls / 1000 / 1000;
    mass += ms;
    // The length, volume and mass fields hold a 100 km total, so that their
    // columns stay aligned and no number reaches the next label.
    out.push_back(T(" Тип ") + NUM_TO_STR(s, 3, 0) + T(" ") + Cp866::from_bytes(m.name) + T("  D=") +
                  NUM_TO_STR(z.p[0], 6, 2) + T("  T=") + NUM_TO_STR(z.p[1], 6, 2) + T("  F=") +
                  NUM_TO_STR(A, 6, 0) + T("  Ro=") + NUM_TO_STR(m.density, 6, 2) + T("  L=") +
                  NUM_TO_STR(Ls, 9, 0) + T("  V=") + NUM_TO_STR(A * Ls / 1000, 10, 1) + T("  m=") +
                  NUM_TO_STR(ms, 9, 1));
  }
  out.push_back(T(" Масса ") + NUM_TO_STR(mass, 3, 1));
  return out;
}

}  // namespace analysis
