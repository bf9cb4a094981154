#include "frame/material.h"

#include "base/text.h"

MaterialState MATERIALS;

void MATERIAL_RESET() {
  MATERIALS.count = MATERIAL_BUILTIN;
  MATERIALS.current = 1;
  for (auto& m : MATERIALS.mat) m = Material{};
  MATERIAL_SET(1, 200000, 290, 290, 7.8f, T("Сталь"));
  MATERIAL_SET(2, 72000, 420, 420, 2.8f, T("Алюминий"));
  MATERIAL_SET(3, 110000, 800, 800, 4.0f, T("Титан"));
  MATERIAL_SET(4, 10000, 83, 35, 0.6f, T("Дерево"));
  MATERIAL_SET(5, 20000, 240, 240, 1.4f, T("Стеклопластик"));
}

void MATERIAL_SET(int n, float e, float tensile, float compressive, float density,
                  const Cp866& name) {
  if (n < 1 || n > MATERIAL_CAP) return;
  Material& m = MATERIALS.mat[n];
  m.e = e;
  m.tensile = tensile;
  m.compressive = compressive;
  m.density = density;
  m.name = name.bytes().substr(0, MATERIAL_NAME_MAX);
}

Material MATERIAL_GET(int n) {
  if (n < 1 || n > MATERIAL_CAP) return Material{};
  return MATERIALS.mat[n];
}
