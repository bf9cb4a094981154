#include "frame/loads_view.h"

LoadsView LOADS_VIEW;

void LOADS_VIEW_RESET() { LOADS_VIEW = LoadsView{}; }
