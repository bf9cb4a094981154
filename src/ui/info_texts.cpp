/*
 * Holds the fixed wording of the information menu as pages, each page being a vector of UTF-8
 * string pointers with one string per screen line. The key summary exists in three languages and
 * is picked by a language index, while the guide and the system page are Russian only and take no
 * index. Each table is a function-local static, so it is built on the first call and the returned
 * reference stays valid until the program ends. Nothing is formatted or printed here, so line
 * breaks, indents and centring blanks are part of the strings themselves.
 */
#include "ui/info_texts.h"

namespace ui {

// Polish letters are written with the stroke font's diacritic marks: "~" puts
// a hook, an acute, a stroke or a dot on the next letter.

const InfoPage& info_key_summary(int lang) {
  // The three summary tables run parallel: 20 lines each, in the same order, the first being the
  // title with its leading blanks. A changed key has to be edited in all three. Several lines
  // contain ";" as a visible character, so they must not pass through LANG_PART, which splits
  // there: with language 1 the line about "]" and Enter would shrink to its tail after the
  // semicolon, the part about "[" and Esc. msg_print_whole prints such a line uncut up to 120
  // characters.
  static const InfoPage ru = {
      "                Краткая инструкция",
      "Выход из программы: Ctrl-Z, затем 0",
      "1..9 - выбор пункта меню,  F - главное меню",
      "], Enter, правая кнопка мыши - завершить;  [, Esc - отказ",
      "Стрелки, Ctrl-стрелки - сдвиг или поворот изображения",
      "R - перерисовать изображение",
      "PgUp или Shift+ - увеличить,  PgDn или Shift- - уменьшить",
      "Ctrl-V и цифра - запомнить вид,  V и цифра - вызвать вид",
      "B - все изображение в окне,  Z - окно увеличения",
      "Shift-2 - два окна,  TAB - следующее окно",
      "X - шаг сетки,  Ctrl-D - удалить последний объект",
      "Работа с курсором:",
      "  стрелки - движение курсора,  X - шаг курсора,  + и - изменить шаг",
      "  Shift-стрелки - движение по оси Z",
      "  пробел или левая кнопка мыши - взять центр курсора",
      "  E - ближайший узел сетки,  K - ввод координат",
      "  D - смещение от последней точки,  / - мышь вкл./выкл.",
      "; - цвет фона,  / - тип меню",
      "P, L, A, M, C, T, U - выбор объектов (точка, линия, дуга, ломаная,",
      "  кривая, текст, поверхность)",
  };
  // Same 20 lines as the Russian table. The last two strings are one sentence broken by hand, the
  // second indented by two blanks; a longer wording must be broken again here, because a string
  // stands for exactly one line.
  static const InfoPage en = {
      "                Short instruction",
      "Exit: Ctrl-Z, then 0",
      "1..9 - choose a menu item,  F - main menu",
      "], Enter, right mouse button - complete;  [, Esc - refuse",
      "Arrows, Ctrl-arrows - move or rotate the picture",
      "R - redraw the picture",
      "PgUp or Shift+ - enlarge,  PgDn or Shift- - reduce",
      "Ctrl-V and a digit - save the view,  V and a digit - recall it",
      "B - fit the whole picture,  Z - zoom window",
      "Shift-2 - two windows,  TAB - next window",
      "X - grid step,  Ctrl-D - delete the last object",
      "Cursor work:",
      "  arrows - move the cursor,  X - cursor step,  + and - change the step",
      "  Shift-arrows - move along the Z axis",
      "  Space or left mouse button - take the cursor centre",
      "  E - nearest grid node,  K - enter coordinates",
      "  D - displacement from the last point,  / - mouse on/off",
      "; - background colour,  / - menu type",
      "P, L, A, M, C, T, U - pick objects (point, line, arc, polyline,",
      "  curve, text, surface)",
  };
  // Program text is CP866, which has no Polish letters, so this table stays plain ASCII and spells
  // them with the mark: "Kr~otka" has it before the o, and "wzd~lu~z" carries two in one word. A
  // tilde can therefore not stand for itself in these lines.
  static const InfoPage pl = {
      "                Kr~otka instrukcja",
      "Wyj~scie z programu: Ctrl-Z, potem 0",
      "1..9 - wyb~or pozycji menu,  F - menu g~l~owne",
      "], Enter, prawy przycisk myszy - zako~nczenie;  [, Esc - rezygnacja",
      "Strza~lki, Ctrl-strza~lki - przesuni~ecie lub obr~ot rysunku",
      "R - ponowne narysowanie",
      "PgUp lub Shift+ - powi~ekszenie,  PgDn lub Shift- - zmniejszenie",
      "Ctrl-V i cyfra - zapami~etanie widoku,  V i cyfra - przywo~lanie",
      "B - ca~ly rysunek w oknie,  Z - okno powi~ekszenia",
      "Shift-2 - dwa okna,  TAB - nast~epne okno",
      "X - krok siatki,  Ctrl-D - usuni~ecie ostatniego obiektu",
      "Praca z kursorem:",
      "  strza~lki - ruch kursora,  X - krok kursora,  + i - zmiana kroku",
      "  Shift-strza~lki - ruch wzd~lu~z osi Z",
      "  spacja lub lewy przycisk myszy - ~srodek kursora",
      "  E - najbli~zszy w~eze~l siatki,  K - wsp~o~lrz~edne",
      "  D - przesuni~ecie od ostatniego punktu,  / - mysz w~l./wy~l.",
      "; - kolor t~la,  / - typ menu",
      "P, L, A, M, C, T, U - wyb~or obiekt~ow (punkt, linia, ~luk, ~lamana,",
      "  krzywa, tekst, powierzchnia)",
  };
  // Index 1 gives English and 2 Polish. Any other value falls through to Russian, so the function
  // has no failing input; lang_next steps through 1, 2 and 3, and 3 is thus the setting that shows
  // Russian here.
  if (lang == 1) return en;
  if (lang == 2) return pl;
  return ru;
}

// The guide has one page per chapter, and the first string of a page is its heading. The texts
// describe behaviour coded elsewhere and must follow it: the Y/N rule mirrors ask_yes_no, the keys
// that end or refuse a number and the A..Z variables mirror NUM_INPUT and num_parse, and the list
// of Russian letters mirrors the pairs tested in KEY_CMD. Changing one of those means changing the
// chapter too.
const std::vector<InfoPage>& info_guide() {
  // The outer braces list pages and the inner ones list lines. A new chapter is a further inner
  // block, and callers can take the page count from the vector's size. The elements are only
  // pointers to string literals, which live for the whole run.
  static const std::vector<InfoPage> pages = {
      {
          "              Особенности интерфейса",
          "Программа управляется в основном с клавиатуры. Меню выводится",
          "в полосе внизу окна: заголовок и до девяти пунктов в трех колонках.",
          "Пункт выбирается цифрой 1..9 или щелчком левой кнопки мыши.",
          "Справа от меню - кнопки: тип меню, цвет фона, сетка, помощь",
          "и кнопки управления изображением (B, R, Z, стрелки, Up, Dn).",
          "Строки подсказок и вопросов выводятся в тех же строках, что и меню.",
          "Вопрос, оканчивающийся на (Y/N), ждет одну клавишу: только Y",
          "означает да, любая другая клавиша - нет.",
          "Числа вводятся в строке подсказки; Enter, ] или пробел - ввод,",
          "Esc или [ - отказ, пустой ввод оставляет прежнее значение.",
          "Вместо числа можно ввести букву A..Z - значение переменной.",
          "Ctrl-K переключает язык меню.",
      },
      {
          "              Выход из программы",
          "Выход - клавиша Ctrl-Z в любом меню; программа спрашивает,",
          "записать ли схему, и завершает работу.",
          "Клавиши Esc и [ возвращают в предыдущее меню; в главном меню",
          "Esc заканчивает работу программы.",
          "Перед выходом запишите схему и чертеж в файлы: несохраненные",
          "данные теряются.",
      },
      {
          "              Управление изображением",
          "Стрелки поворачивают изображение (после клавиш , и <)",
          "или сдвигают его (после клавиш . и >).",
          ", - поворот на 15 градусов,  < - поворот на 5 градусов,",
          ". - сдвиг на четверть окна,  > - сдвиг на восьмую часть окна.",
          "PgUp и PgDn, колесо мыши, Shift+ и Shift- увеличивают и уменьшают",
          "изображение; Shift+ и Shift- - относительно точки под мышью.",
          "B - все изображение в окне, Z - окно увеличения двумя углами,",
          "Ctrl-V и цифра - запомнить вид, V и цифра - вызвать вид.",
          "! - одно окно, Shift-2 - два окна, $ - четыре окна,",
          "TAB - следующее окно.  R - перерисовать изображение.",
      },
      {
          "              Управляющие клавиши",
          "1..9 - выбор пункта меню.",
          "], Enter, правая кнопка мыши - завершить; [, Esc - отказ.",
          "R - перерисовать, Ctrl-R - перерисовать все окна.",
          "G - глубина плоскости курсора, E - экранная плоскость рабочая.",
          "X - шаг сетки, Ctrl-D - удалить последний объект.",
          "Ctrl-Q - закраска поверхностей.",
          "; - цвет фона, ? - информация, / - тип меню, Ctrl-K - язык.",
          "Команды действуют и при русской раскладке клавиатуры:",
          "И = B, К = R, Я = Z, М = V, П = G, У = E, Ч = X.",
      },
      {
          "              Переход в другое меню",
          "Клавиша, которую меню не знает, передается вызвавшему меню.",
          "Поэтому из любого меню можно перейти:",
          "  F - в главное меню,  J - в меню расчета рамы,",
          "  P, L, A, M, S - в меню построений.",
          "], [, Enter и Esc возвращают на одно меню назад.",
      },
      {
          "              Выбор курсором",
          "Курсор движется стрелками с шагом курсора (X - шаг,",
          "+ и - изменяют шаг), Shift-стрелки - вдоль оси Z.",
          "Пробел или левая кнопка мыши - взять точку в центре курсора.",
          "E - ближайший узел сетки, K - ввод координат числами,",
          "D - смещение от последней точки.",
          "Объект выбирается буквой его типа под курсором:",
          "  P - точка, L - линия, A - дуга, M - ломаная,",
          "  C - кривая, T - текст, U - поверхность.",
          "/ - включить или выключить мышь.",
      },
  };
  return pages;
}

// Uses the same page form as info_guide, so one viewer can show both. There is a single page now,
// yet the result is still a list, and another page can be added without touching the signature.
const std::vector<InfoPage>& info_system() {
  static const std::vector<InfoPage> pages = {
      {
          "              О САПР Заверта",
          "Заверта - система трехмерного черчения с управлением",
          "с клавиатуры. Она хранит геометрические объекты: точки, линии,",
          "дуги, ломаные, сплайны, плоскости со штриховкой и тексты,",
          "строит их по формулам и геометрическим построениям,",
          "показывает в одном, двух или четырех окнах с любыми видами",
          "и выводит в файлы чертежа, DXF, HPGL и на принтер.",
          "Расчет пространственной рамы построен на ядре этой системы",
          "и пользуется всеми ее построениями для задания узлов.",
      },
  };
  return pages;
}

}  // namespace ui
