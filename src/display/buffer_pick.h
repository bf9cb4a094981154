#pragma once
// Picking measures: how near the contents of the picture buffer pass to a
// point or whether they touch a rectangle, all in view coordinates (x', y').
// The picking commands load one candidate at a time into the buffer (without
// flushing it) and call these.
#include "display/layer.h"

namespace display {

// Squared distance from point (px, py) to the segment (ax, ay)-(bx, by).
float buf_seg_dist2(float px, float py, float ax, float ay, float bx, float by);

// The nearest polyline or text of the buffer to the view point (px, py).
// Starts each candidate at the square of the window width in world units;
// a candidate not above `best` becomes the best and sets the outputs: the
// three identifiers of the candidate, the polyline (0 for a text), and the
// vertex (end of the nearest segment; first vertex of a surface; the text
// number for a text).
void BUF_NEAREST(float px, float py, int id1, int id2, int id3, int& out1, int& out2, int& out3, int& polyline,
                 int& vertex, float& best);

// The nearest vertex of the buffer: a squared distance not above `best`
// replaces it and records the identifier, polyline, vertex and its world
// point.
void BUF_NEAREST_VERTEX(float px, float py, int id, int& out_id, int& polyline, int& vertex, float p[3],
                        float& best);

// The nearer end of polyline k: the first vertex, or the last vertex when it
// is strictly nearer (then end = 2; otherwise end is left as it was).
void BUF_NEAREST_END(float px, float py, int k, float p[3], int& end);

// hit = 1 when any sample of the buffer lies inside the view rectangle
// x1 <= x2, y1 <= y2 (bounds included), else 0.
void BUF_TOUCHES_RECT(float x1, float y1, float x2, float y2, int& hit);

}  // namespace display
