#pragma once
#include <string>
#include <vector>

#include "support/test_dir.h"

// Fixture of the drawing database's tests: a directory of its own, every
// state reset before and after, the store's pages and scratch files released.
class InTempDrawing : public InTempDir {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A small part drawing with an object of every kind, built through the
// drawing database as the program builds its objects: a plate outline with a
// shaded strip, a hole, centre lines, corner points, a spline edge, a
// construction plane and a title. It lies in 100..900 x 100..700 of the XY
// plane, inside the program's start-up view.
//
// Numbers of its objects: see ExampleDrawing.
struct ExampleDrawing {
  long outline = 0, hole = 0, centre_x = 0, centre_y = 0, corner = 0, edge = 0, plane = 0, shade = 0,
       title = 0;
};

// Appends one object of a kind with its geometry words (and parameters), as
// the constructions make them, without drawing it; its object number.
long add_object(int kind, const std::vector<float>& geometry, const std::vector<long>& params = {});

// Objects in the XY plane made and finished as the program makes them (and
// drawn when drawing is on); their record addresses.
long drawn_object(int kind, const std::vector<float>& geometry);
long drawn_point(float x, float y);
long drawn_line(float x1, float y1, float x2, float y2);
long drawn_circle(float x, float y, float r);  // a full circle about (x, y)

// One record of the drawing as the tests look at it: header fields, the
// geometry words, the parameters and its first text line (UTF-8).
struct StoredRecord {
  long addr = 0, number = 0;
  int kind = 0, command = 0, status = 0, sel = 0;
  std::vector<float> geom;
  std::vector<long> params;
  std::string text;
};
// Every record in store order.
std::vector<StoredRecord> stored_records();

// Appends the drawing to the current one (objects are not drawn while made).
ExampleDrawing make_example_drawing();

// The curves drawing: every kind of curve the geometry menu makes and texts
// in Cyrillic and Latin letters, in 100..925 x 60..725 of the XY plane: a
// circle, a three-quarter arc and a fillet; a polyline with its offset, a
// box, an arrow and an axis line; a cubic spline, a Bézier curve, two
// discriminant curves, an open and a closed chain; a title in each
// alphabet, a vertical label and a text round a circle. Its object count.
long make_curves_drawing();
