// The loads menu inside the running program (headless backend, key script):
// reached from the frame-analysis menu, nodes picked as in the frame menu
// (Q and the node number).
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "frame/model.h"

using namespace frame;

namespace {

// Runs of blanks count as one: the test looks at texts, not at alignment.
std::string squeeze(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

bool screen_has(const HeadlessRun& r, const std::string& text) {
  for (const auto& sc : r.screens)
    if (squeeze(sc).find(squeeze(text)) != std::string::npos) return true;
  return false;
}

TEST(LoadsInProgram, CaseCreatedNamedFilledAndSummed) {
  std::string s = " J8";                                  // start message, frame menu, loads
  s += "12{Enter}Y";                                      // new case 2
  s += "9{Backspace}{Backspace}{Backspace}{Backspace}";   // rename "Название" ...
  s += "{Backspace}{Backspace}{Backspace}{Backspace}Wind{Enter}";
  s += "21100{Enter}";                                    // Px = 100
  s += "7Q{Right}{Right}{Right}{Right}{Right}Q{Esc}{Esc}";  // to nodes 1 and 3 (the cursor at 0, then 500)
  s += "52{Enter}";                                       // all loads doubled
  s += "7{Esc}";                                          // force sums
  s += "{Esc}";
  headless_prepare(s);
  for (int k = 0; k < 3; ++k) NODE_ADD(250.0f * k, 0, 0);
  HeadlessRun r = headless_main(nullptr);
  ASSERT_TRUE(r.exhausted);
  EXPECT_TRUE(screen_has(r, "Нагрузки. Расчетных случаев 1"));
  EXPECT_TRUE(screen_has(r, "Новый расчетный случай? (Y/N)"));
  EXPECT_TRUE(screen_has(r, "Нагрузки. Расчетных случаев 2"));
  EXPECT_TRUE(screen_has(r, "Wind"));
  EXPECT_TRUE(screen_has(r, "Узел - Q :"));
  EXPECT_TRUE(screen_has(r, "Пересчет всех нагрузок. Случай 2 Коэффициент увеличения нагрузки 1.000000 ="));
  EXPECT_TRUE(screen_has(r, "Суммы сил"));
  // The force sums screen: 2 nodes x 100 x 2.
  bool sums_seen = false;
  for (const auto& sc : r.screens)
    if (sc.find("Суммы сил") != std::string::npos && sc.find("400.000") != std::string::npos)
      sums_seen = true;
  EXPECT_TRUE(sums_seen);
}

}  // namespace
