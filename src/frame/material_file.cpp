// The materials block of the frame data file.
#include "frame/material.h"
#include "base/textio.h"
#include "base/text.h"

namespace frame {

void MATERIALS_WRITE(std::string& out) {
  put_line(out, T(" Материалов"));
  put_line(out, std::to_string(g_materials.count));
  put_line(out, T("    E     Sраст  Sсж   Плотность"));
  // The table has ten usable slots, so the rows written stop there even if the count is larger.
  int n = g_materials.count < material_cap ? g_materials.count : material_cap;
  for (int i = 1; i <= n; ++i) {
    const Material& m = g_materials.mat[i];
    put_line(out, fmt_i(i, 3) + " " + fmt_f(m.e, 8, 1) + " " + fmt_f(m.tensile, 6, 1) + " " +
                      fmt_f(m.compressive, 6, 1) + " " + fmt_f(m.density, 5, 2) + " " + m.name);
  }
}

bool MATERIALS_READ(TextIn& in, Cp866& note) {
  MaterialState staged = g_materials;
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
        !in.read_real(m.e, T("модуль упругости"), material_value_max) ||
        !in.read_real(m.tensile, T("Sраст"), material_value_max) ||
        !in.read_real(m.compressive, T("Sсж"), material_value_max) ||
        !in.read_real(m.density, T("плотность"), material_density_max))
      return false;
    // The numbers of a surplus row have been read and checked by now, so a bad value in row 11
    // still fails the block. The index read from the line is not used: the position of the row
    // decides the slot.
    if (i > material_cap) continue;
    std::string name = in.rest();
    // Drops the one blank that MATERIALS_WRITE puts between the density and the name; further
    // blanks stay part of the name.
    if (name.size() > 1 && name[0] == ' ') name.erase(0, 1);
    if (name.size() > material_name_max) name.resize(material_name_max);
    m.name = name;
    staged.mat[i] = m;
  }
  if (count > material_cap) {
    // The note has to be built before count is cut, because it quotes the number found in the
    // file.
    note = T("Материалов в файле ") + T(std::to_string(count)) + T(", прочитано ") +
           T(std::to_string(material_cap));
    count = material_cap;
  }
  staged.count = count;
  // The live table changes in this one assignment, after the last line that can fail.
  g_materials = staged;
  return true;
}

}  // namespace frame
