#pragma once
// Transformed copies of the selected objects. The transformation state is
// set by the Copy dialogue (app/drawing_ui) before each copy; every kind's
// transform procedure maps its points, directions and lengths through
// TRANSFORM_POINT, TRANSFORM_VECTOR and TRANSFORM_LENGTH.
//
// COPY_OBJECTS copies every selected object (selection mark 1) together
// with the objects it was built from (its parameters, which get mark 2,
// whatever the object's command code), so that a copy's parameters name the
// copies of its parameter objects.
//
//   g_transform.shift = {10, 0, 0};
//   const CopyResult r = COPY_OBJECTS(TransformType::move_scale, rep, stop);
#include "drawing/layer.h"
#include <functional>

#include "base/report.h"
#include "drawing/objects.h"

namespace drawing {

struct TransformType {
  static constexpr int move_scale = 1;
  static constexpr int rotate = 2;
  static constexpr int mirror = 3;
};

// Single reals, as the dialogue keeps them; the formulas compute in double.
struct TransformState {
  // Move and scale: P' = C + s_across ((P - C) - t u) + s_along t u + D,
  // t = u . (P - C).
  float D[3] = {0, 0, 0};      // accumulated shift of the current copy
  float shift[3] = {0, 0, 0};  // the dialogue's shift, added to D by each copy
  float C[3] = {0, 0, 0};      // centre of scaling
  float u[3] = {1, 0, 0};      // unit scaling axis
  float s_across = 1, s_along = 1;
  // Rotate about the axis from A to B by theta (counter-clockwise looking
  // from A towards B).
  float A[3] = {0, 0, 0}, B[3] = {0, 0, -1};
  float theta = 0;       // accumulated angle (radians)
  float step_angle = 0;  // the dialogue's angle, added to theta by each copy
  // Mirror about the plane N . X = d (N of unit length).
  float N[3] = {0, 0, 1};
  float d = 0;
};

extern TransformState g_transform;

void transform_reset();

// TRANSFORM_POINT: the current transformation of the given type applied to
// a point.
void TRANSFORM_POINT(int type, float& x, float& y, float& z);
// TRANSFORM_VECTOR: its linear part applied to a direction.
void TRANSFORM_VECTOR(int type, float& x, float& y, float& z);
// TRANSFORM_LENGTH: a length (radius): scaled by the scale along the X axis
// of the move and scale (by its size: a negative factor leaves a length
// positive), unchanged by the rotation and the mirror.
void TRANSFORM_LENGTH(int type, float& length);

enum class CopyEnd {
  Done,     // every marked object was copied
  Stopped,  // Esc: the copies made so far stay
  Failed,   // the word store refused a copy: this copy's records are dropped
};

struct CopyResult {
  CopyEnd end = CopyEnd::Done;
  long copies = 0;  // records made by this copy
};

// COPY_OBJECTS: one copy of every marked object (mark not 0) with the
// current transformation, after type 1 added the shift to D and type 2 the
// step angle to theta. "COPY" is shown in message lines 0 and 1 as the
// passes begin. stop is asked after each record of every pass; true stops
// the copy. Marks stay on the sources (source_marks_clear takes them off).
CopyResult COPY_OBJECTS(int type, Reporter& rep, const std::function<bool()>& stop);

// The end of a copy for every source object (mark not 0): status 2 or 3
// erase it and give it that status, any other value redraws it with status
// 1, except that a hidden object a selected one was built from (mark 2)
// keeps its status; its mark becomes 0. The number of sources.
int copy_sources_finish(int status);

// While COPY_OBJECTS runs: the number the copy of object `number` gets
// (0: it is not copied). The transform procedures give it to the copy and
// put it in place of each parameter number that is being copied.
long copy_number_of(long number);

}  // namespace drawing
