#pragma once
// Result-display settings that are stored with the scheme in the frame data
// file: the allowable longitudinal stress, five drawing scales and the view
// the scheme opens in.
#include "frame/layer.h"

namespace frame {
struct SchemeSettings {
  float allow_stress = 300;    // allowable longitudinal stress
  float m_factor = 1.0f;       // extra factor of the M diagram
  float force_scale = 0.1f;    // load arrows, reactions, N and Q diagrams
  float moment_scale = 0.001f; // moment symbols, M and Mk diagrams
  float disp_scale = 1.0f;     // displaced shape
  float support_size = 50;     // size of support symbols
  // The view the scheme opens in: rows screen X (right), screen Y (up) and
  // towards the viewer, in world coordinates (orthonormal). Stored after the
  // settings line when has_view is set; without one a scheme opens in the
  // plan view.
  int has_view = 0;
  float view[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// True when m is a rotation (orthonormal rows, right-handed) to within the
// digits of a file.
bool view_matrix_usable(const float m[3][3]);

extern SchemeSettings g_scheme_settings;

void scheme_settings_reset();

}  // namespace frame
