/*
 * Turns the raw statuses of the entry routines into plain answers for the constructions. Positions
 * and objects both come from the position_pick hook, started at the cursor point, and numbers from
 * NUM_INPUT and INT_INPUT. Each works on a local copy, so a refused prompt leaves the caller's
 * point or number as it was.
 */
#include "app/drawing_ui/construct_ops.h"

#include <cmath>

#include "display/view.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"

namespace app {

bool ask_position(const Cp866& prompt, Pt& p, const Pt* band) { return ask_position_or_end(prompt, p, band) == 0; }

int ask_position_or_end(const Cp866& prompt, Pt& p, const Pt* band) {
  MSG_PRINT(0, prompt);
  CursorState& c = g_cursor;
  if (band) {
    c.band = true;
    c.band_origin = *band;
  }
  Pt q = c.point;
  int status = -2;
  g_ui_hooks.position_pick(0, q, status);
  c.band = false;
  // Every negative status but -1 becomes -2, so callers have just two refusals to tell apart.
  if (status < 0) return status == -1 ? -1 : -2;
  p = q;
  if (!finite(p)) {  // typed coordinates beyond the range of the numbers
    refuse(msg_bad_geometry());
    return -2;
  }
  return 0;
}

bool ask_object(const Cp866& prompt, int mode, long& addr, Pt& p, int* status_out) {
  for (;;) {
    MSG_PRINT(0, prompt);
    Pt q = g_cursor.point;
    int status = -2;
    // Cleared before each pick, so an address left from an earlier one cannot pass as this answer.
    g_select.picked = PickHit{};
    g_ui_hooks.position_pick(mode, q, status);
    if (status_out) *status_out = status;
    if (status < 0) return false;
    // Written even when the pick is then rejected, so addr means something only after true.
    addr = g_select.picked.addr;
    if (addr <= 0) continue;  // a position where an object was wanted: ask again
    if (mode >= 1 && kind_of(addr) != mode) continue;
    p = q;
    return true;
  }
}

bool ask_number(const Cp866& prompt, float& v) {
  int status = 0;
  float x = v;
  NUM_INPUT(prompt, x, status);
  if (status < 0) return false;
  // Status 0 also returns true, with v unchanged.
  if (status == 1) {
    if (!std::isfinite(x)) {
      refuse(msg_bad_geometry());
      return false;
    }
    v = x;
  }
  return true;
}

bool ask_int(const Cp866& prompt, int& v) {
  int status = 0;
  int x = v;
  INT_INPUT(prompt, x, status);
  if (status < 0) return false;
  if (status == 1) v = x;
  return true;
}

void refuse(const Cp866& message) {
  MSG_PRINT(0, message);
  KEY_READ();
}

Cp866 msg_coincide() { return T(" ***  Точки совпадают. ;Points coincide"); }

ConstructionGroup::ConstructionGroup() { construction_begin(); }
// Closes the group on early returns too.
ConstructionGroup::~ConstructionGroup() { construction_end(); }

Pt to_working(Pt p) {
  Pt w;
  view_world_to_working(p.x, p.y, p.z, w.x, w.y, w.z);
  return w;
}

Pt to_world(Pt w) {
  Pt p;
  view_working_to_world(w.x, w.y, w.z, p.x, p.y, p.z);
  return p;
}

}  // namespace app
