#include <gtest/gtest.h>

#include <filesystem>

#include "ui/dialog.h"
#include "base/key_codes.h"
#include "ui/entry.h"
#include "display/display_hooks.h"
#include "ui/hooks.h"
#include "display/layout.h"
#include "ui/menu.h"
#include "ui/menu_dispatch.h"
#include "ui/panel.h"
#include "base/text.h"
#include "app/shell/reset.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/key_table.h"
#include "support/headless_fixture.h"

using namespace base;
using namespace platform;
using namespace display;
using namespace ui;
using namespace app;

namespace {
// Messages, menu items and prompts take program text only: a UTF-8 string
// (or a bare literal) passed to them does not build.
template <class S>
concept printable = requires(S s) { MSG_PRINT(0, s); };
template <class S>
concept menu_text = requires(S s) { MENU_ITEM(1, s); };
template <class S>
concept editable_text = requires(S s, int status) { TEXT_INPUT(T("x"), s, status); };
static_assert(printable<Cp866> && !printable<std::string> && !printable<std::string_view> &&
              !printable<const char*>);
static_assert(menu_text<Cp866> && !menu_text<std::string>);
static_assert(editable_text<Cp866&> && !editable_text<std::string&>);


// Fresh start: 800 x 600 headless raster, the layout for it, no keys.
void start() {
  headless_start();
  layout_update();
}

int& clears() {
  static int n = 0;
  return n;
}
void count_clear() { ++clears(); }

// Fresh dialogue with a counter of panel clears (each menu drawing clears).
void begin() {
  start();
  install_hook(g_platform.PF_CLEAR_VIEWPORT, count_clear);
  clears() = 0;
}

int K(const char* utf8) { return T(utf8).code(0); }
// The Windows-1251 code the keyboard delivers for a Cyrillic letter.
int W(const char* utf8) { return cp866_to_cp1251(K(utf8)); }

void five_items() {
  MENU_ITEM(0, T("Проверка;Test"));
  for (int i = 1; i <= 5; ++i) MENU_ITEM(i, T("Пункт;Item"));
}

TEST(LangPart, PartsAndFallbacks) {
  struct Case {
    const char* s;
    int lang;
    const char* want;
  };
  const Case cases[] = {
      {"Графопостроитель;Printer/Export", 1, "Printer/Export"},
      {"Графопостроитель;Printer/Export", 2, "Графопостроитель"},
      {"Графопостроитель;Printer/Export", 0, "Графопостроитель"},
      {"Без перевода", 1, "Без перевода"},
      {"Без перевода", 3, "Без перевода"},
      {"Да;Yes;Tak", 2, "Tak"},
      {"Да;Yes;Tak", 3, "Да"},
      {"Да;;Tak", 1, "Да"},
      {";Yes", 0, ""},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    reset_all();
    g_dialog.lang = c.lang;
    EXPECT_EQ(to_utf8(LANG_PART(T(c.s))), c.want) << c.s << " " << c.lang;
  }
  reset_all();
  EXPECT_EQ(LANG_PART(Cp866::from_bytes(std::string(200, 'x'))).size(), 120u);
  EXPECT_EQ(LANG_PART(Cp866::from_bytes(std::string(200, 'x')), 80).size(), 80u);
}

TEST(MenuShow, DigitWithoutItemRedrawsAndOtherKeysReturn) {
  begin();
  five_items();
  add_codes({'7', '0'});
  int key = 0;
  MENU_SHOW(5, key);
  EXPECT_EQ(key, '0');
  EXPECT_EQ(clears(), 2);  // drawn, "7" drew it again
  for (int k : {int('3'), int(']'), int('['), Key::enter, Key::esc, int('F'), int('J')}) {
    add_codes({k});
    MENU_SHOW(5, key);
    EXPECT_EQ(key, k);
  }
}

// A dispatching menu: actions show the menu again; a submenu that hands
// back a step key shows it again, any other key ends the menu with it; a key
// no item has ends it too.
TEST(MenuDispatch, ActionsSubmenusAndTheKeyThatEnds) {
  struct Case {
    const char* keys;    // typed at the menu (and at the submenu)
    const char* ran;     // what ran, in order
    int end;             // the key the menu ends with
  };
  const Case cases[] = {
      {"11{Esc}", "aa", Key::esc},
      {"2{Enter}1[", "s(13)a", '['},       // the submenu reads Enter: the menu again
      {"2Q", "s(Q)", 'Q'},                 // the submenu hands back Q: the menu ends with it
      {"2]2{Esc}0", "s(])s(27)", '0'},
      {"3J", "", 'J'},                     // no item 3 (a digit beyond the items is ignored)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    begin();
    add_script(c.keys);
    std::string ran;
    int key = 0;
    menu_dispatch(key, T("Заголовок;Title"),
                  {{T("Действие;Action"), [&] { ran += 'a'; }},
                   {T("Подменю;Submenu"), [&](int& k) {
                      k = KEY_READ();
                      ran += "s(" + (k < 32 ? std::to_string(k) : std::string(1, char(k))) + ")";
                    }}});
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(key, c.end);
    EXPECT_EQ(keys_left(), 0u);
  }
  // The items as MENU_ITEM shows them: title in slot 0, then 1..n.
  EXPECT_EQ(to_utf8(g_dialog.menu[0].text), "Заголовок");
  EXPECT_EQ(to_utf8(g_dialog.menu[2].text), "Подменю");
  EXPECT_EQ(g_dialog.menu_n, 2);
}

TEST(MenuShow, EditableItemAsksForANumber) {
  begin();
  MENU_ITEM(0, T("Настройка;Settings"));
  MENU_ITEM(1, T("Обычный;Plain"));
  MENU_ITEM_EDIT(2, T("Шаг;Step"), 1.5f, 8, 2);
  int key = 0;
  add_text("24\r");
  MENU_SHOW(2, key);
  EXPECT_EQ(key, '2');
  EXPECT_FLOAT_EQ(menu_value(2), 4.0f);
  // Refused: the old value stays and the menu waits again.
  add_text("2[]");
  MENU_SHOW(2, key);
  EXPECT_EQ(key, ']');
  EXPECT_FLOAT_EQ(menu_value(2), 4.0f);
  // Empty input: the digit comes back, the value stays.
  add_text("2\r");
  MENU_SHOW(2, key);
  EXPECT_EQ(key, '2');
  EXPECT_FLOAT_EQ(menu_value(2), 4.0f);
  // A plain item returns its digit without a prompt.
  add_text("1");
  MENU_SHOW(2, key);
  EXPECT_EQ(key, '1');
}

TEST(MenuItems, ValueTextAndTranscript) {
  begin();  // 800 x 600: Cw = 240, advance 7
  MENU_ITEM_VAL(0, T("Узлы;Nodes"), 12, 5, 0);
  MENU_ITEM_VAL(1, T("Шаг;Step"), 2.5f, 8, 2);
  MENU_ITEM_VAL(2, T("Масштаб;Scale"), 2.5f, 4, 0);
  MENU_ITEM_VAL(3, T("Пусто;Empty"), 2.5f, 0, 2);
  MENU_ITEM_VAL(4, T("Заголовок;Title"), 1.25f, 6, 3);
  MENU_ITEM(5, T("Вид;View"));
  EXPECT_EQ(g_dialog.menu[0].value_text.bytes(), "   12");
  EXPECT_EQ(g_dialog.menu[1].value_text.bytes(), std::string(20, ' ') + "    2.50");
  EXPECT_EQ(g_dialog.menu[2].value_text.bytes(), "   2");
  EXPECT_EQ(g_dialog.menu[3].value_text.bytes(), "");
  MENU_ITEM_VAL(0, T("Заголовок;Title"), 1.25f, 6, 3);
  EXPECT_EQ(g_dialog.menu[0].value_text.bytes(), "  1.250");
  add_codes({']'});
  int key = 0;
  MENU_SHOW(5, key);
  EXPECT_EQ(last_seen(),
            "Заголовок  1.250\n"
            "1 Шаг                        2.50\n"
            "4 Заголовок                 1.250\n"
            "2 Масштаб   2\n"
            "5 Вид\n"
            "3 Пусто\n");
}

// A value never touches its label, when the number is wider than its field
// or the label leaves no room in the column.
TEST(MenuItems, ValueKeepsABlankFromItsLabel) {
  headless_start(1024, 768);  // 25 characters in a column
  layout_update();
  MENU_ITEM_VAL(1, T("Внешние по Z"), -120000.0f, 6, 3);
  MENU_ITEM_VAL(2, T("Наружный диаметр наружного слоя трубы"), 300.0f, 6, 3);
  MENU_ITEM_VAL(3, T("Узлы"), 2510.0f, 4, 0);
  MENU_ITEM_VAL(0, T("Типоразмер стержня"), 123.0f, 3, 0);
  EXPECT_EQ(to_utf8(g_dialog.menu[1].text + g_dialog.menu[1].value_text), "Внешние по Z -120000.000");
  EXPECT_EQ(to_utf8(g_dialog.menu[2].text + g_dialog.menu[2].value_text),
            "Наружный диаметр наружного слоя трубы 300.000");
  EXPECT_EQ(to_utf8(g_dialog.menu[3].text + g_dialog.menu[3].value_text), "Узлы 2510");
  EXPECT_EQ(to_utf8(g_dialog.menu[0].text + g_dialog.menu[0].value_text), "Типоразмер стержня 123");
}

TEST(MenuShow, CtrlKSwitchesLanguageAndTheMenuFollows) {
  begin();
  five_items();
  int key = 0;
  add_codes({11, 11, 11, 11});
  const int want[] = {1, 2, 3, 1};
  for (int w : want) {
    KEY_GET(key);
    EXPECT_EQ(key, 8);
    EXPECT_EQ(g_dialog.lang, w);
  }
  g_dialog.lang = 0;
  add_codes({11, ']'});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, ']');
  EXPECT_NE(seen().find("Проверка\n"), std::string::npos);
  EXPECT_EQ(last_seen().substr(0, 5), "Test\n") << seen();
}

