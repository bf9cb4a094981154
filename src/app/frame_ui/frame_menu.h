#pragma once
// The frame-analysis menu ("Расчет пространственной рамы") and the frame File
// menu. Both return the key that ended them; "~" means: end the program.
#include "app/layer.h"

namespace app {
void FRAME_MENU(int& key);
void FRAME_FILE_MENU(int& key);

}  // namespace app
