#pragma once
// What the point and line constructions share: the prompts for positions,
// objects and numbers, the outline of a picked object as a point list, and
// the making and rewriting of records.
#include "app/layer.h"
#include <vector>

#include "base/text.h"
#include "geometry/calculus.h"

namespace app {

using geometry::PointList;
using geometry::Pt;

// A position (prompt in message line 0): false when refused. With `band` the
// rubber band runs from that point to the cursor.
bool ask_position(const Cp866& prompt, Pt& p, const Pt* band = nullptr);
// An object of kind 1..10 (mode -1: any kind) under the cursor: its address
// and the pick position. false when refused; status tells how (-1 Enter or
// "]", -2 Esc, "[" or another key).
bool ask_object(const Cp866& prompt, int mode, long& addr, Pt& p, int* status = nullptr);
// A number (kept when the entry is empty): false when refused.
bool ask_number(const Cp866& prompt, float& v);
bool ask_int(const Cp866& prompt, int& v);
// A message in line 0 and a key.
void refuse(const Cp866& message);

// The messages of refused degenerate input.
Cp866 msg_zero_length();
Cp866 msg_coincide();
// A value out of the range of the numbers (refused before it reaches a record).
Cp866 msg_bad_geometry();
bool finite(Pt p);

// Kind, object number and the outline (its first polyline) of a record.
int kind_of(long addr);
long number_of(long addr);
PointList outline_of(long addr);
// ARC and SPL outlines are smooth: intersections and tangents are refined.
bool smooth(long addr);
// The geometry words of a record.
std::vector<float> geometry_of(long addr);

// New records with the command code and the numbers of the objects used;
// refused (0, with a message) when a value is not a finite number or the
// ends of a line coincide.
long make_point(Pt p, int command, const std::vector<long>& from = {});
long make_line(Pt a, Pt b, int command, const std::vector<long>& from = {});
// A LINE rewritten in place: erased, new geometry, drawn again; refused
// (false, with a message, the line unchanged) when a value is not a finite
// number.
bool rewrite_line(long addr, Pt a, Pt b);

// The objects made while one is alive form one construction for undo.
struct ConstructionGroup {
  ConstructionGroup();
  ~ConstructionGroup();
  ConstructionGroup(const ConstructionGroup&) = delete;
  ConstructionGroup& operator=(const ConstructionGroup&) = delete;
};

// Working coordinates of a world point and back.
Pt to_working(Pt p);
Pt to_world(Pt w);
// A construction repeated until it answers false (a prompt refused).
template <class F>
void repeat(F f) {
  while (f()) {
  }
}

}  // namespace app
