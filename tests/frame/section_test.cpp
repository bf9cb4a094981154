/*
 * Checks the section and material tables through their public calls, with each result compared to
 * figures written into the tests. The tables are shared global state, so a test that reads or
 * writes them first calls reset_all to drop what earlier tests stored. Data goes in through
 * SECTION_SET or MATERIAL_SET under a number starting at 1, and comes back as stored values,
 * computed properties or display text. Numbers outside a table are covered too: writes are dropped
 * and reads give empty values.
 */
#include <gtest/gtest.h>

#include "app/shell/reset.h"
#include "frame/material.h"
#include "frame/section.h"
#include "base/text.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

// One row holds the inputs, then the expected results. A coef of 2 doubles Jy, Jz and Jk but
// leaves F, e, c1 and c2 alone: for pipe 100x5, Jy goes from 1688115.2 to 3376230.4 while F stays
// 1492.2565.
struct PropsCase {
  const char* what;
  int type;
  float p[4];
  float coef;
  float F, Jy, Jz, Jk, e, c1, c2;
};

// Figures worked out by hand from the textbook formulas.
const PropsCase prop_cases[] = {
    {"pipe 100x5", SectionType::pipe, {100, 5, 0, 0}, 1, 1492.2565f, 1688115.2f, 1688115.2f, 3376230.4f, 0, 50, 50},
    {"box 200x100x10x10", SectionType::box, {200, 100, 10, 10}, 1, 6000, 11666666.7f, 33333333.3f, 120000000, 0, 100, 50},
    {"I-beam 200/6/100/10", SectionType::ibeam, {200, 6, 100, 10}, 1, 3200, 1670266.7f, 24000000, 81066.67f, 100, 100, 50},
    {"solid 10x1", SectionType::bar, {10, 1, 1, 1}, 1, 10, 10.0f / 12, 1000.0f / 12, 100.0f / 12, 0, 5, 0.5f},
    {"pipe, coefficient 2", SectionType::pipe, {100, 5, 0, 0}, 2, 1492.2565f, 3376230.4f, 3376230.4f, 6752460.8f, 0, 50, 50},
    {"box, coefficient 2", SectionType::box, {200, 100, 10, 10}, 2, 6000, 23333333.3f, 66666666.7f, 240000000, 0, 100, 50},
    {"I-beam, coefficient 2", SectionType::ibeam, {200, 6, 100, 10}, 2, 3200, 3340533.3f, 48000000, 162133.3f, 100, 100, 50},
    {"plate: thickness only", SectionType::plate, {12, 3, 4, 5}, 1, 12, 0, 0, 0, 0, 0, 0},
    {"type 0: nothing", SectionType::none, {12, 3, 4, 5}, 1, 0, 0, 0, 0, 0, 0, 0},
    {"unknown type: nothing", 9, {12, 3, 4, 5}, 1, 0, 0, 0, 0, 0, 0, 0},
    {"I-beam of zero area", SectionType::ibeam, {0, 0, 0, 0}, 1, 0, 0, 0, 0, 0, 0, 0},
    {"box of zero area", SectionType::box, {200, 100, 0, 0}, 1, 0, 0, 0, 0, 0, 0, 0},
};

TEST(SectionProps, TableOfShapes) {
  for (const auto& c : prop_cases) {
    SCOPED_TRACE(c.what);
    reset_all();
    // Must follow reset_all, which puts the coefficient back to 1.
    g_sections.bend_coef = c.coef;
    SECTION_SET(7, c.type, 1, c.p[0], c.p[1], c.p[2], c.p[3]);
    SectionProps r = SECTION_PROPS(7);
    EXPECT_FLOAT_EQ(r.F, c.F);
    EXPECT_FLOAT_EQ(r.Jy, c.Jy);
    EXPECT_FLOAT_EQ(r.Jz, c.Jz);
    EXPECT_FLOAT_EQ(r.Jk, c.Jk);
    EXPECT_FLOAT_EQ(r.e, c.e);
    EXPECT_EQ(r.zero, 0.0f);
    EXPECT_FLOAT_EQ(r.c1, c.c1);
    EXPECT_FLOAT_EQ(r.c2, c.c2);
  }
}

TEST(SectionProps, ExtendedPrecisionRoundedOnceToSingle) {
  // Whole-number results must come out exact, not one unit off.
  reset_all();
  SECTION_SET(1, SectionType::ibeam, 1, 200, 6, 100, 10);
  EXPECT_EQ(SECTION_PROPS(1).Jz, 24000000.0f);
  EXPECT_EQ(SECTION_PROPS(1).e, 100.0f);
  SECTION_SET(2, SectionType::box, 1, 200, 100, 10, 10);
  EXPECT_EQ(SECTION_PROPS(2).Jk, 120000000.0f);
  // The quotient is not whole, so the expected value is also formed in long double and rounded to
  // float once; rounding earlier could land on a neighbouring float.
  EXPECT_EQ(SECTION_PROPS(2).Jz, float(100000000.0L / 3));
}

