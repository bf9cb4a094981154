#pragma once
// The calculations menu "Расчеты": 1 "Расчет" runs the analysis of the frame
// and redraws the picture with the summary report; 4 edits the bending-
// stiffness coefficient of the section sizes. Items 2, 3 and 5 (pipe sizing)
// show the menu again. Any key other than a digit 1..5 leaves the menu and is
// handed back in `key`.
#include "app/layer.h"

namespace app {
void calc_menu(int& key);

}  // namespace app
