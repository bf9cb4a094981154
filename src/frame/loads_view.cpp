/*
 * Holds the shared hidden-section range and sets it back to 0..0.
 */
#include "frame/loads_view.h"

namespace frame {

LoadsView g_loads_view;

void loads_view_reset() { g_loads_view = LoadsView{}; }

}  // namespace frame
