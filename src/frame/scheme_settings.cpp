#include "frame/scheme_settings.h"

SchemeSettings SCHEME_SETTINGS;

void SCHEME_SETTINGS_RESET() { SCHEME_SETTINGS = SchemeSettings{}; }
