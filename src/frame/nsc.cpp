/*
 * Writes the nodes and bars of the scheme as GRID and CBAR cards and reads such cards back into
 * g_model. Writing first refuses coordinates out of bounds, then builds the text in memory and
 * sends it to a path or to an open stream. Reading loads the whole text, looks for a GRID card,
 * and then lets nsc_parse replace the scheme in place. No copy of the old scheme is kept, so a
 * test that may refuse a file has to stand before nsc_parse.
 */
#include "frame/nsc.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/rmt.h"
#include "base/textio.h"
#include "base/text.h"

namespace frame {

namespace {

bool latin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The first character after the blanks picks the kind of token. At the end of the line the default
// End token with value 0 comes back, so a field missing at the end of a card reads as zero through
// number().
NscToken NscLexer::next() {
  NscToken t;
  while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  if (pos_ >= s_.size()) return t;
  const size_t b = pos_;
  const char c = s_[pos_];
  if (latin(c)) {
    while (pos_ < s_.size() && (latin(s_[pos_]) || digit(s_[pos_]) || s_[pos_] == '_')) ++pos_;
    // One '$' directly after a name belongs to it. At the start of a line '$' comes out as a Sign
    // instead, and nsc_parse passes over such a line.
    if (pos_ < s_.size() && s_[pos_] == '$') ++pos_;
    t.kind = NscToken::Kind::Name;
    for (size_t i = b; i < pos_; ++i) {
      char ch = s_[i];
      t.text += (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
    }
    return t;
  }
  if (digit(c)) {
    while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    t.kind = NscToken::Kind::Integer;
    // A point makes the number Real even with no digits after it: "12." is Real 12. A minus is not
    // part of the number but a Sign token of its own, which number() applies to the value.
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
      t.kind = NscToken::Kind::Real;
    }
    t.text = std::string(s_.substr(b, pos_ - b));
    t.value = std::strtod(t.text.c_str(), nullptr);
    return t;
  }
  if (c == '"' || c == '\'') {
    size_t e = s_.find(c, pos_ + 1);
    // Without a closing quote the text runs to the end of the line, and pos_ stops there.
    if (e == std::string_view::npos) e = s_.size();
    t.kind = NscToken::Kind::Text;
    t.text = std::string(s_.substr(pos_ + 1, e - pos_ - 1));
    pos_ = e < s_.size() ? e + 1 : e;
    return t;
  }
  t.kind = NscToken::Kind::Sign;
  ++pos_;
  if (pos_ < s_.size() && ((c == '<' && (s_[pos_] == '=' || s_[pos_] == '>')) || (c == '>' && s_[pos_] == '=')))
    ++pos_;
  t.text = std::string(s_.substr(b, pos_ - b));
  return t;
}

std::string nsc_text() {
  std::string out;
  for (int i = 1; i <= g_model.node_count; ++i) {
    const Node& n = g_model.node[i];
    put_line(out, "GRID " + fmt_i(i, 3) + " " + fmt_f(n.x, 8, 3) + " " + fmt_f(n.y, 8, 3) + " " + fmt_f(n.z, 8, 3));
  }
  for (int e = 1; e <= g_model.elem_count; ++e) {
    const Element& el = g_model.elem[e];
    put_line(out, "CBAR " + fmt_i(e, 3) + " " + fmt_i(g_model.section[e], 3) + " " + fmt_i(el.n[0], 3) + " " +
                      fmt_i(el.n[1], 3) + " 1.0  1.0  1.0");
  }
  return out;
}

namespace {

// The value of whatever token stands in a number's place; a "-" sign
// negates the token after it.
double number(NscLexer& lx) {
  NscToken t = lx.next();
  if (t.kind == NscToken::Kind::Sign && t.text == "-") return -lx.next().value;
  return t.value;
}

// Card numbers taken to the nearest integer; anything outside 1..cap is
// reported as 0 (skipped).
int card_number(double v, int cap) {
  // The range test is negated so that NaN is refused as well. With cap 2510, 0.5 gives 1 and
  // 2510.4 gives 2510, while 0.4 and 2510.5 give 0.
  if (!(v >= 0.5 && v < cap + 0.5)) return 0;
  return static_cast<int>(std::lround(v));
}

// A coordinate the analysis can work with: the same bound as the frame data
// file's (far beyond any real frame, far below a single-precision overflow).
bool fits_single(double v) { return std::fabs(v) <= rmt_coord_max; }

}  // namespace

void nsc_parse(std::string_view data, std::string& log, Cp866& note) {
  g_model.node_count = g_model.elem_count = g_model.support_count = 0;
  g_loads.case_count = 1;
  // Marks the slots filled by a card, so that gaps below the highest number can be told apart and
  // cleared after the last line.
  std::vector<bool> node_filled(node_cap + 1, false), elem_filled(elem_cap + 1, false);
  int skipped_nodes = 0, skipped_elems = 0;

  size_t next = 0;
  auto get_line = [&](std::string& line) {
    if (next >= data.size()) return false;
    size_t e = data.find('\n', next);
    size_t stop = e == std::string_view::npos ? data.size() : e;
    line = std::string(data.substr(next, stop - next));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    next = e == std::string_view::npos ? data.size() : e + 1;
    return true;
  };

  std::string line;
  while (get_line(line)) {
    NscLexer first(line);
    NscToken t = first.next();
    if (t.kind != NscToken::Kind::Name) continue;  // "$" comments and everything else
    if (t.text == "GRID") {
      size_t after_name = first.pos();
      NscLexer lx(line, after_name);
      NscToken k = lx.next();
      if (k.kind == NscToken::Kind::Sign && k.text == "*") {
        std::string cont;
        get_line(cont);
        // Joins a large-field card with its continuation line, without the first eight characters
        // of the latter. The blank put in after character 56 keeps two numbers apart when they
        // fill their fields to the edge.
        std::string rebuilt = line.substr(0, 56) + " " + (line.size() > 56 ? line.substr(56) : std::string()) + " " +
                              (cont.size() > 8 ? cont.substr(8) : std::string());
        log += rebuilt;
        log += "\r\n";
        line = rebuilt;
        // The lexer works on a view of line, which has just been assigned, so a new one is needed;
        // `first` must not be used after this point either. The first 56 characters have not
        // moved, so the position after the star still holds.
        lx = NscLexer(line, lx.pos());
        k = lx.next();
      }
      double kv = k.value;
      // The sign token is already consumed here, so number() cannot apply it. A negative number
      // then fails card_number and the card counts as skipped.
      if (k.kind == NscToken::Kind::Sign && k.text == "-") kv = -lx.next().value;
      // The initialisers run from left to right, which takes the coordinates in card order. As
      // arguments of a single call their order would not be fixed.
      double x = number(lx), y = number(lx), z = number(lx);
      int n = card_number(kv, node_cap);
      if (n == 0 || !fits_single(x) || !fits_single(y) || !fits_single(z)) {
        ++skipped_nodes;
        continue;
      }
      // The count follows the highest number, so cards may come in any order: GRID 5 after GRID 8
      // leaves it at 8.
      if (g_model.node_count < n) g_model.node_count = n;
      g_model.node[n] = Node{float(x), float(y), float(z), 0, 0};
      loads_clear_node(n);
      node_filled[n] = true;
    } else if (t.text == "CBAR") {
      // The card gives the bar number, the size number and the two end nodes, in this order; what
      // follows is not read.
      double ev = number(first), pv = number(first), av = number(first), bv = number(first);
      int e = card_number(ev, elem_cap);
      if (e == 0) {
        ++skipped_elems;
        continue;
      }
      auto node_ref = [](double v) {
        // lround has no defined result for a value that does not fit its type. NaN and large
        // values become 0, and the bound also fits int32_t.
        if (!(std::fabs(v) < 2e9)) return 0L;
        return std::lround(v);
      };
      if (g_model.elem_count < e) g_model.elem_count = e;
      g_model.elem[e] = Element{2, {int32_t(node_ref(av)), int32_t(node_ref(bv)), 0, 0}};
      g_model.turn[e] = 0;
      g_model.section[e] = static_cast<uint8_t>(node_ref(pv));
      elem_filled[e] = true;
    }
  }
  // No stale node or bar of an earlier scheme survives in a gap of the numbering.
  for (int n = 1; n <= g_model.node_count; ++n)
    if (!node_filled[n]) {
      g_model.node[n] = Node{};
      loads_clear_node(n);
    }
  for (int e = 1; e <= g_model.elem_count; ++e)
    if (!elem_filled[e]) {
      // A gap becomes an element with nn 0 and no nodes, and its size number is set to 1.
      g_model.elem[e] = Element{};
      g_model.turn[e] = 0;
      g_model.section[e] = 1;
    }
  note.clear();
  if (skipped_nodes + skipped_elems > 0)
    note = T("Пропущены карты (номер вне таблиц, координата вне пределов): GRID ") + T(std::to_string(skipped_nodes)) + ", CBAR " +
           T(std::to_string(skipped_elems));
}

namespace {
// A node whose GRID card the reader would skip is refused before writing.
bool nsc_check(Cp866& error) {
  for (int i = 1; i <= g_model.node_count; ++i) {
    const Node& n = g_model.node[i];
    const char* axis = !rmt_within(n.x, rmt_coord_max)   ? "X"
                       : !rmt_within(n.y, rmt_coord_max) ? "Y"
                       : !rmt_within(n.z, rmt_coord_max) ? "Z"
                                                         : nullptr;
    if (axis) {
      error = T("Узел ") + T(std::to_string(i)) + ": " + T(axis) + rmt_limit_text(rmt_coord_max);
      return false;
    }
  }
  return true;
}
}  // namespace

bool NSC_WRITE(const std::string& path, Cp866& error) {
  if (!nsc_check(error)) {
    error = T(path) + T(" не записан: ") + error;
    return false;
  }
  return file_write_atomic(path, nsc_text(), error);
}

bool nsc_has_grid(std::string_view data) {
  size_t next = 0;
  while (next < data.size()) {
    size_t e = data.find('\n', next);
    size_t stop = e == std::string_view::npos ? data.size() : e;
    // Looks at the first token of the line, as nsc_parse does, so the word GRID further along a
    // line does not count.
    NscToken t = NscLexer(data.substr(next, stop - next)).next();
    if (t.kind == NscToken::Kind::Name && t.text == "GRID") return true;
    next = e == std::string_view::npos ? data.size() : e + 1;
  }
  return false;
}

namespace {

// An exchange file has GRID cards: anything else (an empty file, a file of
// another kind) is refused before the scheme is replaced. A note about
// skipped cards waits for a key, so that it is seen.
bool read_cards(std::string_view data, const std::string& log_path, Cp866& error, Reporter& report) {
  if (!nsc_has_grid(data)) {
    error = T(" Нет карт GRID: это не файл обмена, схема не изменена");
    return false;
  }
  std::string log;
  Cp866 note;
  nsc_parse(data, log, note);
  Cp866 log_error;
  // The scheme is already replaced, so a log that cannot be written does not fail the read. Its
  // message is shown only if there is no note about skipped cards.
  if (!file_write_private(log_path, log, log_error) && note.empty()) note = log_error;
  if (!note.empty()) report.message(0, note, Pause::Key);
  return true;
}

}  // namespace

bool NSC_READ(const std::string& path, Cp866& error, const std::string& log_path, Reporter& report) {
  std::string data;
  if (!file_read_all(path, data, error)) return false;
  if (read_cards(data, log_path, error, report)) return true;
  error = T(" " + path + ":") + error;
  return false;
}

bool nsc_write_file(std::FILE* f, const std::string&, Cp866& error) {
  if (!nsc_check(error)) {
    error = T(" Файл не записан: ") + error;
    return false;
  }
  const std::string text = nsc_text();
  // fwrite may merely fill the stream's buffer; the flush brings a write error out before success
  // is reported.
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0 || std::ferror(f)) {
    error = T("Ошибка записи файла NSC");
    return false;
  }
  return true;
}

bool nsc_read_file(std::FILE* f, std::string&, Cp866& error, Reporter& report) {
  std::string data;
  if (!file_read_stream(f, data, error)) return false;
  return read_cards(data, "A0.DAT", error, report);
}

}  // namespace frame
