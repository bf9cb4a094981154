#pragma once
// The program's texts are CP866 bytes internally, as its files are. Source code
// writes them as UTF-8 literals and converts them here, once, at this boundary.
// The code page is the program's own variant of CP866: the box-drawing codes
// 176..223 hold the Greek letters (capitals Alpha..Omega 176..199, small
// letters 200..223), as the stroke font does.
#include <string>
#include <string_view>

// UTF-8 -> CP866 bytes. Characters with no place in the code page become '?'.
std::string T(std::string_view utf8);

// CP866 bytes -> UTF-8 (for transcripts, logs, standard output).
std::string to_utf8(std::string_view cp866);
