#include "app/common/app_state.h"

namespace app {

AppState g_app;

void app_reset() {
  g_app = AppState{};
  g_app.drawing_ext = std::string(".") + "SGA";
  g_app.scheme_ext = ".RMT";
}

}  // namespace app
