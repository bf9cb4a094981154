#pragma once
// What the point and line constructions share: the prompts for positions,
// objects and numbers, the refusal of degenerate input and the grouping of
// a construction's records for undo. The records themselves are made by the
// makers of the drawing database (drawing/make.h), told to report on the
// message lines.
#include "app/layer.h"
#include "base/text.h"
#include "geometry/calculus.h"

namespace app {

using geometry::PointList;
using geometry::Pt;

// A position (prompt in message line 0): false when refused. With `band` the
// rubber band runs from that point to the cursor.
bool ask_position(const Cp866& prompt, Pt& p, const Pt* band = nullptr);
// The same where Enter or "]" answers too: 0 a position, -1 Enter or "]",
// -2 refused.
int ask_position_or_end(const Cp866& prompt, Pt& p, const Pt* band = nullptr);
// An object of kind 1..10 (mode -1: any kind) under the cursor: its address
// and the pick position. false when refused; status tells how (-1 Enter or
// "]", -2 Esc, "[" or another key).
bool ask_object(const Cp866& prompt, int mode, long& addr, Pt& p, int* status = nullptr);
// A number (kept when the entry is empty): false when refused.
bool ask_number(const Cp866& prompt, float& v);
bool ask_int(const Cp866& prompt, int& v);
// A message in line 0 and a key.
void refuse(const Cp866& message);

// The message of refused coincident points (the makers' refusals are in
// drawing/make.h).
Cp866 msg_coincide();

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
