#pragma once
// The material table: modulus of elasticity, strengths, density and name of
// up to ten materials. Section sizes refer to a material by number.
#include "frame/layer.h"
#include <string>
#include <string_view>

#include "base/text.h"
#include "frame/model.h"
namespace base { class TextIn; }

namespace frame {

struct Material {
  float e = 0;            // modulus of elasticity
  float tensile = 0;      // allowable stress in tension
  float compressive = 0;  // allowable stress in compression
  float density = 0;
  std::string name;       // CP866, at most 40 characters
};

constexpr int material_name_max = 40;
// The largest values the file's materials block holds (the reader refuses
// more): modulus and strengths, density.
constexpr double material_value_max = 1e12;
constexpr double material_density_max = 1e9;
constexpr int material_builtin = 5;

struct MaterialState {
  int count = material_builtin;  // materials written to and read from the file
  int current = 1;               // material shown and returned by the dialog
  Material mat[material_cap + 1];
};

extern MaterialState g_materials;

// Five built-in materials, five empty "other" materials, count 5, current 1.
void material_reset();

// Stores material n (1..10; other numbers are ignored), the name cut to 40.
void MATERIAL_SET(int n, float e, float tensile, float compressive, float density,
                  const Cp866& name);
// Material n; a number outside 1..10 gives an all-zero material, which the
// analysis reports as a missing modulus.
Material MATERIAL_GET(int n);

// The materials block of the frame data file, appended with CR LF line ends.
void MATERIALS_WRITE(std::string& out);
// Reads the block into a staging table: the count read replaces the count,
// entries above it keep their values. A count above 10 reads 10 materials,
// skips the rest of their lines and leaves a note in `note`. Returns false
// (with the reader's error set) on a malformed block; g_materials is then
// untouched.
bool MATERIALS_READ(TextIn& in, Cp866& note);

}  // namespace frame