// Centre of the n-th registered button.
void click_button(int i) {
  const Button& b = g_dialog.buttons[i];
  set_mouse((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
}

int find_button(int key, int ext) {
  for (size_t i = 0; i < g_dialog.buttons.size(); ++i)
    if (g_dialog.buttons[i].key == key && g_dialog.buttons[i].ext == ext) return static_cast<int>(i);
  return -1;
}

int& hook_calls() {
  static int n = 0;
  return n;
}
int& last_arg() {
  static int a = 0;
  return a;
}
void count_hook() { ++hook_calls(); }
void ext_hook(int code, int, int) {
  ++hook_calls();
  last_arg() = code;
}

TEST(MenuButtons, LayoutAndClicks) {
  begin();
  five_items();
  int key = 0;
  add_codes({']'});
  MENU_SHOW(5, key);
  // Title, 9 items, 4 quarter buttons, 9 pad squares.
  ASSERT_EQ(g_dialog.buttons.size(), 23u);
  const Layout& l = g_layout;
  for (const Button& b : g_dialog.buttons) {
    EXPECT_GE(b.y1, l.H - l.P);
    EXPECT_LE(b.y2, l.H);
    EXPECT_LE(b.x2, l.W);
  }
  // The table holds 102 buttons; the 103rd is refused.
  {
    DialogState keep = g_dialog;
    int added = 0;
    while (button_add(0, 0, 1, 1, 'q', 0, Cp866())) ++added;
    EXPECT_EQ(added, 102 - 23);
    EXPECT_EQ(g_dialog.buttons.size(), 102u);
    g_dialog = keep;
  }
  // A click on item 3 is "3"; a right click (Enter) completes.
  click_button(find_button('3', 0));
  add_codes({' '});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, '3');
  add_codes({Key::enter});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, Key::enter);
  // A click on the title row is Enter; outside every button it stays a blank.
  click_button(find_button(Key::enter, 0));
  add_codes({' '});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, Key::enter);
  set_mouse(100, 100);
  add_codes({' '});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, ' ');
  // Item 8 has no entry in a 5-item menu: the click only redraws.
  clears() = 0;
  click_button(find_button('8', 0));
  add_codes({' ', ']'});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, ']');
  EXPECT_EQ(clears(), 2);
  // The pad: arrow up is an extended key for the view, consumed.
  install_hook(g_ui_hooks.view_extended, ext_hook);
  install_hook(g_display_hooks.REDRAW, count_hook);
  hook_calls() = 0;
  click_button(find_button(Key::extended, ExtKey::up));
  add_codes({' ', ']'});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, ']');
  EXPECT_EQ(last_arg(), ExtKey::up);
  EXPECT_EQ(hook_calls(), 2);  // the view change and the redraw
  // " R " redraws.
  hook_calls() = 0;
  click_button(find_button('R', 0));
  add_codes({' ', ']'});
  MENU_SHOW(5, key);
  EXPECT_EQ(hook_calls(), 1);
}

