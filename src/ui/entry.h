#pragma once
// Number and text entry at prompts in the Menu panel (number formatting:
// base/number.h).
#include "ui/layer.h"
#include <string_view>

#include "base/number.h"
#include "base/text.h"

namespace ui {

// status 1: a number was typed and stored; 0: empty input; -1: refused.
void NUM_INPUT(const Cp866& prompt, float& value, int& status);
void INT_INPUT(const Cp866& prompt, int& value, int& status);
// ANGLE_INPUT: NUM_INPUT of an angle held in radians, shown and typed in
// degrees; a typed value that is not a finite number is refused (-1).
void ANGLE_INPUT(const Cp866& prompt, float& angle, int& status);
// NUM_INPUT of a value that a file must be able to hold again: a number
// beyond +-limit (or not finite) is refused with a message and a key wait,
// the value stays as it was and status is -1.
void num_input_within(const Cp866& prompt, float& value, int& status, double limit);
// status 1 accepted (text changed), -1 refused (text as before).
void TEXT_INPUT(const Cp866& prompt, Cp866& text, int& status);
void TEXT_INPUT(const Cp866& prompt, Cp866& text);

// The prompt as an entry shows it before its own separator (sep: "=" for
// numbers, ":" for texts): a trailing sep set off by a blank is taken off
// with the blanks around it, so that "Глубина =" reads "Глубина 0.000000 = "
// and "Название :" reads "Название    :", never with the separator twice. A
// separator written onto its word ("n=") is the prompt's own and stays.
Cp866 prompt_stem(const Cp866& prompt, char sep);

// The number a typed text stands for: leading commas skipped, a capital A..Z
// is user variable 1..26, then an optional sign, digits, "." or "," and the
// fraction digits; the parse stops at the first character that does not fit.
float num_parse(std::string_view text);

// Text entry alphabets: the character a typed code gives in the Russian
// (alphabet 1) and Greek (alphabet 2) alphabets; others pass unchanged.
int alphabet_map(int alphabet, int code);

// Choose one of the 16 colours, optionally editing one integer per colour.
// colour: the starting selection in, the chosen colour 0..15 or -1 out.
void COLOR_TABLE(const Cp866& title, bool with_values, int& colour, int values[16]);

}  // namespace ui
