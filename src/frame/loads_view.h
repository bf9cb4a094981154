#pragma once
// The range of section sizes whose bars the picture hides (0..0 hides
// nothing). The mass properties report the mass of the bars still shown; the
// results display edits the range.
struct LoadsView {
  int hidden_from = 0;
  int hidden_to = 0;
};

extern LoadsView LOADS_VIEW;

void LOADS_VIEW_RESET();

// True when bars of section size s are drawn (s outside the hidden range).
inline bool SECTION_VISIBLE(int s) {
  return s < LOADS_VIEW.hidden_from || s > LOADS_VIEW.hidden_to;
}
