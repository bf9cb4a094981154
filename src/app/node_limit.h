#pragma once
// The node limit of the analysis follows from the memory part of the matrix
// store: the whole n x n matrix of an accepted frame must fit in it.

constexpr int MATRIX_BUDGET = 10000;  // equations reserved for at start-up
constexpr long long MATRIX_PAGE = 16380;  // entries per page of the store

// Largest node count for a store holding linear indices 0..top in memory:
// trunc(sqrt(top)) div 6, at most the node capacity.
int NODE_LIMIT_OF(long long top);

// Top of a complete reservation for `budget` equations, without taking any
// memory: pages are counted while they hold fewer than budget^2 entries (at
// most 20000 pages). Stands in for the matrix store's allocation
// (APP_HOOKS.MATRIX_RESERVE) until the store is linked in.
long long MATRIX_RESERVE_STANDIN(int budget);
