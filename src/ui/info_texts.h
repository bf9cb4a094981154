#pragma once
// Fixed texts of the information menu (UTF-8; shown through T()).
#include "ui/layer.h"
#include <vector>

namespace ui {

using InfoPage = std::vector<const char*>;

// Key summary for the language index (1 English, 2 Polish, otherwise Russian).
const InfoPage& info_key_summary(int lang);
// The user guide, one page per chapter.
const std::vector<InfoPage>& info_guide();
// The pages about the drafting system.
const std::vector<InfoPage>& info_system();

}  // namespace ui
