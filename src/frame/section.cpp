/*
 * Keeps the shared size table g_sections and derives section properties from it on each request.
 * SECTION_PROPS fetches a size through SECTION_GET and hands its dimensions and the table's
 * bend_coef to section_props_of. A bad size number raises no error: it travels as type none and
 * comes out as all zeros, which section_props_usable then rejects.
 */
#include "frame/section.h"

#include <cmath>

#include "base/number.h"
#include "base/text.h"

namespace frame {

SectionState g_sections;

void section_reset() { g_sections = SectionState{}; }

SectionSize SECTION_GET(int n) {
  if (n < 1 || n > section_cap) {
    SectionSize none;
    // A default SectionSize is a 10 x 1 bar, so every field has to be cleared explicitly.
    none.type = SectionType::none;
    none.p[0] = none.p[1] = none.p[2] = none.p[3] = 0;
    none.material = 0;
    return none;
  }
  return g_sections.size[n];
}

// Type and dimensions are stored unchecked, and g_sections.count is not changed.
void SECTION_SET(int n, int type, int material, float p1, float p2, float p3, float p4) {
  if (n < 1 || n > section_cap) return;
  SectionSize& s = g_sections.size[n];
  s.type = type;
  s.material = material;
  s.p[0] = p1;
  s.p[1] = p2;
  s.p[2] = p3;
  s.p[3] = p4;
}

Cp866 SECTION_TYPE_NAME(int type) {
  switch (type) {
    // The trailing space pads the name to the five letters of the next three, which keeps
    // SECTION_LINE columns aligned.
    case SectionType::bar: return T("Брус ");
    case SectionType::ibeam: return T("Балка");
    case SectionType::pipe: return T("Труба");
    case SectionType::box: return T("Короб");
    case SectionType::plate: return T("Пластина");
    default: return T("Не задан");
  }
}

// Every formula is evaluated in extended precision and each result stored as
// single precision; later formulas use the stored single values of F, e and
// Jy where they refer to them.
SectionProps section_props_of(int type, const float p[4], float bend_coef) {
  using X = long double;
  const X pi = 3.141592653589793238462643383279502884L;
  SectionProps r;
  switch (type) {
    case SectionType::bar: {
      X h = p[0], b = p[1];
      r.F = float(h * b);
      r.Jy = float(X(r.F) * b * b / 12);
      r.Jz = float(X(r.F) * h * h / 12);
      r.Jk = float(X(r.F) * h * b / 12);
      r.e = 0;
      r.c1 = float(h / 2);
      r.c2 = float(b / 2);
      break;
    }
    case SectionType::ibeam: {
      X h = p[0], tw = p[1], bf = p[2], tf = p[3];
      r.F = float(h * tw + 2 * bf * tf);
      // Guards the division by F; otherwise the remaining properties stay 0.
      if (r.F > 0) {
        r.e = float(h * (h * tw / 2 + bf * tf) / X(r.F));
        r.Jy = float(bf * bf * bf * tf / 6 + h * tw * tw * tw / 12);
        // Inertia about one flange line, shifted to the centroid by subtracting F * e * e. For h =
        // 20, tw = 1, bf = 10, tf = 1: F = 40, e = 10, and Jz = 6666.7 - 4000 = 2666.7.
        r.Jz = float(h * h * (h * tw / 3 + bf * tf) - X(r.F) * X(r.e) * X(r.e));
        r.Jk = float(2 * bf * tf * tf * tf / 3 + h * tw * tw * tw / 3);
        r.c1 = float(h / 2);
        r.c2 = float(bf / 2);
      }
      break;
    }
    case SectionType::pipe: {
      X D = p[0], t = p[1];
      X d = D - 2 * t;
      // fabs matters when t exceeds D: d is then below -D and the difference of squares is
      // negative.
      r.F = float(pi * std::fabs(D * D - d * d) / 4);
      r.Jy = float(pi * std::fabs(D * D * D * D - d * d * d * d) / 64);
      r.Jz = r.Jy;
      r.Jk = float(2 * X(r.Jy));
      r.e = 0;
      r.c1 = float(D / 2);
      r.c2 = float(D / 2);
      break;
    }
    case SectionType::box: {
      X h = p[0], b = p[1], tv = p[2], th = p[3];
      r.F = float(2 * (tv * h + th * b));
      if (r.F > 0) {
        r.Jy = float(b * b * (th * b / 6 + tv * h / 2));
        r.Jz = float(h * h * (th * b / 2 + tv * h / 6));
        r.Jk = float(2 * h * b * (tv * h + th * b));
        r.e = 0;
        r.c1 = float(h / 2);
        r.c2 = float(b / 2);
      }
      break;
    }
    case SectionType::plate:
      r.F = p[0];
      // Returns before the scaling; the moments stay 0, so section_props_usable is false for a
      // plate.
      return r;
    default:
      return r;
  }
  // Scaling comes last, so the pipe's Jk, taken from Jy, is scaled once and not twice.
  r.Jy = float(X(r.Jy) * X(bend_coef));
  r.Jz = float(X(r.Jz) * X(bend_coef));
  r.Jk = float(X(r.Jk) * X(bend_coef));
  return r;
}

SectionProps SECTION_PROPS(int n) {
  SectionSize s = SECTION_GET(n);
  return section_props_of(s.type, s.p, g_sections.bend_coef);
}

bool section_props_usable(const SectionProps& s) {
  // e is left out because it is 0 for bar, pipe and box. The negated comparison also catches NaN.
  for (float v : {s.F, s.Jy, s.Jz, s.Jk, s.c1, s.c2})
    if (!(v > 0) || !std::isfinite(v)) return false;
  return true;
}

Cp866 SECTION_LINE(int n) {
  SectionSize s = SECTION_GET(n);
  Cp866 r = SECTION_TYPE_NAME(s.type) + " " + T(std::to_string(n));
  for (float v : s.p) r += " " + NUM_TO_STR(v, 3, 1);
  return r;
}

}  // namespace frame
