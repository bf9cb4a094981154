#pragma once
// The generated drawing of the drawing benchmarks: 100 000 objects (points,
// lines, arcs and multipoint lines in turn) on a grid of 400 x 250 cells of
// 10 units, made without being drawn.
#include <initializer_list>

#include "drawing/objects.h"
#include "drawing/store.h"

constexpr int generated_objects = 100000;

inline void generated_put(int kind, std::initializer_list<float> g) {
  drawing::begin_object(int(g.size()), 0, 0);
  long w = drawing::g_objects.head.geom;
  for (float v : g) drawing::MAS_PUT(w++, v);
  drawing::finish_object(kind);
}

inline void build_generated_drawing() {
  using drawing::Kind;
  drawing::drawing_clear();
  drawing::g_objects.drawing_on = false;
  for (int i = 0; i < generated_objects; ++i) {
    const float x = float(i % 400) * 10, y = float(i / 400) * 10;
    switch (i % 4) {
      case 0: generated_put(Kind::point, {x, y, 0}); break;
      case 1: generated_put(Kind::line, {x, y, 0, x + 8, y + 8, 0}); break;
      case 2: generated_put(Kind::arc, {x + 5, y + 5, 0, 1, 0, 0, 0, 1, 0, 4, 0, 6.2831853f, 9}); break;
      default: generated_put(Kind::mlin, {3, x, y, 0, x + 4, y + 8, 0, x + 8, y, 0}); break;
    }
  }
  drawing::g_objects.drawing_on = true;
}
