#pragma once
// Drawing the whole picture once into a writer: the output mode set, the
// writer installed into the flush seam, WID_RIS, and both put back. The
// picture's routines stop at a waiting key on the screen; a file must hold
// the whole picture, so while it is written no key is reported waiting (the
// keys typed meanwhile are read afterwards).
#include "output/layer.h"
#include <string>

namespace output {

// The text a DXF, GEO or TRE writer is filling while the picture is drawn
// (nothing between writes).
struct WriterState {
  std::string* out = nullptr;
};

extern WriterState g_writer;

void writer_reset();

void draw_whole_picture(int mode, void (*writer)(int mode));

}  // namespace output