void sequence_buttons() {
  ++hook_calls();
  g_dialog.button_dx = g_dialog.button_dy = 0;  // a bar left of the drawing area
  button_add(0, 0, 50, 20, 'Q', 0, T("seq"), "12");
}

TEST(MenuButtons, KeySequenceGoesOutWithoutRedrawing) {
  begin();
  g_layout.menu_type = 1;
  layout_update();
  install_hook(g_ui_hooks.app_buttons, sequence_buttons);
  hook_calls() = 0;
  five_items();
  int key = 0;
  set_mouse(10, 10);
  add_codes({' '});
  MENU_SHOW(5, key);
  EXPECT_EQ(key, '1');
  EXPECT_EQ(hook_calls(), 1);
  MENU_SHOW(5, key);  // no key read: "2" is pending
  EXPECT_EQ(key, '2');
  EXPECT_EQ(hook_calls(), 1);
  EXPECT_EQ(g_dialog.pending_count, 0);
  add_codes({']'});
  MENU_SHOW(5, key);
  EXPECT_EQ(hook_calls(), 2);
}

struct GlobalCase {
  int key;
  int returned;
  const char* hook;
};
std::string& called() {
  static std::string s;
  return s;
}
void h_fit() { called() += "fit "; }
void h_redraw() { called() += "redraw "; }
void h_zoomwin() { called() += "zoomwin "; }
void h_grid() { called() += "grid "; }
void h_exit() { called() += "exit "; }
void h_windows(int n) { called() += "windows" + std::to_string(n) + " "; }
void h_arrows(int m, int f) { called() += "arrows" + std::to_string(m) + std::to_string(f) + " "; }
void h_zoomkey(int k, int, int) { called() += std::string("zoomkey") + static_cast<char>(k) + " "; }
void h_next() { called() += "next "; }
void h_shade() { called() += "shade "; }
void h_app() { called() += "app "; }
void h_save() { called() += "save "; }
void h_recall() { called() += "recall "; }
void h_depth() { called() += "depth "; }
void h_plane() { called() += "plane "; }

