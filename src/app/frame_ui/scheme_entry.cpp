#include "app/frame_ui/scheme_entry.h"

#include "base/key_codes.h"
#include "app/common/commands.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"
#include "ui/cursor.h"
#include "ui/hooks.h"
#include "app/frame_ui/scheme_picture.h"
#include "base/text.h"

namespace app {

namespace {
bool node_key(int key) {
  return key == ' ' || key == 'Q' || key == 'q' || key == 'G' || key == 'g' || key == 'K' || key == 'k';
}

// Pick for a node of a bar: the node number, a new node, or 0 (refused or
// the table is full).
int pick_bar_node() {
  int index = -1, key = 0;
  float x = 0, y = 0, z = 0;
  g_menu_commands.POINT_PICK(index, x, y, z, key);
  if (index < 0 || !node_key(key)) return 0;
  if (index == 0) return NODE_ADD(x, y, z, ui_reporter()) ? g_model.node_count : 0;
  return (key == 'Q' || key == 'q') ? index : 0;
}

void set_cursor(float x, float y, float z) { g_cursor.point = g_cursor.last = {x, y, z}; }

// The nearest object of a kind, flashed; 0 when there is none.
int nearest(SchemeObject kind, Pt p) {
  const int n = scheme_nearest(kind, p);
  if (n > 0) scheme_flash(kind, n);
  return n;
}
}  // namespace

void scheme_point_pick(int& index, float& x, float& y, float& z, int& key) {
  index = -1;
  Pt p = g_cursor.point;
  // Ctrl-D is an answer here: the node entry takes back its last node.
  const bool keep = g_cursor.ctrl_d_ends;
  g_cursor.ctrl_d_ends = true;
  g_ui_hooks.cursor_dialog(p, key);
  g_cursor.ctrl_d_ends = keep;
  x = p.x, y = p.y, z = p.z;
  switch (key) {
    case ' ':
      index = 0;
      set_cursor(x, y, z);
      return;
    case 'G': case 'g': case 'K': case 'k': {
      const char* prompts[3] = {"X = ", "Y = ", "Z = "};
      for (int i = 0; i < 3; ++i) {
        int status = 0;
        num_input_within(T(prompts[i]), p[i], status, rmt_coord_max);
      }
      x = p.x, y = p.y, z = p.z;
      set_cursor(x, y, z);
      index = 0;
      return;
    }
    case 'Q': case 'q': {
      const int n = nearest(SchemeObject::Node, p);
      if (n == 0) return;
      const Node& nd = g_model.node[n];
      x = nd.x, y = nd.y, z = nd.z;
      set_cursor(x, y, z);
      index = n;
      return;
    }
    case 'H': case 'h': {
      const int n = nearest(SchemeObject::Element, p);
      if (n) index = n;
      return;
    }
    case 'J': case 'j': {
      const int n = nearest(SchemeObject::Support, p);
      if (n) index = n;
      return;
    }
    default:
      return;  // refused: every key below Space and every other key
  }
}

void scheme_bars_create(int section) {
  for (;;) {
    MSG_PRINT(0, T("Стержень. Узел 1 ( Q - существующий, Пробел - создать новый) :"));
    int a = pick_bar_node();
    if (a == 0) return;
    MSG_PRINT(0, T("Стержень. Узел 2 ( Q - существующий, Пробел - создать новый) :"));
    for (;;) {
      int b = pick_bar_node();
      if (b == 0) break;  // a new chain
      if (b != a && !BAR_ADD(section, a, b, ui_reporter())) return;  // the table is full (reported)
      a = b;
      MSG_PRINT(0, T("Продолжение цепочки стержней. Следующий узел :"));
      MSG_PRINT(1, T("( Q - существующий, Пробел - создать новый)"));
    }
  }
}

}  // namespace app
