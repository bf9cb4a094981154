// TXT: 28 words: origin, second and third point (they fix the direction,
// length, height and slant of the line), font number, ten integer and eight
// real words carried along unchanged; one text line. Records of 10 words
// (without the carried words) are accepted.
#include "display/buffer.h"
#include "drawing/objects.h"
#include "drawing/make.h"
#include "drawing/store.h"

namespace drawing {

namespace {
void text_extra(long a) {
  read_header(a);
  const ObjHeader h = g_objects.head;
  if (h.ngeom < 9) return;
  float O[3], A[3], B[3];
  mas_get3(h.geom, O[0], O[1], O[2]);
  mas_get3(h.geom + 3, A[0], A[1], A[2]);
  mas_get3(h.geom + 6, B[0], B[1], B[2]);
  const int font = h.ngeom > 9 ? int(mas_get_int(h.geom + 9)) : 0;
  BUF_TEXT(object_text(a).bytes(), O, A, B, font);
}

long text_transform(long a, int type) {
  return transform_copy(a, type, {WordRole::Point, WordRole::Point, WordRole::Point});
}
}  // namespace

void register_text(KindOps& k) {
  k.short_name = "TXT";
  k.long_name = Cp866();
  install_hook(k.extra, text_extra);
  // Without a display block the text is drawn by the same procedure.
  install_hook(k.outline, text_extra);
  install_hook(k.transform, text_transform);
}

long make_text(Pt O, Pt A, Pt B, int font, const Cp866& text, int command, const std::vector<long>& from,
               Reporter& report) {
  return make_object(Kind::text, {O.x, O.y, O.z, A.x, A.y, A.z, B.x, B.y, B.z, float(font)}, command, from, report,
                     &text);
}

}  // namespace drawing
