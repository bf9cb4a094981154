// rama: static analysis of spatial frames by the finite element method.
#include "app/reset.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  RESET_ALL();
  return APP_MAIN(argc > 1 ? argv[1] : nullptr);
}
