/*
 * Runs the dialogues that edit the frame scheme in place: nodes are moved, shifted, turned, scaled
 * and copied, bars get another section, objects are deleted and defects repaired. SCHEME_EDIT is
 * the hub; its items work on g_model through a pick loop or a pass over all nodes, then draw the
 * result. Objects are numbered from 1, so an index of 0 or less means that no existing object was
 * picked. The key passed by reference carries control between menus: an item that is finished sets
 * it to ']', which keeps the calling menu open, while other keys are handed up for the caller to
 * judge.
 */
#include "app/frame_ui/scheme_edit_menu.h"

#include <cstring>
#include <vector>

#include "analysis/results.h"
#include "app/frame_ui/scheme_picture.h"
#include "app/common/commands.h"
#include "ui/menu_keys.h"
#include "base/key_codes.h"
#include "base/number.h"
#include "base/text.h"
#include "display/display_hooks.h"
#include "frame/model.h"
#include "frame/scheme_edit.h"
#include "frame/section.h"
#include "frame/rmt.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/reporter.h"

namespace app {

namespace {
constexpr double deg_per_rad = 57.29577951308232;

struct EditState {
  float angle = 0;             // the turn angle entered last, degrees
  float scale[3] = {1, 1, 1};  // scale factors: 1 each when the editing menu is entered
};
// Shared by the dialogues: ask_angle keeps the last accepted angle here for both turning and
// copying, and the scaling menu keeps its factors here between visits until SCHEME_EDIT is entered
// again.
EditState g_edit;

void redraw() { g_display_hooks.REDRAW(); }

// One pick through the frame's pick with a prompt in line 0.
struct Pick {
  // Starts as a refusal, so a pick that leaves index untouched counts as refused.
  int index = -1, key = 0;
  float p[3] = {0, 0, 0};
};
Pick pick(const Cp866& prompt) {
  MSG_PRINT(0, prompt);
  Pick r;
  g_menu_commands.POINT_PICK(r.index, r.p[0], r.p[1], r.p[2], r.key);
  return r;
}

// A node prompt: the node picked with Q, else 0 (a new point, another key,
// a refusal).
int pick_node(const char* prompt) {
  const Pick r = pick(T(prompt));
  return (r.index >= 1 && (r.key == 'Q' || r.key == 'q')) ? r.index : 0;
}

// A position prompt: any accepted pick gives its position.
bool pick_position(const char* prompt, float P[3]) {
  const Pick r = pick(T(prompt));
  if (r.index < 0) return false;
  for (int i = 0; i < 3; ++i) P[i] = r.p[i];
  return true;
}

// Accepts the Cyrillic Н as well, because it sits on the Y key of the Russian keyboard layout.
bool yes(int k) { return k == 'Y' || k == 'y' || k == T("Н").code(0) || k == T("н").code(0); }

void wait_message(const Cp866& text) {
  MSG_PRINT(0, text);
  KEY_READ();
}

// The reactions belong to the supports: they move down with them.
void support_remove_with_reactions(int s) {
  // Closes the gap by copying each later row one place down: with 4 supports and s = 2, row 3 goes
  // to 2 and row 4 to 3. The loop needs the count that still includes the deleted support, so it
  // runs before support_remove.
  for (int i = s; i < g_model.support_count; ++i)
    std::memcpy(g_results.reaction[i], g_results.reaction[i + 1], sizeof g_results.reaction[i]);
  results_basis_support_removed(s);
  support_remove(s);
}

// Offers the last angle as the starting value and works on a copy, so a refused input (negative
// status) leaves the stored angle as it was.
bool ask_angle(const char* prompt) {
  int status = 0;
  float a = g_edit.angle;
  num_input_within(T(prompt), a, status, rmt_factor_max);
  if (status < 0) return false;
  g_edit.angle = a;
  return true;
}

// --- items ----------------------------------------------------------------

void move_node() {
  for (;;) {
    const int k = pick_node("Сместить узел - Q :");
    if (k < 1) return;
    float P[3];
    // Refusing the new position only drops this node: the loop asks for another one, and a refusal
    // there ends the item.
    if (!pick_position("Сместить узел - новое положение :", P)) continue;
    Node& n = g_model.node[k];
    n.x = P[0], n.y = P[1], n.z = P[2];
    redraw();
  }
}

// The section is chosen once and then given to one bar after another. A number outside
// 1..section_cap is dropped before anything changes.
void change_section() {
  int n = 0, key = 0;
  g_menu_commands.SECTION_SELECT(n, key);
  if (n < 1 || n > section_cap) return;
  for (;;) {
    const Pick r = pick(T(" Изменить тип элемента - H"));
    // A new point (index 0) is ignored and the prompt comes again; a refusal, or a node or support
    // picked instead of a bar, ends the loop.
    if (r.index < 0 || !(r.key == 'H' || r.key == 'h' || r.index == 0)) return;
    if (r.index >= 1) {
      g_model.section[r.index] = static_cast<uint8_t>(n);
      scheme_draw_bar(r.index);
    }
  }
}

void shift_nodes_menu(int& key);
void scale_nodes_menu(int& key);

// Axis and angle are fixed first, then applied to single picked nodes or to the whole scheme. In
// cursor mode each pick turns the node from where it now stands, so picking a node twice at 30
// degrees turns it by 60.
void turn_nodes() {
  float A[3], B[3];
  if (!pick_position("Повернуть узлы. Начало оси :", A)) return;
  if (!pick_position("Повернуть узлы. Конец оси :", B)) return;
  if (!ask_angle("Угол (против часовой стрелки) = ")) return;
  const double phi = g_edit.angle / deg_per_rad;
  // A turn by zero is made only for its return value, which is false when the two points give no
  // axis. The check comes before any node is touched.
  if (!frame::point_turn(A, B, 0, A)) {
    wait_message(T(" Начало и конец оси совпадают"));
    return;
  }
  MENU_ITEM(0, T("Повернуть узлы"));
  MENU_ITEM(1, T("Курсором"));
  MENU_ITEM(2, T("Все узлы"));
  int key = 0;
  MENU_SHOW(2, key);
  if (key == '1') {
    for (;;) {
      const int k = pick_node("Повернуть узлы. Укажите узел - Q :");
      if (k < 1) return;
      node_turn_with_loads(k, A, B, phi);
      redraw();
    }
  } else if (key == '2') {
    for (int k = 1; k <= g_model.node_count; ++k) node_turn_with_loads(k, A, B, phi);
    redraw();
  }
}

void copy_nodes_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Копировать узлы"));
    MENU_ITEM(1, T("Смещение"));
    MENU_ITEM(2, T("Поворот"));
    MENU_ITEM(3, T("Зеркальное отражение по Z"));
    MENU_SHOW(3, key);
    if (key == '1') {
      float P[3], Q[3];
      if (pick_position(" Копировать узлы - смещение. Исходная точка :", P) &&
          pick_position(" Копировать узлы - смещение. Конечная точка :", Q)) {
        // Each copy lands at X + (Q - P): with P at x = 1, Q at x = 4 and a pick at x = 5 the new
        // node gets x = 8. Any accepted pick serves as a source, a new point too, and a refused
        // NODE_ADD ends the series. Only nodes are made, no bars.
        float X[3];
        while (pick_position(" Копировать узлы. Укажите узел - Q :", X))
          if (!NODE_ADD(X[0] + Q[0] - P[0], X[1] + Q[1] - P[1], X[2] + Q[2] - P[2], ui_reporter())) break;
      }
    } else if (key == '2') {
      float A[3], B[3];
      if (pick_position(" Копировать узлы - повернуть. Начало оси :", A) &&
          pick_position(" Копировать узлы - повернуть. Конец оси :", B) &&
          ask_angle(" Угол (против часовой стрелки) = ")) {
        if (!frame::point_turn(A, B, 0, A)) {
          wait_message(T(" Начало и конец оси совпадают"));
        } else {
          float X[3];
          while (pick_position(" Копировать узлы - повернуть. Укажите узел - Q :", X)) {
            // X is turned in place from degrees converted to radians (90 / 57.2958 = 1.5708), so
            // the picked node itself stays and only the copy is stored.
            frame::point_turn(A, B, g_edit.angle / deg_per_rad, X);
            if (!NODE_ADD(X[0], X[1], X[2], ui_reporter())) break;
          }
        }
      }
    } else if (key == '3') {
      float X[3];
      // The mirror plane is Z = 0: a node at z = 3 gets a copy at z = -3.
      while (pick_position(" Копировать узлы - отражение по Z. Укажите узел - Q :", X))
        if (!NODE_ADD(X[0], X[1], -X[2], ui_reporter())) break;
    } else {
      return;
    }
    key = ']';
  }
}

