#pragma once
// Drawing the whole picture once into a writer: the output mode set, the
// writer installed into the flush seam, WID_RIS, and both put back. The
// picture's routines stop at a waiting key on the screen; a file must hold
// the whole picture, so while it is written no key is reported waiting (the
// keys typed meanwhile are read afterwards).
#include "output/layer.h"

namespace output {

void draw_whole_picture(int mode, void (*writer)(int mode));

}  // namespace output
