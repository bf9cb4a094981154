#pragma once
// The text boundary. The program's texts are CP866 bytes internally, as its
// files are; source code, standard output, transcripts and file-system paths
// are UTF-8; the window system types Cyrillic letters in Windows-1251. Every
// conversion between the three goes through this header.
//
// The code page is the program's own variant of CP866: the box-drawing codes
// 176..223 hold the Greek letters (capitals Alpha..Omega 176..199, small
// letters 200..223), as the stroke font does; "Ё" is 240, "ё" 241, "°" 248
// and "№" 252.
//
// Program text has its own type, Cp866, so that a UTF-8 string cannot reach a
// message line, a menu or a prompt by accident, nor a CP866 name reach the
// file system unconverted: T() makes program text from UTF-8, to_utf8() gives
// it back, and Cp866::from_bytes() states that a byte string (read from a
// CP866 file, say) already is program text.
#include "base/layer.h"
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace base {

// A string literal of ASCII characters only: the same bytes in CP866 and in
// UTF-8, so it may be joined to program text as it is. A literal with any
// other character does not compile here; write it through T().
class AsciiLit {
 public:
  template <std::size_t N>
  consteval AsciiLit(const char (&s)[N]) : text_(s, N - 1) {
    for (std::size_t i = 0; i + 1 < N; ++i)
      if (static_cast<unsigned char>(s[i]) >= 0x80) throw "not ASCII: write the text through T()";
  }
  constexpr std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

// Program text: CP866 bytes (bilingual texts hold their variants separated by
// ';'). Made only by T(), from_bytes() or joining other Cp866 texts and ASCII
// literals.
class Cp866 {
 public:
  Cp866() = default;
  // The bytes are CP866 already (a CP866 file, a table of names, a key code).
  static Cp866 from_bytes(std::string bytes) {
    Cp866 t;
    t.bytes_ = std::move(bytes);
    return t;
  }
  // One character by its CP866 code.
  static Cp866 from_code(int code) { return from_bytes(std::string(1, static_cast<char>(code))); }

  const std::string& bytes() const { return bytes_; }
  // For code that works on the bytes in place (text entry, fixed fields).
  std::string& bytes() { return bytes_; }

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  void clear() { bytes_.clear(); }
  // CP866 code of the character at i.
  int code(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
  Cp866 substr(std::size_t pos, std::size_t n = std::string::npos) const {
    return from_bytes(bytes_.substr(pos, n));
  }

  Cp866& operator+=(const Cp866& t) {
    bytes_ += t.bytes_;
    return *this;
  }
  Cp866& operator+=(AsciiLit s) {
    bytes_ += s.view();
    return *this;
  }
  friend Cp866 operator+(Cp866 a, const Cp866& b) { return a += b; }
  friend Cp866 operator+(Cp866 a, AsciiLit b) { return a += b; }
  friend Cp866 operator+(AsciiLit a, const Cp866& b) {
    Cp866 t = from_bytes(std::string(a.view()));
    return t += b;
  }
  friend bool operator==(const Cp866&, const Cp866&) = default;
  friend std::strong_ordering operator<=>(const Cp866& a, const Cp866& b) {
    return a.bytes_.compare(b.bytes_) <=> 0;
  }

 private:
  std::string bytes_;
};

// UTF-8 -> program text. Characters with no place in the code page, and bytes
// that are not UTF-8, become '?'.
Cp866 T(std::string_view utf8);

// Program text -> UTF-8 (standard output, transcripts, logs, file paths).
std::string to_utf8(const Cp866& text);
// A file name the user typed or a file named -> the path to open (UTF-8).
inline std::string to_path(const Cp866& name) { return to_utf8(name); }

// Writes the text in UTF-8 (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Cp866& text);

// Decodes the UTF-8 character at s[i] into c; returns its length in bytes, or
// 0 when the bytes there are not a valid, shortest-form UTF-8 character.
int utf8_decode(std::string_view s, std::size_t i, char32_t& c);
// Appends c in UTF-8.
void utf8_append(std::string& out, char32_t c);

// The CP866 code of a Unicode character, or -1 when it has none.
int cp866_from_unicode(char32_t c);
// The Unicode character of a CP866 code (U+FFFD for the unused codes).
char32_t cp866_to_unicode(int code);

// The Windows-1251 code of a Unicode character, or -1 when it has none among
// the characters the Russian keyboard types (ASCII, "А".."я", "Ё", "ё", "№",
// "°").
int cp1251_from_unicode(char32_t c);
// One code Windows-1251 -> CP866 and back, for those characters; every other
// code passes unchanged (so do the second codes of the extended keys).
int cp1251_to_cp866(int code);
int cp866_to_cp1251(int code);

}  // namespace base
