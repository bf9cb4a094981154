#pragma once
// Number and text entry at prompts in the Menu panel, and number formatting.
#include <string>
#include <string_view>

std::string NUM_TO_STR(double value, int width, int decimals);

// status 1: a number was typed and stored; 0: empty input; -1: refused.
void NUM_INPUT(std::string_view prompt, float& value, int& status);
void INT_INPUT(std::string_view prompt, int& value, int& status);
// status 1 accepted (text changed), -1 refused (text as before).
void TEXT_INPUT(std::string_view prompt, std::string& text, int& status);
void TEXT_INPUT(std::string_view prompt, std::string& text);