TEST(KeyGet, GlobalKeysGoToTheirHooks) {
  const int S = Key::show_menu;
  const GlobalCase cases[] = {
      {'B', S, "fit "},           {'b', S, "fit "},          {W("И"), S, "fit "},
      {W("и"), S, "fit "},        {'R', S, "redraw "},       {W("к"), S, "redraw "},
      {'Z', S, "zoomwin "},       {W("Я"), S, "zoomwin "},   {'V', S, "recall "},
      {W("м"), S, "recall "},     {Key::ctrl_v, S, "save "}, {'g', S, "depth "},
      {W("П"), S, "depth "},      {'E', S, "plane "},        {W("у"), S, "plane "},
      {'X', S, "grid "},          {W("ч"), S, "grid "},      {Key::ctrl_z, Key::ctrl_z, "exit "},
      {'!', S, "windows1 "},      {'@', S, "windows2 "},     {'$', S, "windows4 "},
      {Key::tab, S, "next "},     {',', S, "arrows10 "},     {W("б"), S, "arrows11 "},
      {'.', S, "arrows00 "},      {W("ю"), S, "arrows01 "},  {Key::ctrl_n, S, "app redraw "},
      {Key::ctrl_q, S, "shade app redraw "},                 {'F', 'F', ""},
      {'J', 'J', ""},             {'1', '1', ""},            {']', ']', ""},
      {Key::enter, Key::enter, ""}, {Key::esc, Key::esc, ""}, {W("ф"), K("ф"), ""},
  };
  for (const GlobalCase& c : cases) {
    begin();
    UiHooks& h = g_ui_hooks;
    install_hook(h.view_fit_all, h_fit);
    install_hook(g_display_hooks.REDRAW, h_redraw);
    install_hook(h.view_zoom_window, h_zoomwin);
    install_hook(h.grid_step, h_grid);
    install_hook(h.exit, h_exit);
    install_hook(h.view_windows, h_windows);
    install_hook(h.view_arrows, h_arrows);
    install_hook(h.view_next_window, h_next);
    install_hook(g_display_hooks.shading_toggle, h_shade);
    install_hook(h.app_display, h_app);
    install_hook(h.view_save, h_save);
    install_hook(h.view_recall, h_recall);
    install_hook(h.view_depth, h_depth);
    install_hook(h.view_screen_plane, h_plane);
    called().clear();
    add_codes({c.key});
    int key = -1;
    KEY_GET(key);
    EXPECT_EQ(key, c.returned) << c.key;
    EXPECT_EQ(called(), c.hook) << c.key;
  }
}

