#pragma once
// Fixed texts of the information menu (UTF-8; shown through T()).
#include <vector>

using InfoPage = std::vector<const char*>;

// Key summary for the language index (1 English, 2 Polish, otherwise Russian).
const InfoPage& INFO_KEY_SUMMARY(int lang);
// The user guide, one page per chapter.
const std::vector<InfoPage>& INFO_GUIDE();
// The pages about the drafting system.
const std::vector<InfoPage>& INFO_SYSTEM();
