#include <gtest/gtest.h>

#include "base/text.h"

TEST(Cp866, RoundTripAndCodes) {
  EXPECT_EQ(T("A"), "A");
  EXPECT_EQ(static_cast<unsigned char>(T("А")[0]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(T("я")[0]), 0xEF);
  EXPECT_EQ(static_cast<unsigned char>(T("Ё")[0]), 0xF0);
  EXPECT_EQ(static_cast<unsigned char>(T("π")[0]), 215);
  EXPECT_EQ(static_cast<unsigned char>(T("Ω")[0]), 199);
  const char* s = "Расчет пространственной рамы αβγ №1";
  EXPECT_EQ(to_utf8(T(s)), s);
}
