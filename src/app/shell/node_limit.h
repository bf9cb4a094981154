#pragma once
// The node limit of the analysis follows from the memory part of the matrix
// store: the whole n x n matrix of an accepted frame must fit in it.
#include "app/layer.h"

namespace app {

constexpr int matrix_budget = 10000;  // equations reserved for at start-up

// Largest node count for a store holding linear indices 0..top in memory:
// trunc(sqrt(top)) div 6, at most the node capacity.
int node_limit_of(long long top);

}  // namespace app
