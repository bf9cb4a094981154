#pragma once
// The splash screen: the product banner (a small spatial frame), the line
// "СИСТЕМА АВТОМАТИЗИРОВАННОГО ПРОЕКТИРОВАНИЯ", the program's title and its
// version, drawn over the whole window.
constexpr const char* APP_VERSION = "2.2";

void SPLASH_SHOW();
