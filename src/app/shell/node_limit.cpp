#include "app/shell/node_limit.h"

#include <cmath>

#include "frame/model.h"

namespace app {

int node_limit_of(long long top) {
  if (top <= 0) return 0;
  long long r = static_cast<long long>(std::sqrt(static_cast<double>(top)));
  // Correct the floating-point root so that r*r <= top < (r+1)*(r+1).
  while (r * r > top) --r;
  while ((r + 1) * (r + 1) <= top) ++r;
  long long n = r / dof;
  return static_cast<int>(n > node_cap ? node_cap : n);
}

}  // namespace app
