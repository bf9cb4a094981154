#pragma once
// The display settings that the load and mass computations read: the range of
// section sizes whose bars are hidden in the picture (0..0 hides nothing) and
// the force scale of the load arrows, which travels with the frame file.
struct LoadsView {
  int hidden_from = 0;
  int hidden_to = 0;
  float force_scale = 0.1f;
};

extern LoadsView LOADS_VIEW;

void LOADS_VIEW_RESET();

// True when bars of section size s are drawn (s outside the hidden range).
inline bool SECTION_VISIBLE(int s) {
  return s < LOADS_VIEW.hidden_from || s > LOADS_VIEW.hidden_to;
}
