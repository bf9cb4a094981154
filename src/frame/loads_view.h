#pragma once
// The range of section sizes whose bars the picture hides (0..0 hides
// nothing). The mass properties report the mass of the bars still shown; the
// results display edits the range.
#include "frame/layer.h"

namespace frame {
struct LoadsView {
  int hidden_from = 0;
  int hidden_to = 0;
};

extern LoadsView g_loads_view;

void loads_view_reset();

// True when bars of section size s are drawn (s outside the hidden range).
inline bool section_visible(int s) {
  return s < g_loads_view.hidden_from || s > g_loads_view.hidden_to;
}

}  // namespace frame
