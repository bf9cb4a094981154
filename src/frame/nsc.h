#pragma once
// Scheme exchange as bulk data cards: GRID for nodes, CBAR for bars. Only
// nodes and bars pass; loads, supports, materials and sections do not.
#include "frame/layer.h"
#include <cstdio>
#include <string>
#include <string_view>

#include "base/report.h"

namespace frame {

// One token of a card line.
struct NscToken {
  enum class Kind { End, Name, Integer, Real, Text, Sign } kind = Kind::End;
  std::string text;  // name in capitals, the sign, the quoted text
  double value = 0;  // numbers only; 0 for every other token
};

// Splits a line into tokens; blanks and tabs between tokens are skipped.
class NscLexer {
 public:
  explicit NscLexer(std::string_view line, size_t pos = 0) : s_(line), pos_(pos) {}
  NscToken next();
  size_t pos() const { return pos_; }

 private:
  std::string_view s_;
  size_t pos_;
};

// The cards of the scheme (CR LF lines, no header).
std::string nsc_text();
// Replaces nodes and bars with those of the cards; node, element and support
// counts start from 0 and the load-case count becomes 1. `log` receives the
// joined large-field lines. Cards numbered outside 1..capacity are skipped
// and counted in `note`; slots below the highest number that no card filled
// are cleared.
void nsc_parse(std::string_view data, std::string& log, Cp866& note);
// True when the text holds at least one GRID card. nsc_read and
// nsc_read_file refuse a text without one and leave the scheme as it was.
bool nsc_has_grid(std::string_view data);

// Files: the write is atomic. The read writes its log "A0.DAT" into
// log_path's place (the current directory by default; a link standing there
// is replaced, not followed, see file_write_private) and prints a note on
// line 0 to `report` when cards were skipped.
bool NSC_WRITE(const std::string& path, Cp866& error);
bool NSC_READ(const std::string& path, Cp866& error, const std::string& log_path = "A0.DAT",
              Reporter& report = silent_reporter());

// The same through a file the caller has opened and closes (the frame File
// menu's hooks). The title is neither used nor changed; the read writes
// "A0.DAT" in the current directory.
bool nsc_write_file(std::FILE* f, const std::string& title, Cp866& error);
bool nsc_read_file(std::FILE* f, std::string& title, Cp866& error, Reporter& report = silent_reporter());

}  // namespace frame