TEST(SectionProps, UsableOnlyWithPositiveStiffness) {
  reset_all();
  // After a reset entry 1 already holds the default bar, so it is usable without being set.
  EXPECT_TRUE(section_props_usable(SECTION_PROPS(1)));
  // A plate gets a non-zero F but zero Jy, Jz and Jk, so F alone does not make a section usable.
  SECTION_SET(2, SectionType::plate, 1, 5, 0, 0, 0);
  EXPECT_FALSE(section_props_usable(SECTION_PROPS(2)));
  SECTION_SET(3, SectionType::none, 1, 5, 5, 5, 5);
  EXPECT_FALSE(section_props_usable(SECTION_PROPS(3)));
  EXPECT_FALSE(section_props_usable(SECTION_PROPS(51)));
  EXPECT_FALSE(section_props_usable(SECTION_PROPS(0)));
}

TEST(SectionTable, StartValuesAndRange) {
  reset_all();
  // The count starts at 3 even though every entry up to section_cap is filled with the default
  // bar, so it does not tell which entries hold data.
  EXPECT_EQ(g_sections.count, 3);
  EXPECT_EQ(g_sections.bend_coef, 1.0f);
  for (int n = 1; n <= section_cap; ++n) {
    SectionSize s = SECTION_GET(n);
    EXPECT_EQ(s.type, SectionType::bar);
    EXPECT_EQ(s.material, 1);
    EXPECT_EQ(s.p[0], 10.0f);
    EXPECT_EQ(s.p[3], 1.0f);
  }
  EXPECT_EQ(SECTION_GET(0).type, SectionType::none);
  EXPECT_EQ(SECTION_GET(255).type, SectionType::none);
  SECTION_SET(51, SectionType::pipe, 2, 1, 1, 1, 1);  // ignored, nothing written past the table
  // The two blanks before the 1 match the trailing blank in the type name plus a separator.
  EXPECT_EQ(to_utf8(SECTION_LINE(1)), "Брус  1 10.0 1.0 1.0 1.0");
  SECTION_SET(12, SectionType::pipe, 2, 114, 4.5f, 0, 0);
  EXPECT_EQ(to_utf8(SECTION_LINE(12)), "Труба 12 114.0 4.5 0.0 0.0");
}

TEST(SectionTable, TypeNames) {
  const char* names[] = {"Не задан", "Брус ", "Балка", "Труба", "Короб", "Пластина", "Не задан"};
  for (int t = 0; t <= 6; ++t) EXPECT_EQ(to_utf8(SECTION_TYPE_NAME(t)), names[t]);
  EXPECT_EQ(to_utf8(SECTION_TYPE_NAME(-1)), "Не задан");
}

TEST(MaterialTable, BuiltInValuesAndLimits) {
  reset_all();
  EXPECT_EQ(g_materials.count, 5);
  EXPECT_EQ(g_materials.current, 1);
  Material wood = MATERIAL_GET(4);
  EXPECT_EQ(to_utf8(Cp866::from_bytes(wood.name)), "Дерево");
  EXPECT_EQ(wood.e, 10000.0f);
  EXPECT_EQ(wood.tensile, 83.0f);
  EXPECT_EQ(wood.compressive, 35.0f);
  EXPECT_EQ(wood.density, 0.6f);
  EXPECT_EQ(MATERIAL_GET(1).e, 200000.0f);
  EXPECT_EQ(MATERIAL_GET(5).density, 1.4f);
  // Entry 6 is inside the table but past the five built-in materials; it reads as zero, just like
  // the out-of-range numbers 0 and 11.
  EXPECT_EQ(MATERIAL_GET(6).e, 0.0f);
  EXPECT_TRUE(MATERIAL_GET(10).name.empty());
  EXPECT_EQ(MATERIAL_GET(0).e, 0.0f);
  EXPECT_EQ(MATERIAL_GET(11).e, 0.0f);

  MATERIAL_SET(7, 1, 2, 3, 4, Cp866::from_bytes(std::string(60, 'x')));
  // Names are cut to 40 bytes, so the 60 given here lose their last 20.
  EXPECT_EQ(MATERIAL_GET(7).name.size(), 40u);
  MATERIAL_SET(11, 1, 2, 3, 4, T("y"));  // ignored
  MATERIAL_SET(0, 1, 2, 3, 4, T("y"));
  // Shows that the write to number 0 did not spill into the first material.
  EXPECT_EQ(MATERIAL_GET(1).e, 200000.0f);
}

}  // namespace
