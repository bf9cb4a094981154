#pragma once
// Result-display settings that are stored with the scheme in the frame data
// file: the allowable longitudinal stress and five drawing scales.
#include "frame/layer.h"

namespace frame {
struct SchemeSettings {
  float allow_stress = 300;    // allowable longitudinal stress
  float m_factor = 1.0f;       // extra factor of the M diagram
  float force_scale = 0.1f;    // load arrows, reactions, N and Q diagrams
  float moment_scale = 0.001f; // moment symbols, M and Mk diagrams
  float disp_scale = 1.0f;     // displaced shape
  float support_size = 50;     // size of support symbols
};

extern SchemeSettings g_scheme_settings;

void scheme_settings_reset();

}  // namespace frame
