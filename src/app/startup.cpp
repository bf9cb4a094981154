// Placeholder program body until the start-up sequence and main menu land:
// reads keys until Esc.
#include "app/startup.h"

#include "ui/menu.h"

int APP_MAIN(const char*) {
  for (;;) {
    int k = KEY_READ();
    if (k == 27 || k == '~') return 0;
  }
}
