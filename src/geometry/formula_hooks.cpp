/*
 * Holds the shared hook table and the fallbacks its hooks run until the program installs its own
 * procedures.
 */
#include "geometry/formula_hooks.h"

#include <cmath>

#include "base/key_codes.h"

namespace geometry {

// Initialised at compile time, so even static constructors elsewhere find it ready.
constinit FormulaHooks g_formula_hooks;

bool formula_default_read_line(Cp866&) { return false; }
bool formula_default_read_number(float&) { return false; }
int formula_default_key_read() { return Key::esc; }
bool formula_default_key_waiting() { return false; }
bool formula_default_interrupted() { return false; }

// A k outside 1..3 gives the zero vector.
void formula_default_working_axis(int k, float v[3]) {
  v[0] = k == 1 ? 1.0f : 0.0f;
  v[1] = k == 2 ? 1.0f : 0.0f;
  v[2] = k == 3 ? 1.0f : 0.0f;
}

void formula_default_transform(float[3]) {}

void formula_default_view_to_pixel(float x, float y, int& col, int& row) {
  col = static_cast<int>(std::lrint(x));
  // Rows count downwards, so y = 2.6 gives row -3.
  row = -static_cast<int>(std::lrint(y));
}

void formula_hooks_reset() { g_formula_hooks = FormulaHooks{}; }

}  // namespace geometry