TEST(KeyGet, ZoomKeysActOnlyOverTheDrawingArea) {
  begin();
  install_hook(g_ui_hooks.view_zoom_key, h_zoomkey);
  install_hook(g_display_hooks.REDRAW, h_redraw);
  called().clear();
  set_mouse(100, 100);
  add_codes({'+', '_'});
  int key = 0;
  KEY_GET(key);
  EXPECT_EQ(key, '+');
  KEY_GET(key);
  EXPECT_EQ(key, '_');
  EXPECT_EQ(called(), "zoomkey+ redraw zoomkey_ redraw ");
  called().clear();
  set_mouse(100, 590);  // in the Menu panel
  add_codes({'+'});
  KEY_GET(key);
  EXPECT_EQ(key, '+');
  EXPECT_EQ(called(), "");
}

TEST(KeyGet, UndefinedProcedureSaysSoAndWaits) {
  begin();
  add_codes({4, 'q'});
  int key = 0;
  KEY_GET(key);
  EXPECT_EQ(key, 8);
  EXPECT_EQ(to_utf8(msg_saved(0)), "Не определена процедура WID_DELLAST");
  EXPECT_EQ(keys_left(), 0u);
  add_codes({'R', 'q'});
  KEY_GET(key);
  EXPECT_EQ(to_utf8(msg_saved(0)), "Не определена процедура WID_RIS");
}

TEST(KeyRead, Windows1251LettersBecomeCp866) {
  const std::pair<int, int> cases[] = {{0xC0, 0x80}, {0xDF, 0x9F}, {0xE0, 0xA0}, {0xEF, 0xAF},
                                       {0xF0, 0xE0}, {0xFF, 0xEF}, {'A', 'A'},   {0xA8, 0xF0},
                                       {0xB8, 0xF1}, {0xB9, 0xFC}, {0xB0, 0xF8}, {0, 0},
                                       {0xBF, 0xBF}, {0xAD, 0xAD}, {0xB5, 0xB5}};
  for (auto [in, out] : cases) {
    start();
    add_codes({in});
    EXPECT_EQ(KEY_READ(), out) << in;
  }
}

