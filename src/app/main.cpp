// rama: static analysis of spatial frames by the finite element method.
#include <cstring>

#include "analysis/batch.h"
#include "app/reset.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--analyse") == 0) {
    RESET_ALL();
    return ANALYSE_MAIN(argc, argv);
  }
  RESET_ALL();
  return APP_MAIN(argc > 1 ? argv[1] : nullptr);
}
