/*
 * Keeps the global material table and fills, changes and looks up its entries by number.
 */
#include "frame/material.h"

#include "base/text.h"

namespace frame {

MaterialState g_materials;

void material_reset() {
  g_materials.count = material_builtin;
  g_materials.current = 1;
  // Slot 0 is cleared as well, and numbers 6 to 10 stay empty once the five built-in materials are
  // set.
  for (auto& m : g_materials.mat) m = Material{};
  MATERIAL_SET(1, 200000, 290, 290, 7.8f, T("Сталь"));
  MATERIAL_SET(2, 72000, 420, 420, 2.8f, T("Алюминий"));
  MATERIAL_SET(3, 110000, 800, 800, 4.0f, T("Титан"));
  MATERIAL_SET(4, 10000, 83, 35, 0.6f, T("Дерево"));
  MATERIAL_SET(5, 20000, 240, 240, 1.4f, T("Стеклопластик"));
}

void MATERIAL_SET(int n, float e, float tensile, float compressive, float density,
                  const Cp866& name) {
  if (n < 1 || n > material_cap) return;
  Material& m = g_materials.mat[n];
  m.e = e;
  m.tensile = tensile;
  m.compressive = compressive;
  m.density = density;
  // The cut is made in CP866 bytes, which are one per character.
  m.name = name.bytes().substr(0, material_name_max);
}

Material MATERIAL_GET(int n) {
  if (n < 1 || n > material_cap) return Material{};
  return g_materials.mat[n];
}

}  // namespace frame