// A typed letter reaches the program as its CP866 code, whichever way it was
// typed: through the window system's text events, or from a key script.
TEST(KeyRead, TypedLettersArriveInCp866FromEveryKeySource) {
  const char* letters[] = {"А", "Я", "а", "п", "р", "я", "Ё", "ё", "№", "°", "q"};
  for (const char* l : letters) {
    SCOPED_TRACE(l);
    const int want = K(l);
    // The window backend's translation of a text event.
    start();
    const std::vector<int> codes = typed_text_codes(l);
    ASSERT_EQ(codes.size(), 1u);
    add_codes({codes[0]});
    EXPECT_EQ(KEY_READ(), want);
    // The headless backend with the letter in a key script.
    reset_all();
    headless_install(80, 60);
    headless_throw_at_end();
    std::string error;
    ASSERT_TRUE(headless_load_script(l, error)) << error;
    EXPECT_EQ(KEY_READ(), want);
    EXPECT_THROW(KEY_READ(), KeysExhausted);
  }
  reset_all();
}

// Text typed at a prompt keeps its letters, "Ё" and "ё" among them.
TEST(KeyRead, ScriptedTextEntryKeepsEveryLetter) {
  reset_all();
  headless_install(800, 600);
  headless_throw_at_end();
  std::string error;
  ASSERT_TRUE(headless_load_script("Ёлка ёж №5 45°{Enter}", error)) << error;
  Cp866 text;
  int status = 0;
  TEXT_INPUT(T("Имя"), text, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(to_utf8(text), "Ёлка ёж №5 45°");
  reset_all();
}

TEST(Messages, LinesAreSavedAndLineZeroClearsThePanel) {
  begin();
  MSG_PRINT(0, T("Первая;First"));
  MSG_PRINT(2, T("Третья;Third"));
  EXPECT_EQ(to_utf8(msg_saved(0)), "Первая");
  EXPECT_EQ(to_utf8(msg_saved(2)), "Третья");
  std::string t;
  panel_transcript(t);
  EXPECT_EQ(t, "Первая\nТретья\n----\n");
  MSG_PRINT(0, T("Снова;Again"));
  t.clear();
  panel_transcript(t);
  EXPECT_EQ(t, "Снова\n----\n");
  EXPECT_EQ(to_utf8(msg_saved(2)), "Третья");
  // Yes/no: only Y or y.
  for (auto [k, yes] : {std::pair{'Y', true}, {'y', true}, {'n', false}, {'N', false}, {Key::enter, false}}) {
    add_codes({k});
    EXPECT_EQ(ask_yes_no(T("Выйти ? (Y/N);Exit ? (Y/N)")), yes) << k;
  }
}

TEST(BackgroundMenu, ChoicesSetTheColoursAndTitleIsWhole) {
  struct Row {
    int digit, text, panel, frame, light, dark, cursor;
  };
  const Row rows[] = {{'1', 15, 0, 7, 7, 8, 15}, {'2', 15, 0, 7, 7, 8, 15}, {'3', 15, 8, 8, 7, 8, 0},
                      {'4', 15, 7, 7, 7, 8, 0},  {'5', 15, 15, 7, 7, 8, 0}};
  for (const Row& r : rows) {
    begin();
    install_hook(g_display_hooks.REDRAW, count_hook);
    add_codes({';', r.digit, 'q'});
    int key = 0;
    KEY_GET(key);
    EXPECT_EQ(key, 8);
    const Layout& l = g_layout;
    EXPECT_EQ(l.background, r.digit - '1');
    EXPECT_EQ(l.text, r.text);
    EXPECT_EQ(l.panel, r.panel);
    EXPECT_EQ(l.frame, r.frame);
    EXPECT_EQ(l.light_edge, r.light);
    EXPECT_EQ(l.dark_edge, r.dark);
    EXPECT_EQ(l.cursor, r.cursor);
  }
  // Grey set, in English: the title line is printed whole.
  begin();
  install_hook(g_display_hooks.REDRAW, count_hook);
  g_dialog.lang = 1;
  MSG_PRINT(0, T("Сообщение;Message"));
  add_codes({';', '3', ';', 'q'});
  int key = 0;
  KEY_GET(key);
  EXPECT_EQ(g_layout.background, 3);  // ";" advanced from grey to light grey
  EXPECT_NE(seen().find("Цвет фона 3   ; - следующий\n1 Черный           4 Светло-серый\n"
                        "2 Темно-серый      5 Белый\n3 Серый\n"),
            std::string::npos);
  // The saved message comes back.
  EXPECT_EQ(to_utf8(msg_saved(0)), "Message");
}

TEST(InfoMenu, ChoicesAndEnd) {
  begin();
  install_hook(g_display_hooks.REDRAW, count_hook);
  g_ui_hooks.help_file = "RMT.HTM";
  hook_calls() = 0;
  MSG_PRINT(0, T("Было"));
  // 4: key summary, any key; 3: guide forward and back then Esc; 1:
  // description; end with a blank, which redraws.
  add_codes({'?', '4', 'x', '3', ' ', '1', ' ', Key::esc, '1', 'x', ' '});
  int key = 0;
  KEY_GET(key);
  EXPECT_EQ(key, 8);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(hook_calls(), 4);  // after 4, 3 and 1, and the blank
  EXPECT_NE(seen().find("Информация\n1 Об этой программе        4 Краткая инструкция\n"), std::string::npos);
  EXPECT_NE(seen().find("Нажмите клавишу: пробел - дальше, 1-назад, Esc-закончить\n"), std::string::npos);
  EXPECT_NE(seen().find("Нажмите любую клавишу\n"), std::string::npos);
  EXPECT_EQ(to_utf8(msg_saved(0)), "Было");
}

// Item 5 hands the manual to the desktop's viewer; where there is none, the
// message lines say where the manual is and wait for a key.
TEST(InfoMenu, ManualWithAndWithoutViewer) {
  struct Case {
    bool viewer;
    bool told;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewer);
    begin();
    install_hook(g_display_hooks.REDRAW, count_hook);
    g_ui_hooks.help_file = "RMT.HTM";
    g_headless.help_viewer = c.viewer;
    if (c.viewer) add_codes({'?', '5', ' '});  // the manual; a blank leaves the menu
    else add_codes({'?', '5', 'x', ' '});      // and a key for the message
    int key = 0;
    KEY_GET(key);
    EXPECT_EQ(std::filesystem::path(g_headless.last_help).filename(), "RMT.HTM");
    const bool told = seen().find("Нет программы просмотра. Руководство пользователя:\n" + g_headless.last_help) !=
                      std::string::npos;
    EXPECT_EQ(told, c.told) << seen();
    EXPECT_EQ(key, 8);
    EXPECT_EQ(keys_left(), 0u);
    g_headless.help_viewer = true;
  }
}

TEST(ColorTable, ChoiceRefusalAndValues) {
  begin();
  int values[16];
  for (int i = 0; i < 16; ++i) values[i] = i;
  const int L = ExtKey::left, R = ExtKey::right, U = ExtKey::up, D = ExtKey::down, X = Key::extended;
  int colour = 3;
  add_codes({X, R, X, U, X, U, X, R, X, D, Key::esc});
  COLOR_TABLE(T("Толщина"), true, colour, values);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(values[4], 6);
  EXPECT_EQ(values[5], 4);
  colour = 0;
  add_codes({X, L, X, R, X, R, Key::enter});
  COLOR_TABLE(T("Новый цвет"), false, colour, nullptr);
  EXPECT_EQ(colour, 2);
  colour = 15;
  add_codes({0, R, ' '});
  COLOR_TABLE(T("Новый цвет"), false, colour, nullptr);
  EXPECT_EQ(colour, 15);
  // A blank with values edits the selected value (rounded).
  colour = 7;
  add_codes({' ', '2', '.', '5', Key::enter, ']'});
  COLOR_TABLE(T("Толщина"), true, colour, values);
  EXPECT_EQ(colour, 7);
  EXPECT_EQ(values[7], 2);
}

}  // namespace
