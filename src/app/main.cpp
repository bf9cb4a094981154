// rama: static analysis of spatial frames by the finite element method.
#include <cstdio>

#include "app/reset.h"

int main(int, char**) {
  RESET_ALL();
  std::puts("rama");
  return 0;
}
