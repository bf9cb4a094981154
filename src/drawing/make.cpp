// The record of any kind from its geometry words: see make.h.
#include "drawing/make.h"

#include <cmath>

#include "drawing/objects.h"
#include "drawing/store.h"

namespace drawing {

Cp866 msg_zero_length() { return T(" ***  Длина прямой равна 0. ;Line of zero length"); }
Cp866 msg_bad_geometry() { return T(" ***  Ошибка в геометрии. ;Bad geometry"); }

long make_object(int kind, const std::vector<float>& geom, int command, const std::vector<long>& from,
                 Reporter& report, const Cp866* text) {
  // Checked before begin_object, so refused geometry takes no object number and leaves the store
  // untouched.
  for (float v : geom)
    if (!std::isfinite(v)) {
      report.message(0, msg_bad_geometry(), Pause::Key);
      return 0;
    }
  const long a = begin_object(int(geom.size()), int(from.size()), text ? 1 : 0);
  if (a == 0) return 0;
  ObjHeader& h = g_objects.head;
  // begin_object has already put a one-blank string behind the text word; its number is read back
  // here and the text replaced.
  if (text) TXT_SET(int(mas_get_int(h.text)), *text);
  for (size_t i = 0; i < geom.size(); ++i) MAS_PUT(h.geom + long(i), geom[i]);
  for (size_t i = 0; i < from.size(); ++i) MAS_PUT(h.par + long(i), float(from[i]));
  h.command = command;
  // Must come before finish_object, which rereads the header from the store: a command set only in
  // g_objects.head would be lost.
  write_header(a);
  finish_object(kind);
  return a;
}

}  // namespace drawing