void new_scheme() {
  MSG_PRINT(0, T("Удалить схему (Y/N) ?"));
  const int k = KEY_READ();
  if (k != 'Y' && k != 'y') return;
  scheme_new();
  // Results are kept by object number, as the reactions are by support, so they are dropped
  // together with the scheme they describe.
  results_reset();
  redraw();
}

// Shift of nodes by the difference of two picked points.
bool shift_vector(float d[3]) {
  float P[3], Q[3];
  if (!pick_position("Сместить узлы. Исходная точка :", P)) return false;
  if (!pick_position("Сместить узлы. Конечная точка :", Q)) return false;
  for (int i = 0; i < 3; ++i) d[i] = Q[i] - P[i];
  return true;
}

void shift_node(int k, const float d[3]) {
  Node& n = g_model.node[k];
  n.x += d[0], n.y += d[1], n.z += d[2];
}

void shift_nodes_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Сместить узлы"));
    MENU_ITEM(1, T("Курсором"));
    MENU_ITEM(2, T("Все узлы"));
    MENU_ITEM(3, T("Масштабировать узлы"));
    MENU_SHOW(3, key);
    float d[3];
    if (key == '1') {
      // Set before the picks so that each way out of this branch, a refusal included, returns to
      // the editing menu with it open.
      key = ']';
      if (!shift_vector(d)) return;
      for (;;) {
        const int k = pick_node("Сместить узлы. Укажите узел - Q :");
        if (k < 1) return;
        shift_node(k, d);
        redraw();
      }
    } else if (key == '2') {
      key = ']';
      if (!shift_vector(d)) return;
      for (int k = 1; k <= g_model.node_count; ++k) shift_node(k, d);
      redraw();
      return;
    } else if (key == '3') {
      scale_nodes_menu(key);
      if (key == 'E') {  // scaled by cursor: back to the editing menu
        key = ']';
        return;
      }
    } else {
      return;  // the editing menu decides on the key
    }
  }
}

