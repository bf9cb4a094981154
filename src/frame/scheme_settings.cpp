/*
 * Holds the shared display settings; a reset restores the defaults declared in SchemeSettings.
 */
#include "frame/scheme_settings.h"

namespace frame {

SchemeSettings g_scheme_settings;

void scheme_settings_reset() { g_scheme_settings = SchemeSettings{}; }

}  // namespace frame
