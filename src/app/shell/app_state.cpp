/*
 * A reset replaces the whole shared APP, then sets both default extensions.
 */
#include "app/shell/app_state.h"

AppState APP;

void APP_RESET() {
  APP = AppState{};
  APP.drawing_ext = std::string(".") + "SGA";
  APP.scheme_ext = ".RMT";
}
