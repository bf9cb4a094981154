/*
 * Lets the user pick objects on the picture and gathers them into the selection that later
 * commands change. OBJECT_PICK runs the cursor dialog, decodes the key and searches at the cursor;
 * the sample functions and two of the selection methods are built on it. SELECT empties the count
 * and the pick list, then fills the selection by the chosen method. The Blank, Delete and restore
 * menus call it first and then set the status of what was selected, so the result travels through
 * the shared g_select rather than through return values.
 */
#include "app/drawing_ui/selection.h"

#include <algorithm>

#include "ui/menu_keys.h"
#include "display/redraw.h"
#include "display/view.h"
#include "drawing/objects.h"
#include "drawing/select.h"
#include "platform/platform.h"
#include "ui/cursor.h"
#include "ui/entry.h"
#include "ui/hooks.h"
#include "ui/menu.h"
#include "ui/view_cmd.h"

namespace app {

namespace {

// The letters of the kinds 1..10: Latin upper case, Cyrillic letter on the
// same key (upper and lower case).
struct KindLetter {
  char latin;
  const char* upper;
  const char* lower;
};
// The index is the kind number, so the order matters: entry 2 makes L, l, Д and д mean kind 2.
// Entry 0 only fills the place, as PICK_KEY starts at 1.
const KindLetter kind_letters[11] = {{0, "", ""},       {'P', "З", "з"}, {'L', "Д", "д"}, {'A', "Ф", "ф"},
                                 {'M', "Ь", "ь"},   {'S', "Ы", "ы"}, {'N', "Т", "т"}, {'T', "Е", "е"},
                                 {'Q', "Й", "й"},   {'I', "Ш", "ш"}, {'W', "Ц", "ц"}};

bool is_letter(int key, char latin, const char* upper, const char* lower) {
  return key == latin || key == latin - 'A' + 'a' || key == T(upper).code(0) || key == T(lower).code(0);
}
// C and U must stay out of kind_letters: PICK_KEY gives 0 for them, and OBJECT_PICK tests them
// separately.
bool is_any(int key) { return is_letter(key, 'C', "С", "с"); }
bool is_knot(int key) { return is_letter(key, 'U', "Г", "г"); }

}  // namespace

// Gives -1 for Enter or "]", -2 for Esc or "[", the kind 1..10 for its letter, and 0 for other
// keys, space, C and U among them.
int PICK_KEY(int key) {
  if (key == Key::enter || key == ']') return -1;
  if (key == Key::esc || key == '[') return -2;
  for (int k = 1; k <= 10; ++k)
    if (is_letter(key, kind_letters[k].latin, kind_letters[k].upper, kind_letters[k].lower)) return k;
  return 0;
}

// addr comes back as -2 when cancelled, -1 with no result, 0 for a bare position (mode 0 only), or
// the address of the object found. A mode of 1 or more admits that kind alone; in the negative
// modes and in those, space searches, while in mode 0 it takes the cursor point.
void OBJECT_PICK(int mode, long& addr, int& element, int& index, Pt& p, int& key) {
  addr = -1;
  element = 0;
  index = 0;
  pick_hint_lines(mode);
  Pt q = p;
  key = 0;
  g_ui_hooks.cursor_dialog(q, key);
  const int letter = PICK_KEY(key);
  p = q;  // the cursor point, unless something is found
  if (letter == -2) {
    addr = -2;
    return;
  }
  if (letter == -1) return;
  int kind = letter;
  bool search = letter > 0 || is_any(key);
  if (mode == -1 && key == ' ') search = true;  // " " counts as "C"
  if (mode >= 1) {
    // In mode 3 the letter L (kind 2) ends with addr -1, while C goes on and searches for kind 3.
    if (letter > 0 && letter != mode) return;  // an object of another kind: no result
    kind = mode;
    if (key == ' ') search = true;
  }
  if (mode == -2 && key == ' ') search = true;
  PickHit hit;
  int typed = 0;
  bool found = false;
  if (is_knot(key)) {
    found = knot_search(q, mode >= 1 ? mode : 0, hit, typed);
  } else if (search) {
    found = object_search(q, kind, mode == -2, hit, typed);
  } else if (mode == 0 && key == ' ') {
    addr = 0;
  } else if (mode == 0 && position_key(key, q, p)) {
    addr = 0;
  } else {
    return;  // any other key: no result, the cursor point
  }
  // Callers that decode key afterwards, as SELECT does for the type, thus see the later key.
  if (typed != 0) key = typed;  // a key typed during the search
  // Stored even when nothing was found, so an earlier hit does not outlive a failed search or a
  // bare position. The early returns above leave the old hit.
  g_select.picked = hit;
  if (found) {
    flash_object(hit.addr);
    addr = hit.addr;
    element = hit.polyline;
    index = hit.vertex;
    p = hit.point;
  }
  // Objects and bare positions move the last point; a miss does not.
  if (addr >= 0) g_cursor.last = p;
}

// --- samples --------------------------------------------------------------------------

namespace {
// The object picked as a sample (0: none) after the prompt in line 0.
long sample(const Cp866& title) {
  MSG_PRINT(0, title + T(" по образцу. Укажите объект. Enter-по номеру"));
  long addr = 0;
  int element = 0, index = 0, key = 0;
  Pt p = g_cursor.point;
  OBJECT_PICK(0, addr, element, index, p, key);
  // Enter, Esc, a miss and a bare position all become 0, which sends the caller on to its typed
  // entry.
  return addr > 0 ? addr : 0;
}
}  // namespace

// A sample does not end the question: its level becomes the value offered in the number entry. On
// false, level may already hold the sample's value, so callers pass a local copy.
bool level_by_sample(const Cp866& title, int& level) {
  const long a = sample(title);
  if (a > 0) {
    int s, k, c;
    read_attributes(a, s, k, c, level);
  }
  int status = 0;
  INT_INPUT(title, level, status);
  if (status < 0) return false;
  level = std::clamp(level, 0, 255);
  return true;
}

// Unlike a level, a sampled colour is taken at once; the table appears only without a sample.
// Colour 0 passes as success, so SELECT tests for it itself.
bool colour_by_sample(const Cp866& title, int& colour) {
  const long a = sample(title);
  if (a > 0) {
    int s, k, l;
    read_attributes(a, s, k, colour, l);
    return true;
  }
  int values[16] = {};
  COLOR_TABLE(title, false, colour, values);
  return colour >= 0;
}

// --- the selection methods ---------------------------------------------------------------------

namespace {

// By cursor: picks until Enter, nothing found, or 100 objects; Esc takes
// back the picks one by one and ends when none is left.
int select_by_cursor(int mode) {
  MSG_PRINT(0, T("Укажите объект"));
  for (;;) {
    long addr = 0;
    int element = 0, index = 0, key = 0;
    Pt p = g_cursor.point;
    OBJECT_PICK(mode, addr, element, index, p, key);
    if (addr == -2) {
      // Ends when there was no pick to take back or the last one has just gone.
      if (!select_list_undo() || g_select.listed == 0) break;
      continue;
    }
    if (addr <= 0) break;
    read_header(addr);
    // Skips an object already selected, which would otherwise be listed and counted twice.
    if (g_objects.head.sel != 0) continue;  // picked again in mode -2
    select_object(addr);
    select_list_add(addr);
    ++g_select.count;
    if (g_select.listed >= select_pick_max) {
      MSG_PRINT(0, T("Выбрано 100 объектов"));
      KEY_READ();
      break;
    }
  }
  return g_select.count;
}

// "Выбрать все": 1 every visible object, 2 blanked, 3 deleted, 4 shown.
int select_all_menu() {
  MENU_ITEM(0, T("Выбрать все;Select all"));
  MENU_ITEM(1, T("Все показанное;All visible"));
  MENU_ITEM(2, T("Погашеное;Blanked"));
  MENU_ITEM(3, T("Удаленное;Deleted"));
  MENU_ITEM(4, T("Только отображенное;Only unblanked"));
  int key = 0;
  MENU_SHOW(4, key);
  switch (key) {
    // Item 1 asks status_visible, while item 4 accepts the shown status alone. Items 2 and 3
    // compare the status without asking whether such objects are visible.
    case '1': return select_where([](const ObjHeader& h) { return status_visible(h.status); });
    case '2': return select_where([](const ObjHeader& h) { return h.status == Status::blanked; });
    case '3': return select_where([](const ObjHeader& h) { return h.status == Status::deleted; });
    case '4': return select_where([](const ObjHeader& h) { return h.status == Status::shown; });
    default: return 0;
  }
}

}  // namespace

// kind_filter is used by the cursor method alone, as the mode of OBJECT_PICK. The count is reset
// before the switch, so a refused method returns 0 with no count left from before.
int SELECT(int kind_filter, int& key) {
  g_select.count = 0;
  select_list_clear();
  switch (key) {
    case '1':
      return select_by_cursor(kind_filter);
    case '2': {
      int level = g_redraw.label_level;
      if (!level_by_sample(T("Выбрать уровень"), level)) return 0;
      return select_where([&](const ObjHeader& h) { return status_visible(h.status) && h.level == level; });
    }
    case '3': {
      float x1, y1, x2, y2;
      int end = 0;
      if (!rect_dialog(x1, y1, x2, y2, end)) return 0;
      // The key that closes the rectangle may name a kind: L gives 2. Enter gives -1, raised to 0
      // like the keys without a kind.
      const int kind = std::max(PICK_KEY(end), 0);
      return select_in_rect(x1, y1, x2, y2, kind);
    }
    case '4': {
      int colour = g_redraw.label_colour;
      if (!colour_by_sample(T("Выбрать цвет"), colour) || colour < 1) return 0;
      return select_where([&](const ObjHeader& h) { return status_visible(h.status) && h.colour == colour; });
    }
    case '5':
      return select_all_menu();
    case '6': {
      MSG_PRINT(0, T("Выбрать тип. Укажите объект"));
      long addr = 0;
      int element = 0, index = 0, end = 0;
      Pt p = g_cursor.point;
      OBJECT_PICK(-1, addr, element, index, p, end);
      if (addr == -2) return 0;
      // A kind letter counts even where no object was hit; a found object's own kind replaces it
      // below. Enter, or space without a hit, leaves a kind below 1 and selects nothing.
      int kind = PICK_KEY(end);
      if (addr > 0) {
        int s, c, l;
        read_attributes(addr, s, kind, c, l);
      }
      if (kind < 1) return 0;
      return select_where([&](const ObjHeader& h) { return status_visible(h.status) && h.kind == kind; });
    }
    default:
      return 0;
  }
}

namespace {
// Sets items 0 to 6 only and does not show the menu, so callers can add items 7 to 9 first.
void method_items(const Cp866& title) {
  MENU_ITEM(0, title);
  MENU_ITEM(1, T("Курсором;Kursor"));
  MENU_ITEM(2, T("Уровень;Level"));
  MENU_ITEM(3, T("В области;In area"));
  MENU_ITEM(4, T("Цвет;Color"));
  MENU_ITEM(5, T("Все;All"));
  MENU_ITEM(6, T("Тип;Type"));
}
bool is_method(int key) { return key >= '1' && key <= '6'; }
}  // namespace

int SELECT_MENU(const Cp866& title, int& key) {
  method_items(title);
  MENU_SHOW(6, key);
  // SELECT is not run for other keys; key keeps what was typed for the caller.
  if (!is_method(key)) return 0;
  return SELECT(-1, key);
}

// --- Blank and Delete ---------------------------------------------------------------------

void RESTORE_MENU(int s, int& key) {
  for (;;) {
    method_items(s == Status::blanked ? T("Отобразить;Unblank") : T("Восстановить;Undelete"));
    MENU_ITEM(7, T("Набор;Set"));
    MENU_ITEM(8, T("Показать;Show"));
    MENU_ITEM(9, T("Убрать;Hide"));
    MENU_SHOW(9, key);
    if (is_method(key)) {
      // Objects of status s can be selected while their switch is on; by
      // cursor only what is shown can be picked.
      const int keep = g_select.show[s];
      if (key != '1') g_select.show[s] = 1;
      SELECT(-1, key);
      // The switch is put back before the status changes, so it is on only during the selection.
      g_select.show[s] = keep;
      selection_set_status(Status::shown);
    } else if (key == '7') {
      set_restore();
    } else if (key == '8' || key == '9') {
      show_status(s, key == '8' ? 1 : 0);
    } else {
      return;
    }
  }
}

// A status other than blanked gets the Delete wording. The new status is set right after the
// selection, with no further question.
void BLANK_DELETE_MENU(int s, int& key) {
  for (;;) {
    method_items(s == Status::blanked ? T("Погасить;Blank") : T("Удалить;Delete"));
    MENU_ITEM(7, s == Status::blanked ? T("Отобразить;Unblank") : T("Восстановить;Undelete"));
    MENU_ITEM(8, T("Показать;Show"));
    MENU_ITEM(9, T("Убрать;Hide"));
    MENU_SHOW(9, key);
    if (is_method(key)) {
      SELECT(-1, key);
      selection_set_status(s);
    } else if (key == '7') {
      RESTORE_MENU(s, key);
      // A step key that ended the restore menu returns to this one; other keys close both.
      if (!key_is_step(key)) return;
    } else if (key == '8' || key == '9') {
      show_status(s, key == '8' ? 1 : 0);
    } else {
      return;
    }
  }
}

}  // namespace app
