// The materials block of the frame data file.
#include "frame/material.h"
#include "base/textio.h"
#include "base/text.h"

void MATERIALS_WRITE(std::string& out) {
  PUT_LINE(out, T(" Материалов"));
  PUT_LINE(out, std::to_string(MATERIALS.count));
  PUT_LINE(out, T("    E     Sраст  Sсж   Плотность"));
  int n = MATERIALS.count < MATERIAL_CAP ? MATERIALS.count : MATERIAL_CAP;
  for (int i = 1; i <= n; ++i) {
    const Material& m = MATERIALS.mat[i];
    PUT_LINE(out, FMT_I(i, 3) + " " + FMT_F(m.e, 8, 1) + " " + FMT_F(m.tensile, 6, 1) + " " +
                      FMT_F(m.compressive, 6, 1) + " " + FMT_F(m.density, 5, 2) + " " + m.name);
  }
}

bool MATERIALS_READ(TextIn& in, Cp866& note) {
  MaterialState staged = MATERIALS;
  int32_t count = 0;
  if (!in.next_line(T("заголовок материалов")) || !in.next_line(T("число материалов")) ||
      !in.read_int(count, T("число материалов")))
    return false;
  if (count < 0) return in.fail(T("отрицательное число материалов"));
  if (!in.next_line(T("заголовок таблицы материалов"))) return false;
  for (int i = 1; i <= count; ++i) {
    int32_t index;
    Material m;
    if (!in.next_line(T("строка материала")) || !in.read_int(index, T("номер материала")) ||
        !in.read_real(m.e, T("модуль упругости")) || !in.read_real(m.tensile, T("Sраст")) ||
        !in.read_real(m.compressive, T("Sсж")) || !in.read_real(m.density, T("плотность")))
      return false;
    if (i > MATERIAL_CAP) continue;
    std::string name = in.rest();
    if (name.size() > 1 && name[0] == ' ') name.erase(0, 1);
    if (name.size() > MATERIAL_NAME_MAX) name.resize(MATERIAL_NAME_MAX);
    m.name = name;
    staged.mat[i] = m;
  }
  if (count > MATERIAL_CAP) {
    note = T("Материалов в файле ") + T(std::to_string(count)) + T(", прочитано ") +
           T(std::to_string(MATERIAL_CAP));
    count = MATERIAL_CAP;
  }
  staged.count = count;
  MATERIALS = staged;
  return true;
}
