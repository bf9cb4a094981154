/*
 * Formats numbers into text fields of a given width and reads them back from a block of text held
 * in memory. For reading, next_line cuts out one line, token cuts blank-separated words from it,
 * and read_int and read_real check a word's form before converting it. Numbers can be read only
 * after next_line or line_text has fetched a line. Once an error stands, further reads return
 * false.
 */
#include "base/textio.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/text.h"

namespace base {

std::string fmt_i(long long v, int w) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", w, v);
  return buf;
}

std::string fmt_f(double v, int w, int d) {
  if (v == 0) v = 0;  // no "-0.0"
  // Infinities and NaN go out as zero, so the field still holds a plain decimal number.
  if (!std::isfinite(v)) v = 0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  std::string s = buf;
  // A value that rounds to zero keeps no minus sign ("-0.00" -> "0.00").
  if (s.find_first_of("123456789") == std::string::npos) {
    auto m = s.find('-');
    if (m != std::string::npos) {
      std::string t = s.substr(0, m) + s.substr(m + 1);
      // Dropping the minus shortens the field by one, so one blank restores it: -0.001 with w = 6,
      // d = 2 gives " -0.00", then " 0.00", then "  0.00".
      if (static_cast<int>(t.size()) < w) t = std::string(1, ' ') + t;
      s = std::move(t);
    }
  }
  return s;
}

std::string fmt_f_exact(float v, int w, int d) {
  if (!std::isfinite(v)) return fmt_f(0, w, d);
  auto same = [v](const std::string& t) { return std::strtof(t.c_str(), nullptr) == v; };
  // Tries one more decimal at a time until the text reads back as v: 0.1234f with d = 2 fails as
  // 0.12 and 0.123 and is written as 0.1234.
  for (int k = d; k <= d + 6; ++k) {
    std::string s = fmt_f(v, w, k);
    if (same(s)) return s;
  }
  // Nine significant digits are enough to tell any two floats apart.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%*.9g", w, double(v));
  return buf;
}

void put_line(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

// Only the first error is kept, with the number of its line; the constant false lets callers
// return the result of fail directly.
bool TextIn::fail(const Cp866& message) {
  if (error_.empty())
    error_ = T("Строка ") + T(std::to_string(line_no_)) + ": " + message;
  return false;
}

bool TextIn::next_line(const Cp866& what) {
  if (!error_.empty()) return false;
  if (next_ >= data_.size()) {
    // Counted here too, so the error names the line after the last one.
    ++line_no_;
    return fail(T("файл кончился, ожидалось: ") + what);
  }
  size_t end = data_.find('\n', next_);
  size_t stop = end == std::string_view::npos ? data_.size() : end;
  line_ = data_.substr(next_, stop - next_);
  if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
  next_ = end == std::string_view::npos ? data_.size() : end + 1;
  pos_ = 0;
  ++line_no_;
  return true;
}

bool TextIn::line_text(std::string& text, const Cp866& what) {
  if (!next_line(what)) return false;
  text = std::string(line_);
  return true;
}

bool TextIn::token(std::string_view& tok, const Cp866& what) {
  if (!error_.empty()) return false;
  while (pos_ < line_.size() && static_cast<unsigned char>(line_[pos_]) <= ' ') ++pos_;
  if (pos_ >= line_.size()) return fail(T("не хватает чисел, ожидалось: ") + what);
  size_t b = pos_;
  while (pos_ < line_.size() && static_cast<unsigned char>(line_[pos_]) > ' ') ++pos_;
  // The token is a view into the caller's data and holds at least one character, which lets
  // read_int and read_real look at tok[0].
  tok = line_.substr(b, pos_ - b);
  return true;
}

namespace {
bool digits(std::string_view s, size_t& i) {
  size_t b = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > b;
}
// Decimal number: optional sign, digits with an optional point (digits on at
// least one side), optional exponent. No hexadecimal, no inf or nan.
bool real_form(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool a = digits(s, i), b = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    b = digits(s, i);
  }
  if (!a && !b) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits(s, i)) return false;
  }
  return i == s.size();
}
}  // namespace

bool TextIn::read_int(int32_t& v, const Cp866& what) {
  std::string_view tok;
  if (!token(tok, what)) return false;
  size_t i = (tok[0] == '+' || tok[0] == '-') ? 1 : 0;
  size_t j = i;
  if (!digits(tok, j) || j != tok.size())
    return fail(T("ожидалось целое число: ") + what);
  long long x = 0;
  for (size_t k = i; k < tok.size(); ++k) {
    x = x * 10 + (tok[k] - '0');
    // Checked after each digit, so x cannot overflow however long the token is. The sign is
    // applied later, so -2147483648 is refused as well.
    if (x > std::numeric_limits<int32_t>::max()) return fail(T("слишком большое число: ") + what);
  }
  v = static_cast<int32_t>(tok[0] == '-' ? -x : x);
  return true;
}

bool TextIn::read_real(float& v, const Cp866& what) {
  std::string_view tok;
  if (!token(tok, what)) return false;
  if (!real_form(tok)) return fail(T("ожидалось число: ") + what);
  // from_chars rounds correctly, as strtod does, without a copy of the
  // token; it takes no '+' and leaves values beyond the range of double to
  // strtod (infinity, or the underflowed value).
  double x = 0;
  const char* first = tok.data() + (tok[0] == '+' ? 1 : 0);
  const auto got = std::from_chars(first, tok.data() + tok.size(), x);
  if (got.ec != std::errc() || got.ptr != tok.data() + tok.size()) x = std::strtod(std::string(tok).c_str(), nullptr);
  // Must come before the cast: converting a double outside the range of float is undefined.
  if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
    return fail(T("слишком большое число: ") + what);
  v = static_cast<float>(x);
  return true;
}

bool TextIn::read_real(float& v, const Cp866& what, double limit) {
  if (!read_real(v, what)) return false;
  if (std::fabs(double(v)) <= limit) return true;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", limit);
  return fail(what + T(": число вне пределов (не более ") + T(buf) + T(" по модулю)"));
}

}  // namespace base
