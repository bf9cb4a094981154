#pragma once
// The prism contour store: pairs of single-precision values (x, y) numbered
// from 1, pairs 1..400 in memory, the others in the scratch file "PRZ.TMP"
// of the current directory (created on first use, removed at release when
// this process created it). The solid display keeps a bar's section outline
// here while it draws the prism.
#include "app/layer.h"

namespace app {

constexpr int prism_mem_pairs = 400;

// PRZ_PUT: stores pair i (i >= 1); beyond the memory it opens the file on
// first use, saying so on message line 0. False when the pair could not be
// stored (the cause is on the message line).
bool PRZ_PUT(int i, float x, float y);
// PRZ_GET: pair i; beyond the memory while the file is not open (or after a
// read error) it says so and leaves x and y unchanged.
bool PRZ_GET(int i, float& x, float& y);
// Frees the memory and closes and removes the file (at exit and reset).
void prism_store_release();
bool prism_store_file_open();

}  // namespace app
