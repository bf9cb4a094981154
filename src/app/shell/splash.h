#pragma once
// The splash screen: the product banner (a small spatial frame), the line
// "СИСТЕМА АВТОМАТИЗИРОВАННОГО ПРОЕКТИРОВАНИЯ", the program's title and its
// version, drawn over the whole window.
#include "app/layer.h"

namespace app {
constexpr const char* app_version = "2.2";

void splash_show();

}  // namespace app
