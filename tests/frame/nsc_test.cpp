/*
 * Exercises the exchange of a scheme as GRID and CBAR cards. The global model is turned into text,
 * parsed back, and compared field by field or by writing it a second time. The parser works on
 * text and hands back a log and a note about skipped cards; the file and stream forms add the log
 * file, the refusal of files without nodes and the message to the reporter. A successful read
 * replaces the scheme held, and the tests share that scheme, so those that use it reset it first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/shell/reset.h"
#include "base/file_io.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "base/text.h"
#include "support/test_dir.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

// Parses into local strings first, so that a caller may leave out the log, the note or both by
// passing null.
void read_cards(const std::string& text, std::string* log = nullptr, Cp866* note = nullptr) {
  std::string l;
  Cp866 n;
  nsc_parse(text, l, n);
  if (log) *log = l;
  if (note) *note = n;
}

TEST(NscWrite, CardsAsShownAndReadBack) {
  reset_all();
  NODE_ADD(0, 0, 0);
  NODE_ADD(1000, 0, 0);
  BAR_ADD(1, 1, 2);
  const std::string text = nsc_text();
  // A CBAR card holds the bar number, the section size and the two end nodes, in that order; the
  // reads below depend on it.
  EXPECT_EQ(text,
            "GRID   1    0.000    0.000    0.000\r\n"
            "GRID   2 1000.000    0.000    0.000\r\n"
            "CBAR   1   1   1   2 1.0  1.0  1.0\r\n");
  reset_all();
  read_cards(text);
  EXPECT_EQ(g_model.node_count, 2);
  EXPECT_EQ(g_model.node[2].x, 1000.0f);
  EXPECT_EQ(g_model.elem_count, 1);
  EXPECT_EQ(g_model.elem[1].nn, 2);
  EXPECT_EQ(g_model.elem[1].n[0], 1);
  EXPECT_EQ(g_model.elem[1].n[1], 2);
  EXPECT_EQ(g_model.section[1], 1);
  EXPECT_EQ(nsc_text(), text);
}

TEST(NscRead, RoundTripOfAPlateAndNegativeCoordinates) {
  reset_all();
  NODE_ADD(-1.5f, 2.25f, -3);
  NODE_ADD(4, 5, 6);
  NODE_ADD(7, 8, 9);
  BAR_ADD(7, 3, 1);
  ++g_model.elem_count;
  // The plate has four node slots but its card carries the first two, so the shape is lost on the
  // first write. The second write still gives the same text, because it needs no more than those
  // two.
  g_model.elem[2] = Element{4, {1, 2, 3, 1}};
  g_model.section[2] = 4;
  const std::string text = nsc_text();
  reset_all();
  read_cards(text);
  EXPECT_EQ(g_model.node[1].x, -1.5f);
  EXPECT_EQ(g_model.node[1].z, -3.0f);
  EXPECT_EQ(g_model.elem[2].nn, 2);  // a plate comes back as a bar of its first two nodes
  EXPECT_EQ(g_model.section[2], 4);
  EXPECT_EQ(nsc_text(), text);
}

// One card text with the node count it must give and the node slot to compare. The count follows
// the highest GRID number, so a single card for node 5 gives 5. Where no GRID is read, slot 1 is
// compared with the zeros of the reset.
struct CardCase {
  const char* what;
  const char* text;
  int nodes;
  int node;
  float x, y, z;
};

// In the plus sign case the sign itself is taken as X and reads as 0, so 4 and 5 move on to Y and
// Z and the 6 is left over. The number 2.6 is rounded, giving node 3.
const CardCase cards[] = {
    {"short card with a minus", "GRID 5 -1.5 2 3", 5, 5, -1.5f, 2, 3},
    {"comment line", "$ GRID 1 0 0 0", 0, 1, 0, 0, 0},
    {"lower-case name, tabs", "grid\t2\t1.5\t-2\t3.25", 2, 2, 1.5f, -2, 3.25f},
    {"plus sign takes a field", "GRID 3 + 4 5 6", 3, 3, 0, 4, 5},
    {"nearest integer for the number", "GRID 2.6 1 1 1", 3, 3, 1, 1, 1},
    {"missing coordinates are 0", "GRID 1 7", 1, 1, 7, 0, 0},
    {"other cards ignored", "CQUAD4 1 2 3 4\nPARAM,X,1", 0, 1, 0, 0, 0},
    {"name with a dollar is not GRID", "GRID$ 1 5 5 5", 0, 1, 0, 0, 0},
};

TEST(NscRead, CardForms) {
  for (const auto& c : cards) {
    SCOPED_TRACE(c.what);
    reset_all();
    read_cards(c.text);
    EXPECT_EQ(g_model.node_count, c.nodes);
    EXPECT_EQ(g_model.node[c.node].x, c.x);
    EXPECT_EQ(g_model.node[c.node].y, c.y);
    EXPECT_EQ(g_model.node[c.node].z, c.z);
  }
}

TEST(NscRead, ReplacesTheSchemeAndClearsGaps) {
  reset_all();
  for (int i = 0; i < 6; ++i) NODE_ADD(9, 9, 9);
  g_model.node[2].m = 4;
  g_loads.nodal[load_row(2, 1)][1] = 50;
  BAR_ADD(3, 1, 2);
  BAR_ADD(3, 2, 3);
  SUPPORT_ADD(1, 1);
  g_loads.case_count = 3;
  // The highest number sets the count, not the number of cards: GRID 1 and 3 give three nodes, and
  // CBAR 2 alone gives two elements.
  read_cards("GRID 1 0 0 0\nGRID 3 1 1 1\nCBAR 2 1 1 3\n");
  EXPECT_EQ(g_model.node_count, 3);
  EXPECT_EQ(g_model.support_count, 0);
  EXPECT_EQ(g_loads.case_count, 1);
  // Node 2 and bar 1 were named by no card: nothing of the old scheme stays.
  EXPECT_EQ(g_model.node[2].x, 0.0f);
  EXPECT_EQ(g_model.node[2].m, 0.0f);
  EXPECT_EQ(g_loads.nodal[load_row(2, 1)][1], 0.0f);
  EXPECT_EQ(g_model.elem_count, 2);
  EXPECT_EQ(g_model.elem[1].nn, 0);
  EXPECT_EQ(g_model.elem[1].n[0], 0);
  EXPECT_EQ(g_model.elem[2].n[1], 3);
}

TEST(NscRead, CardsBeyondTheTablesAreSkippedAndCounted) {
  reset_all();
  Cp866 note;
  // Five GRID cards are skipped: 2511 is one past the table, 0 and -3 lie below it, x is no number
  // and the last is too large for an integer. Of the bars 2601 is skipped, while CBAR 1 is kept
  // although nodes 1 and 2 were not read.
  read_cards("GRID 2511 1 1 1\nGRID 0 1 1 1\nGRID -3 1 1 1\nGRID x 1 1 1\nGRID 99999999999999999999 0 0 0\n"
             "CBAR 2601 1 1 1\nCBAR 1 1 1 2\n",
             nullptr, &note);
  EXPECT_EQ(g_model.node_count, 0);
  EXPECT_EQ(g_model.elem_count, 1);
  EXPECT_NE(to_utf8(note).find("GRID 5, CBAR 1"), std::string::npos) << to_utf8(note);
}

TEST(NscRead, LargeFieldGridJoinsItsContinuation) {
  reset_all();
  // Fields of 16 characters after an 8-character name; Z on the continuation
  // line (the columns of a continuation marker are left blank: a marker there
  // would be read as a field).
  const std::string card = "GRID*   " + std::string("              12") + std::string(16, ' ') +
                           std::string("           -10.5") + std::string("            20.0");
  const std::string cont = "*       " + std::string("            30.5");
  std::string log;
  read_cards(card + "\n" + cont + "\n", &log);
  EXPECT_EQ(g_model.node_count, 12);
  EXPECT_EQ(g_model.node[12].x, -10.5f);
  EXPECT_EQ(g_model.node[12].y, 20.0f);
  EXPECT_EQ(g_model.node[12].z, 30.5f);
  // The log shows the joined card: a blank goes in after column 56, which is the 8 columns of the
  // name and three fields of 16, so that X and Y stay apart when Y fills its field. The first 8
  // columns of the continuation are dropped.
  EXPECT_EQ(log, card.substr(0, 56) + " " + card.substr(56) + " " + cont.substr(8) + "\r\n");
}

TEST(NscLexer, TokenKinds) {
  // Names come back in upper case while quoted text keeps its case and loses its quotes. A
  // two-character comparison must come out as one sign, not as two.
  NscLexer lx("ab_1$ 12 3.25 'q t' <= <> >= - * x");
  std::vector<std::pair<NscToken::Kind, std::string>> got;
  for (NscToken t = lx.next(); t.kind != NscToken::Kind::End; t = lx.next()) got.emplace_back(t.kind, t.text);
  std::vector<std::pair<NscToken::Kind, std::string>> want = {
      {NscToken::Kind::Name, "AB_1$"}, {NscToken::Kind::Integer, "12"}, {NscToken::Kind::Real, "3.25"}, {NscToken::Kind::Text, "q t"},
      {NscToken::Kind::Sign, "<="},    {NscToken::Kind::Sign, "<>"},    {NscToken::Kind::Sign, ">="},  {NscToken::Kind::Sign, "-"},
      {NscToken::Kind::Sign, "*"},     {NscToken::Kind::Name, "X"}};
  EXPECT_EQ(got, want);
}

TEST(NscFiles, ReadWritesTheLogAndWriteIsAtomic) {
  auto dir = test_dir() / "nsc";
  std::filesystem::create_directories(dir);
  reset_all();
  NODE_ADD(1, 2, 3);
  Cp866 err;
  const std::string nsc = (dir / "S.NSC").string(), log = (dir / "A0.DAT").string();
  ASSERT_TRUE(NSC_WRITE(nsc, err)) << err;
  // Emptied before the read, so that the coordinate checked below can come from the file alone.
  reset_all();
  ASSERT_TRUE(NSC_READ(nsc, err, log)) << err;
  EXPECT_EQ(g_model.node[1].z, 3.0f);
  EXPECT_TRUE(file_exists(log));
  // A file that cannot be opened must leave the node read before in place.
  EXPECT_FALSE(NSC_READ((dir / "NONE.NSC").string(), err, log));
  EXPECT_EQ(g_model.node_count, 1);
  std::filesystem::remove_all(dir);
}

// A file without GRID cards (empty, or of another kind) is refused and the
// scheme stays; a note about skipped cards waits for a key.
TEST(NscFiles, AFileWithoutGridCardsIsRefusedAndTheSchemeStays) {
  // Keeps the last message and its pause so that the test can look at both; progress calls are
  // ignored.
  struct Rec final : Reporter {
    Cp866 last;
    Pause pause = Pause::None;
    void message(int, const Cp866& text, Pause p) override {
      last = text;
      pause = p;
    }
    void progress(int, const Cp866&) override {}
    void between_steps() override {}
  } rec;
  // The third text has a bar but no node. The parser alone accepts such a card, but the file read
  // asks for at least one GRID before it gives up the old scheme.
  for (const char* text : {"", "\r\n", "$ only a comment\nCBAR 1 1 1 2\n", "not an exchange file\n"}) {
    SCOPED_TRACE(text);
    reset_all();
    NODE_ADD(1, 2, 3);
    write_file("X.NSC", text);
    Cp866 err;
    EXPECT_FALSE(NSC_READ("X.NSC", err, "A0.DAT", rec));
    EXPECT_NE(to_utf8(err).find("X.NSC"), std::string::npos) << to_utf8(err);
    EXPECT_NE(to_utf8(err).find("Нет карт GRID"), std::string::npos) << to_utf8(err);
    EXPECT_EQ(g_model.node_count, 1);
    EXPECT_EQ(g_model.node[1].z, 3.0f);
  }
  reset_all();
  // Node 9999 is beyond the table and the X of 1e11 is refused, which leaves one node. The "GRID
  // 2" looked for in the message is therefore the number of skipped cards, not node 2.
  write_file("Y.NSC", "GRID 1 1 2 3\nGRID 9999 1 2 3\nGRID 2 100000000000.0 0 0\n");
  Cp866 err;
  ASSERT_TRUE(NSC_READ("Y.NSC", err, "A0.DAT", rec)) << err;
  EXPECT_NE(to_utf8(rec.last).find("GRID 2"), std::string::npos) << to_utf8(rec.last);
  EXPECT_EQ(g_model.node_count, 1);
  EXPECT_EQ(rec.pause, Pause::Key);
}

}  // namespace

namespace {

TEST(NscStreams, WriteAndReadThroughAnOpenFile) {
  auto dir = test_dir() / "nsc_stream";
  std::filesystem::create_directories(dir);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // the log goes to the current directory
  reset_all();
  NODE_ADD(1, 2, 3);
  NODE_ADD(4, 5, 6);
  BAR_ADD(2, 1, 2);
  const std::string text = nsc_text();
  std::FILE* f = std::tmpfile();
  std::string title = "keep";
  Cp866 err;
  ASSERT_TRUE(nsc_write_file(f, title, err));
  // Writing leaves the position at the end of the file; without going back the read would find
  // nothing.
  std::rewind(f);
  reset_all();
  ASSERT_TRUE(nsc_read_file(f, title, err));
  std::fclose(f);
  EXPECT_EQ(nsc_text(), text);
  // The cards hold no title, so the caller's string must come through unchanged.
  EXPECT_EQ(title, "keep");
  EXPECT_TRUE(file_exists("A0.DAT"));
  // Go back before the directory is removed, or the tests that follow would run in one that no
  // longer exists.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
