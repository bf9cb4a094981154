#pragma once
// The calculations menu "Расчеты": 1 "Расчет" runs the analysis of the frame
// and redraws the picture with the summary report; 2 writes the tube length
// per diameter class on the screen; 3 gives pipe bars the smallest adequate
// pipe size; 4 edits the bending-stiffness coefficient of the section sizes;
// 5 writes the material list per section size. Wall thickness and class step
// start at 1 and 5 each time the menu opens. Any key other than a digit
// 1..5 leaves the menu and is handed back in `key`.
#include "app/layer.h"

namespace app {
void calc_menu(int& key);

// Items 2, 3 and 5 (installed as the menu commands pipe_diameters,
// pipe_sizes and section_data): the classes written on the screen, the
// question and the reassignment, the section-size table on the screen.
void pipe_diameters_menu(int& key);
void pipe_sizes_menu(int& key);
void section_data_menu(int& key);

}  // namespace app
