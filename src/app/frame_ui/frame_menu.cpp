#include "app/frame_ui/frame_menu.h"

#include "app/common/app_state.h"
#include "app/common/commands.h"
#include "ui/menu_keys.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/section.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/menu.h"
#include "ui/reporter.h"
#include "base/text.h"

namespace app {

namespace {
// The frame menu remembers the section size and the support direction used
// last while it is open.
struct FrameMenuState {
  int section = 0;
  int direction = 1;
};

void show_menu(int& key) {
  MENU_ITEM(0, T("Расчет пространственной рамы"));
  MENU_ITEM_VAL(1, T("Узлы"), static_cast<float>(g_model.node_count), 4, 0);
  MENU_ITEM_VAL(2, T("Элементы"), static_cast<float>(g_model.elem_count), 4, 0);
  MENU_ITEM(3, T("Удалить"));
  MENU_ITEM(4, T("Файл"));
  MENU_ITEM(5, g_app.show_geometry == 1 ? T("Убрать геометрию") : T("Показать геометрию"));
  MENU_ITEM(6, T("Данные/Результаты"));
  MENU_ITEM_VAL(7, T("Опоры"), static_cast<float>(g_model.support_count), 4, 0);
  MENU_ITEM_VAL(8, T("Нагрузки"), static_cast<float>(g_loads.case_count), 3, 0);
  MENU_ITEM(9, T("Расчет"));
  MENU_SHOW(9, key);
}

// A pick whose answer is a node position accepts only Space, Q, G and K.
bool node_pick_key(int key) {
  return key == ' ' || key == 'Q' || key == 'q' || key == 'G' || key == 'g' || key == 'K' ||
         key == 'k';
}

// Node entry: nodes at picked positions until a pick is refused; Ctrl-D
// at the end takes back the node added last.
void node_entry() {
  int n0 = g_model.node_count;
  int key = 0;
  for (;;) {
    MSG_PRINT(0, T("Укажите узел  (G,K - координаты)"));
    int index = -1;
    float x = 0, y = 0, z = 0;
    g_menu_commands.POINT_PICK(index, x, y, z, key);
    if (index < 0 || !node_pick_key(key)) break;
    n0 = g_model.node_count;
    if (!NODE_ADD(x, y, z, ui_reporter())) break;
  }
  if (key == Key::ctrl_d && n0 >= 0 && n0 <= g_model.node_count) g_model.node_count = n0;
}

void bar_entry(FrameMenuState& st) {
  int key = 0;
  int n = st.section;
  g_menu_commands.SECTION_SELECT(n, key);
  st.section = n;
  if (n >= 1 && n <= section_cap) g_menu_commands.BARS_CREATE(n);
}

void support_entry(FrameMenuState& st) {
  int d = (st.direction >= 1 && st.direction <= 6) ? st.direction : 1;
  for (;;) {
    MSG_PRINT(0, T("Опора. Узел - Q :"));
    int index = -1, key = 0;
    float x = 0, y = 0, z = 0;
    g_menu_commands.POINT_PICK(index, x, y, z, key);
    if (index < 1 || !(key == 'Q' || key == 'q') || index > g_model.node_count) break;
    int status = 0;
    INT_INPUT(T("Опора. 1-по X, 2-по Y, 3-по Z, 4,5,6-по углу поворота :"), d, status);
    if (status < 0 || d < 1 || d > 6) break;
    st.direction = d;
    if (!SUPPORT_ADD(index, d, ui_reporter())) break;  // the table is full (reported)
  }
}

// Carries out the command of `key`; false when the menu does not know it.
bool dispatch(int& key, FrameMenuState& st) {
  switch (key) {
    case '1': case 'Q': case 'q':
      node_entry();
      key = ']';
      return true;
    case '2': case 'H': case 'h':
      bar_entry(st);
      key = ']';
      return true;
    case '3':
      g_menu_commands.SCHEME_DELETE(key);
      return true;
    case '4': case Key::ctrl_z:
      FRAME_FILE_MENU(key);
      return true;
    case '5':
      g_app.show_geometry = 1 - g_app.show_geometry;
      g_display_hooks.REDRAW();
      key = ']';
      return true;
    case '6': case 'O': case 'o':
      g_menu_commands.results_menu(key);
      return true;
    case '7':
      support_entry(st);
      key = ']';
      return true;
    case '8':
      g_menu_commands.loads_menu(key);
      return true;
    case '9':
      g_menu_commands.calc_menu(key);
      return true;
    default:
      return false;
  }
}

bool frame_direct(int key) {
  return key == Key::ctrl_z || key == 'H' || key == 'O' || key == 'Q' || key == 'h' || key == 'o' ||
         key == 'q';
}
}  // namespace

void FRAME_MENU(int& key) {
  FrameMenuState st;
  bool at_once = frame_direct(key);
  for (;;) {
    if (!at_once) {
      show_menu(key);
      if (key_is_step(key)) return;
    }
    at_once = false;
    if (!dispatch(key, st)) return;  // not ours: the main menu dispatches it
    if (key_is_step(key) || key == Key::ctrl_z) continue;
    return;  // "~" and every other key leave
  }
}

}  // namespace app