// Tells its caller how it ended through key: 'E' after scaling by cursor, which shift_nodes_menu
// turns into ']' while closing itself, and ']' otherwise, which brings the shift menu up again.
void scale_nodes_menu(int& key) {
  for (;;) {
    MENU_ITEM(0, T("Масштабировать узлы"));
    MENU_ITEM_EDIT(1, T("Масштаб по X"), g_edit.scale[0], 6, 3);
    MENU_ITEM_EDIT(2, T("Масштаб по Y"), g_edit.scale[1], 6, 3);
    MENU_ITEM_EDIT(3, T("Масштаб по Z"), g_edit.scale[2], 6, 3);
    MENU_ITEM(4, T("Масштабировать курсором"));
    MENU_ITEM(5, T("Масштабировать все узлы"));
    MENU_SHOW(5, key);
    if (key >= '1' && key <= '3') {
      // Item keys '1'..'3' map to factors 0..2, while menu_value takes the item number: '2' stores
      // the value of item 2 in scale[1], the Y factor.
      g_edit.scale[key - '1'] = menu_value(key - '0');
    } else if (key == '4') {
      for (;;) {
        const int k = pick_node("Масштабировать узлы. Укажите узел - Q :");
        if (k < 1) break;
        Node& n = g_model.node[k];
        // Scaling is about the global origin, not the scheme's centre: a factor of 2 moves x = 3
        // to 6 and leaves x = 0. Repeated picks of one node multiply again.
        n.x *= g_edit.scale[0], n.y *= g_edit.scale[1], n.z *= g_edit.scale[2];
        redraw();
      }
      key = 'E';
      return;
    } else if (key == '5') {
      for (int k = 1; k <= g_model.node_count; ++k) {
        Node& n = g_model.node[k];
        n.x *= g_edit.scale[0], n.y *= g_edit.scale[1], n.z *= g_edit.scale[2];
      }
      redraw();
      key = ']';
      return;
    } else {
      key = ']';
      return;
    }
  }
}
}  // namespace

void scheme_edit_reset() { g_edit = EditState{}; }

// Deletes one picked object per pass until a pick gives no object; the key of that last pick goes
// back to the caller.
void SCHEME_DELETE(int& key) {
  for (;;) {
    const Pick r = pick(T(" Удалить: Q -узел, H - элемент, J - опору"));
    key = r.key == ' ' ? ']' : r.key;  // a new point ends the deletion, the menu stays
    if (r.index < 1) return;
    const int n = r.index;
    bool removed = false;
    if (r.key == 'H' || r.key == 'h') {
      // Drawing in colour 0 erases the bar and has to come before elem_remove, after which n no
      // longer stands for it. Supports and nodes below follow the same order.
      scheme_draw_bar(n, 0);
      elem_remove(n);
      removed = true;
    } else if (r.key == 'J' || r.key == 'j') {
      scheme_draw_support(n, 0);
      support_remove_with_reactions(n);
      removed = true;
    } else if (r.key == 'Q' || r.key == 'q') {
      // A node still in use stays, since bars and supports refer to it by number. Elements are
      // checked first, so a node used by both gets only the message about elements.
      if (node_in_element(n)) {
        wait_message(T(" Узел связан с элементами"));
      } else if (node_in_support(n)) {
        wait_message(T(" Узел связан с опорами"));
      } else {
        scheme_draw_node(n, 0);
        node_remove(n);
        removed = true;
      }
    }
    // The later objects took new numbers: the diagrams and the displaced
    // shape drawn for the old numbering are redrawn with the picture (erasing
    // the deleted object alone would leave them on the screen).
    if (removed && g_results.valid) redraw();
  }
}

