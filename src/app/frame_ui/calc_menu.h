#pragma once
// The calculations menu "Расчеты": 1 "Расчет" runs the analysis of the frame
// and redraws the picture with the summary report; 2 writes the tube length
// per diameter class on the screen; 3 gives pipe bars the smallest adequate
// pipe size; 4 edits the bending-stiffness coefficient of the section sizes;
// 5 writes the material list per section size; 6 switches the runs that
// follow to results without the stabilising springs and back ("Без пружин:
// да/нет"). Wall thickness and class step start at 1 and 5 each time the
// menu opens. Any key other than a digit 1..6 leaves the menu and is handed
// back in `key`.
#include <vector>

#include "app/layer.h"
#include "base/text.h"

namespace app {
void calc_menu(int& key);

// Items 2, 3 and 5 (installed as the menu commands pipe_diameters,
// pipe_sizes and section_data): the classes written on the screen, the
// question and the reassignment, the section-size table on the screen.
void pipe_diameters_menu(int& key);
void pipe_sizes_menu(int& key);
void section_data_menu(int& key);

// Where the lines of items 2 and 5 are written: from pixel (20, 10) down, 10
// pixels apart, and in further columns to the right when they do not fit
// above `bottom` (the top of the Menu panel), so that no line, the total
// least of all, is lost; a line is not shown only when its column does not
// fit in `width` either. `last_y` > 0 is a fixed place for the last line
// (the total mass of the section table), kept where it fits.
struct ScreenPlace {
  int x = 0, y = 0;
  int room = 0;  // width in pixels left for the text
  bool shown = false;
};
inline constexpr int screen_line_height = 7, screen_line_advance = 6;  // fits the 10-pixel pitch
std::vector<ScreenPlace> place_screen_lines(const std::vector<base::Cp866>& lines, int last_y, int width, int bottom);

}  // namespace app
