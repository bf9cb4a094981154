#pragma once
// Line-oriented text of the frame data files: fixed-field number output with
// CR LF line ends, and a reader that takes numbers as blank-separated tokens
// of one line, counts lines and records the first error with its line number.
#include "base/layer.h"
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"

namespace base {

// Integer right-aligned in w characters; a longer number widens the field.
std::string fmt_i(long long v, int w);
// Real with d decimals right-aligned in w characters, widened when needed.
// A negative zero is written as zero.
std::string fmt_f(double v, int w, int d);
// The single-precision value v as fmt_f(v, w, d) writes it when that reads
// back as the same float; otherwise with as many more decimals as that needs,
// or in exponent form ("4e-06") for values too small or too large for a
// fixed field. Files keep their layout for ordinary values and never lose one.
std::string fmt_f_exact(float v, int w, int d);

// Appends one line and its CR LF.
void put_line(std::string& out, std::string_view line);
inline void put_line(std::string& out, const Cp866& line) { put_line(out, std::string_view(line.bytes())); }

class TextIn {
 public:
  explicit TextIn(std::string_view data) : data_(data) {}

  // Moves to the next line (CR LF or LF alone ends a line). At the end of the
  // data it fails with "file ends early" naming what was expected.
  bool next_line(const Cp866& what);
  // Next line as a whole (titles, names).
  bool line_text(std::string& text, const Cp866& what);
  // Next number token of the current line.
  bool read_int(int32_t& v, const Cp866& what);
  bool read_real(float& v, const Cp866& what);
  // A real whose magnitude must not exceed `limit`: a larger one is refused
  // with the line number (values near the limits of single precision turn
  // into infinities on the way through the analysis).
  bool read_real(float& v, const Cp866& what, double limit);
  // Rest of the current line after the last token read.
  std::string rest() const { return std::string(line_.substr(pos_)); }
  bool at_end() const { return next_ >= data_.size(); }
  int line_no() const { return line_no_; }

  // Fails with a message about the current line (CP866).
  bool fail(const Cp866& message);
  const Cp866& error() const { return error_; }

 private:
  bool token(std::string_view& tok, const Cp866& what);

  std::string_view data_;
  size_t next_ = 0;        // start of the next line in data_
  std::string_view line_;  // current line without its end
  size_t pos_ = 0;         // read position in line_
  int line_no_ = 0;
  Cp866 error_;
};

}  // namespace base