void SCHEME_EDIT(int& key) {
  // Factors go back to 1 at each entry, so scaling without new values changes nothing; the last
  // angle is kept.
  g_edit.scale[0] = g_edit.scale[1] = g_edit.scale[2] = 1;
  for (;;) {
    MENU_ITEM(0, T("Редактировать схему"));
    MENU_ITEM(1, T("Сместить узел"));
    MENU_ITEM(2, T("Изменить типоразмер элемента"));
    MENU_ITEM(3, T("Удалить"));
    MENU_ITEM(4, T("Сместить узлы"));
    MENU_ITEM(5, T("Повернуть"));
    MENU_ITEM(6, T("Копировать узлы"));
    MENU_ITEM(7, T("Новая схема"));
    MENU_ITEM(8, T("Исправить дефекты схемы"));
    MENU_SHOW(8, key);
    if (key < '1' || key > '8') return;
    switch (key) {
      case '1': move_node(); key = ']'; break;
      case '2': change_section(); key = ']'; break;
      case '3': SCHEME_DELETE(key); break;
      case '4': shift_nodes_menu(key); break;
      case '5': turn_nodes(); key = ']'; break;
      case '6': copy_nodes_menu(key); break;
      case '7': new_scheme(); key = ']'; break;
      case '8': SCHEME_REPAIR(key); break;
    }
    // Items that pass key on can close this menu too: it stays open only for a step key, such as
    // the ']' of a finished item, or Ctrl-Z.
    if (!(key_is_step(key) || key == Key::ctrl_z)) return;
  }
}

void SCHEME_REPAIR(int& key) {
  for (;;) {
    std::vector<int> nodes, bars;
    // Defects are searched afresh on each pass, so the counts and the highlighting follow the
    // previous repair, which may have created or removed other defects.
    const SchemeDefects d = scheme_defects(&nodes, &bars);
    for (int k : nodes) scheme_draw_node(k, 12);
    for (int e : bars) scheme_draw_bar(e, 12);
    MENU_ITEM(0, T("Исправить дефекты схемы"));
    MENU_ITEM_VAL(1, T("Удалить совпадающие узлы"), static_cast<float>(d.coincident_nodes), 3, 0);
    MENU_ITEM_VAL(2, T("Удалить совпадающие стержни"), static_cast<float>(d.coincident_bars), 3, 0);
    MENU_ITEM_VAL(3, T("Удалить стержни нулевой длины"), static_cast<float>(d.zero_bars), 3, 0);
    MENU_ITEM_VAL(4, T("Удалить свободные узлы"), static_cast<float>(d.free_nodes), 3, 0);
    MENU_SHOW(4, key);
    if (key < '1' || key > '4') return;
    static const char* const questions[4] = {
        "Удалить совпадающие узлы (Y/N) ?", "Удалить совпадающие стержни (Y/N) ?",
        "Удалить стержни нулевой длины (Y/N) ?", "Удалить свободные узлы (Y/N) ?"};
    const int item = key - '1';
    MSG_PRINT(0, T(questions[item]));
    // Any other answer leaves the scheme as it is and shows the menu again.
    if (!yes(KEY_READ())) continue;
    Cp866 message;
    if (item == 0) {
      std::vector<int> moved;
      const int n = repair_coincident_nodes(&moved);
      // The affected nodes are highlighted while the message waits for a key; the redraw after it
      // restores the normal picture.
      for (int k : moved) scheme_draw_node(k, 12);
      message = NUM_TO_STR(n, 1, 0) + T(" совпадавших узлов освобождены от связей");
    } else if (item == 1) {
      message = T(" Удалено ") + NUM_TO_STR(repair_coincident_bars(), 1, 0) + T(" совпадавших стержней");
    } else if (item == 2) {
      message = T(" Удалено ") + NUM_TO_STR(repair_zero_bars(), 1, 0) + T(" стержней нулевой длины");
    } else {
      message = T(" Удалено ") + NUM_TO_STR(repair_free_nodes(), 1, 0) + T(" свободных узлов");
    }
    wait_message(message);
    redraw();
  }
}

}  // namespace app
