#include "app/frame_ui/scheme_entry.h"

#include "base/key_codes.h"
#include "app/shell/commands.h"
#include "frame/model.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"
#include "base/text.h"

namespace app {

namespace {
struct PickState {
  float cursor[3] = {0, 0, 0};
};
PickState pick;

// Number of an object of a table with `count` entries, typed; 0 when refused
// or out of range.
int typed_number(const char* prompt, int count) {
  int n = 0, status = 0;
  INT_INPUT(T(prompt), n, status);
  return (status > 0 && n >= 1 && n <= count) ? n : 0;
}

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
}  // namespace

void scheme_pick_reset() { pick = PickState{}; }

void scheme_point_pick(int& index, float& x, float& y, float& z, int& key) {
  index = -1;
  // Raw keys: Ctrl-D must reach the caller (it takes back the node added
  // last) instead of running the global delete-last command.
  key = KEY_READ();
  while (key == Key::extended) {  // an extended key (arrows, pages) has no meaning here
    KEY_READ();
    key = KEY_READ();
  }
  x = pick.cursor[0];
  y = pick.cursor[1];
  z = pick.cursor[2];
  switch (key) {
    case ' ':
      index = 0;
      return;
    case 'G': case 'g': case 'K': case 'k': {
      const char* prompts[3] = {"X = ", "Y = ", "Z = "};
      for (int i = 0; i < 3; ++i) {
        int status = 0;
        NUM_INPUT(T(prompts[i]), pick.cursor[i], status);
      }
      x = pick.cursor[0];
      y = pick.cursor[1];
      z = pick.cursor[2];
      index = 0;
      return;
    }
    case 'Q': case 'q': {
      int n = typed_number(" Номер узла : ", g_model.node_count);
      if (n == 0) return;
      const Node& nd = g_model.node[n];
      x = pick.cursor[0] = nd.x;
      y = pick.cursor[1] = nd.y;
      z = pick.cursor[2] = nd.z;
      index = n;
      return;
    }
    case 'H': case 'h': {
      int n = typed_number(" Номер элемента : ", g_model.elem_count);
      if (n) index = n;
      return;
    }
    case 'J': case 'j': {
      int n = typed_number(" Номер опоры : ", g_model.support_count);
      if (n) index = n;
      return;
    }
    default:
      return;  // refused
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
