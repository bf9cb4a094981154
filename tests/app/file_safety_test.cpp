// Files that are never clobbered, followed, cut short or made unreadable:
// what the program does to links, pipes, devices, write-protected files and a
// file-size limit at the names it writes and reads, and to a settings file
// that is not a small regular file. The link and pipe cases run as an
// ordinary user (support/ordinary_user.h); each makes its own fixture.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "app/frame_ui/frame_menu.h"
#include "app/frame_ui/scheme_entry.h"
#include "app/frame_ui/scheme_files.h"
#include "app/drawing_ui/drawing_file_menu.h"
#include "app/common/app_hooks.h"
#include "app/shell/install.h"
#include "app/shell/reset.h"
#include "app/shell/settings.h"
#include "base/file_io.h"
#include "base/key_codes.h"
#include "display/layout.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "frame/loads.h"
#include "frame/model.h"
#include "frame/nsc.h"
#include "frame/rmt.h"
#include "geometry/formula.h"
#include "support/drawings.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/ordinary_user.h"
#include "support/test_dir.h"
#include "ui/cursor.h"
#include "ui/hooks.h"

using namespace base;
using namespace frame;
using namespace app;

namespace {

const std::string precious = "precious: 20 bytes.\n";

bool is_link(const char* p) {
  struct stat st;
  return ::lstat(p, &st) == 0 && S_ISLNK(st.st_mode);
}
bool is_fifo(const char* p) {
  struct stat st;
  return ::lstat(p, &st) == 0 && S_ISFIFO(st.st_mode);
}
mode_t mode_of(const char* p) {
  struct stat st;
  return ::lstat(p, &st) == 0 ? st.st_mode : 0;
}

std::string slurp(const char* p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command line in the test's directory; the exit status.
int shell(const std::string& line) {
  const std::string cmd = "cd '" + test_dir().string() + "' && " + line;
  const int w = std::system(cmd.c_str());
  return WIFEXITED(w) ? WEXITSTATUS(w) : -1;
}

// Names in the test's directory that start with `prefix`.
int files_starting(const std::string& prefix) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(test_dir()))
    n += e.path().filename().string().rfind(prefix, 0) == 0;
  return n;
}

const char nsc_cards[] = "GRID   1    0.000    0.000    0.000\r\nGRID   2 1000.000    0.000    0.000\r\n";

// ---- Writes -------------------------------------------------------------------

// The NSC log A0.DAT and the definitions file FFF.FFF have fixed names in the
// working folder: a symbolic link planted there is replaced, not followed,
// and a hard link's other name keeps its contents. A new file is the
// owner's only.
TEST(Writes, FixedNamesNeverWriteThroughALink) {
  RUN_AS_ORDINARY_USER([](ChildChecks& c) {
    struct Case {
      const char* name;
      bool symbolic;
    } cases[] = {{"A0.DAT", true}, {"A0.DAT", false}, {"FFF.FFF", true}, {"FFF.FFF", false}};
    for (const Case& k : cases) {
      const std::string what = std::string(k.name) + (k.symbolic ? " (symbolic link)" : " (hard link)");
      reset_all();
      ::unlink(k.name);
      write_file("victim", precious);
      ::chmod("victim", 0644);
      c.expect((k.symbolic ? ::symlink("victim", k.name) : ::link("victim", k.name)) == 0, what + ": planted");
      if (k.name[0] == 'A') {
        write_file("X.NSC", nsc_cards);
        Cp866 error;
        c.expect(NSC_READ("X.NSC", error), what + ": the exchange file is read");
      } else {
        c.expect(geometry::formula_run(":S3*; w"), what + ": w runs");
      }
      c.expect(slurp("victim") == precious, what + ": the linked file is untouched");
      c.expect(!is_link(k.name) && S_ISREG(mode_of(k.name)), what + ": a regular file stands at the name");
      if (k.name[0] == 'F') c.expect(slurp(k.name) == ":S3*;\r\n", what + ": the definitions are written");
      if (k.symbolic) c.expect((mode_of(k.name) & 0777) == 0600, what + ": readable by its owner only");
    }
  });
}

// A pipe or a device at the name a save writes is refused with a message
// naming it, and stays what it was: the frame data file, the calculator's
// ".W", the snapshot and the transcript of a headless run. The device is a
// node made in the test's directory (root only), never one of the system's.
TEST(Writes, APipeOrADeviceIsNeverReplacedByAFile) {
  const bool device = ::geteuid() == 0 && ::mknod("DEV.RMT", S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  RUN_AS_ORDINARY_USER([&](ChildChecks& c) {
    ::alarm(45);  // a writer waiting for a reader of the pipe ends the child
    c.expect(::mkfifo("F.RMT", 0600) == 0 && ::symlink("F.RMT", "L.RMT") == 0, "fixture");
    for (const char* name : {"F.RMT", "L.RMT", "DEV.RMT"}) {
      if (!device && name[0] == 'D') continue;
      reset_all();
      make_portal_frame();
      Cp866 error;
      c.expect(!RMT_WRITE(name, "t", error), std::string(name) + ": refused");
      c.expect(to_utf8(error).find(std::string(name) + ": это не обычный файл") != std::string::npos,
               std::string(name) + ": the message names it: " + to_utf8(error));
    }
    c.expect(is_fifo("F.RMT") && is_link("L.RMT"), "the pipe and the link stay");
    if (device) c.expect(S_ISCHR(mode_of("DEV.RMT")), "the device stays");
    c.expect(!geometry::formula_run("\"F.RMT\"0 .W \"ab\"0 .T 0 .Z"), ".W refused");
    c.expect(is_fifo("F.RMT"), "the pipe stays after .W");
    write_file("k.txt", " ");
    const int snap = shell(std::string("timeout 15 '") + RAMA_BINARY + "' --headless --keys k.txt --snapshot F.RMT 2> err.txt");
    c.expect(snap == 1 && is_fifo("F.RMT"), "--snapshot refused, status " + std::to_string(snap));
    c.expect(slurp("err.txt").find("это не обычный файл") != std::string::npos, "--snapshot says why");
    const int tr = shell(std::string("timeout 15 '") + RAMA_BINARY + "' --headless --keys k.txt --transcript F.RMT 2> err.txt");
    c.expect(tr == 2 && is_fifo("F.RMT"), "--transcript refused, status " + std::to_string(tr));
  });
  if (!device) std::printf("(no device node: the test runs without root)\n");
}

// A file-size limit smaller than the file fails the write as a full disk
// does: the interactive save says so and the program goes on, the batch run
// ends with 2; the old file is whole and no temporary is left.
TEST(Writes, AFileSizeLimitFailsTheWriteWithoutEndingTheProgram) {
  reset_all();
  SpaceFrameShape s;
  s.nx = s.nz = 3;
  s.levels = 10;
  make_space_frame(s);
  Cp866 error;
  ASSERT_TRUE(RMT_WRITE("X.RMT", "frame", error)) << error;
  const std::string old = slurp("X.RMT");
  ASSERT_GT(old.size(), 16000u);
  // JJ: the frame menu; 4 1: output to a file, the name X, "уже есть" y,
  // the title; then a key for the message.
  write_file("save.txt", "JJ41{Enter}y{Enter} ");
  const int st = shell(std::string("bash -c \"ulimit -f 8; '") + RAMA_BINARY +
                       "' --headless --keys save.txt --transcript tr.txt X.RMT\"");
  EXPECT_EQ(st, 0);
  EXPECT_NE(slurp("tr.txt").find("Ошибка записи X.RMT: File too large"), std::string::npos);
  EXPECT_EQ(slurp("X.RMT"), old);
  EXPECT_EQ(files_starting("X.RMT.~"), 0);

  // Its messages go through a pipe, which the limit does not cut short.
  const int batch = shell(std::string("bash -c \"set -o pipefail; (ulimit -f 8; exec '") + RAMA_BINARY +
                          "' --analyse X.RMT --csv out 2>&1 > /dev/null) | tail -n 3 > e.txt\"");
  EXPECT_EQ(batch, 2) << slurp("e.txt");
  EXPECT_NE(slurp("e.txt").find("File too large"), std::string::npos) << slurp("e.txt");
  EXPECT_FALSE(fs::exists("out/displacements.csv"));
  int left = 0;
  if (fs::exists("out"))
    for (const auto& e : fs::directory_iterator("out")) left += e.path().filename().string().find(".~") != std::string::npos;
  EXPECT_EQ(left, 0);

  // A drawing larger than the word store's memory spills into MAS.TMP,
  // which the limit stops: the read ends with the message, not the program.
  std::string big = "big\r\n0\r\n1 1 0\r\n";
  for (int i = 1; i <= 120000; ++i)
    big += "1\r\n1 3 0 " + std::to_string(i) + " 0\r\n0 POINT\r\n0\r\n3\r\n" + std::to_string(i) + "\r\n2\r\n3\r\n0\r\n";
  write_file("BIG.SGA", big);
  write_file("read.txt", "]12{Enter}    ");
  const int rd = shell(std::string("bash -c \"ulimit -f 100; '") + RAMA_BINARY +
                       "' --headless --keys read.txt --transcript rd.txt > /dev/null 2>&1\"");
  EXPECT_EQ(rd, 0);
  EXPECT_NE(slurp("rd.txt").find("Ошибка записи в файл MAS.TMP"), std::string::npos) << slurp("rd.txt");
  EXPECT_EQ(files_starting("MAS.TMP"), 0);
}

// A write-protected file (owned by the user, mode 0444) is replaced only
// after a second question; "N" there keeps it. So in the frame File menu and
// in the drawing save.
class WriteProtected : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    layout_update();
    app_hooks_install();
  }
  void TearDown() override {
    drawing::store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
  static void protect(const char* name) {
    write_file(name, "old");
    ASSERT_EQ(::chmod(name, 0444), 0);
  }
};

TEST_F(WriteProtected, IsReplacedOnlyAfterASecondYes) {
  make_portal_frame();
  protect("P.RMT");
  add_text("1P\r" "y" "n");
  add_codes({Key::esc});
  int key = ']';
  EXPECT_TRUE(run_until_keys_end([&] { FRAME_FILE_MENU(key); }));
  EXPECT_NE(seen().find("Файл P.RMT защищен от записи."), std::string::npos) << seen();
  EXPECT_EQ(slurp("P.RMT"), "old");
  add_text("1\r" "y" "y" "\r");
  add_codes({Key::esc});
  key = ']';
  EXPECT_TRUE(run_until_keys_end([&] { FRAME_FILE_MENU(key); }));
  EXPECT_EQ(slurp("P.RMT"), rmt_text(g_model.title));
  EXPECT_EQ(mode_of("P.RMT") & 0777, 0444u);

  make_example_drawing();
  protect("D.SGA");
  add_text("n");
  EXPECT_FALSE(DRAWING_SAVE(T("D"), "c"));
  EXPECT_NE(last_seen().find("Файл D.SGA защищен от записи."), std::string::npos) << last_seen();
  EXPECT_EQ(slurp("D.SGA"), "old");
  add_text("y");
  EXPECT_TRUE(DRAWING_SAVE(T("D"), "c"));
  EXPECT_NE(slurp("D.SGA"), "old");
  EXPECT_EQ(keys_left(), 0u);
}

// ---- Reads --------------------------------------------------------------------

// Opening a pipe or a device by name is refused at once with a message
// (nothing waits for a writer, nothing reads without end): the batch run, the
// frame File menu's reader, the calculator's "l" and ".O".
TEST(Reads, APipeOrADeviceIsRefusedNotWaitedFor) {
  RUN_AS_ORDINARY_USER([](ChildChecks& c) {
    ::alarm(20);  // a read waiting for a writer ends the child
    c.expect(::mkfifo("F.RMT", 0600) == 0 && ::symlink("/dev/zero", "Z.RMT") == 0 &&
                 ::mkfifo("FFF.FFF", 0600) == 0,
             "fixture");
    for (const char* name : {"F.RMT", "Z.RMT"}) {
      reset_all();
      Cp866 error;
      c.expect(!RMT_READ(name, error), std::string(name) + ": refused");
      c.expect(to_utf8(error).find("это не обычный файл") != std::string::npos,
               std::string(name) + ": says why: " + to_utf8(error));
    }
    const int st = shell(std::string("timeout 15 '") + RAMA_BINARY + "' --analyse F.RMT > o.txt 2> e.txt");
    c.expect(st == 2, "--analyse of a pipe ends with 2, not " + std::to_string(st));
    c.expect(slurp("e.txt").find("F.RMT: это не обычный файл") != std::string::npos, "--analyse says why");
    c.expect(!geometry::formula_run("l"), "l refused");
    c.expect(to_utf8(geometry::g_formula.error).find("FFF.FFF") != std::string::npos, "l names the file");
    c.expect(!geometry::formula_run("\"F.RMT\"1 .O"), ".O refused");
  });
}

// ---- Entry --------------------------------------------------------------------

void cursor_gives_g(Pt& p, int& key) {
  p = {1, 2, 3};
  key = 'G';
}

// A node coordinate typed beyond what the frame data file holds is refused
// with a message and the old value stays; the largest value the file holds
// is taken.
TEST(Entry, ACoordinateBeyondTheFilesLimitIsRefused) {
  headless_start();
  layout_update();
  install_hook(ui::g_ui_hooks.cursor_dialog, cursor_gives_g);
  add_text("99999999999999999999\r" " " "100000000\r" "-5\r");
  int index = 0, key = 0;
  float x = 0, y = 0, z = 0;
  scheme_point_pick(index, x, y, z, key);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1e8f);
  EXPECT_EQ(z, -5.0f);
  EXPECT_NE(seen().find("Число вне пределов (не более 1e+08 по модулю), значение не изменено"), std::string::npos)
      << seen();
}

// The writer refuses a scheme its reader would refuse, naming the value, and
// leaves the old file; values at the limits are written and read back.
TEST(Entry, TheWriterRefusesWhatItsReaderWouldRefuse) {
  reset_all();
  make_portal_frame();
  write_file("P.RMT", "old");
  struct Case {
    const char* what;
    float* value;
    float too_big;
    const char* says;
  } cases[] = {
      {"coordinate", &g_model.node[2].x, 1e20f, "Узел 2: X: число вне пределов (не более 1e+08 по модулю)"},
      {"mass", &g_model.node[3].m, 1e13f, "Узел 3: масса: число вне пределов (не более 1e+12 по модулю)"},
      {"load", &g_loads.nodal[load_row(2, 1)][1], 1e16f, "Расчетный случай 1: нагрузка узла 2: число вне пределов"},
      {"turn", &g_model.turn[1], 1e7f, "Элемент 1: угол: число вне пределов"},
      {"not a number", &g_model.node[1].z, std::nanf(""), "Узел 1: Z: число вне пределов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float kept = *c.value;
    *c.value = c.too_big;
    Cp866 error;
    EXPECT_FALSE(RMT_WRITE("P.RMT", "t", error));
    EXPECT_NE(to_utf8(error).find(c.says), std::string::npos) << to_utf8(error);
    EXPECT_EQ(slurp("P.RMT"), "old");
    *c.value = kept;
  }
  g_model.node[2].x = 1e20f;
  Cp866 nsc_error;
  EXPECT_FALSE(NSC_WRITE("P.NSC", nsc_error));
  EXPECT_NE(to_utf8(nsc_error).find("Узел 2: X: число вне пределов"), std::string::npos) << to_utf8(nsc_error);
  EXPECT_FALSE(fs::exists("P.NSC"));
  g_model.node[2].x = 1e8f;
  g_model.node[3].m = 1e12f;
  Cp866 error;
  ASSERT_TRUE(RMT_WRITE("P.RMT", "t", error)) << error;
  reset_all();
  ASSERT_TRUE(RMT_READ("P.RMT", error)) << error;
  EXPECT_EQ(g_model.node[2].x, 1e8f);
}

// The same for the drawing: a typed position too large for a single real is
// refused (the old value kept), and a geometry word that is not a number
// stops the save with a message, the old file kept.
TEST(Entry, TheDrawingNeverGetsAWordItsReaderWouldRefuse) {
  headless_start();
  layout_update();
  app_hooks_install();
  install_hook(ui::g_ui_hooks.cursor_dialog, cursor_gives_g);
  ui::g_cursor.typed_x = 7;
  add_text(std::string(40, '9') + "\r" " " "\r" "\r");  // 1e40
  Pt q = {0, 0, 0}, p = {0, 0, 0};
  EXPECT_TRUE(ui::position_key('G', q, p));
  EXPECT_EQ(p[0], 7.0f);
  EXPECT_NE(seen().find("Число вне пределов"), std::string::npos) << seen();
  write_file("D.SGA", "old");
  add_object(drawing::Kind::point, {1, std::numeric_limits<float>::infinity(), 0});
  add_text(" ");
  EXPECT_FALSE(DRAWING_SAVE(T("D"), "c"));
  EXPECT_NE(last_seen().find("слово геометрии 2 не число, файл не записан"), std::string::npos) << last_seen();
  EXPECT_EQ(slurp("D.SGA"), "old");
  EXPECT_EQ(keys_left(), 0u);
  drawing::store_release();
}

// ---- Settings -----------------------------------------------------------------

// TEK.DAT is read whole from a regular file within the size limit: a link to
// an endless device, a pipe and a huge (sparse) file are refused at once with
// a message, and the working directory stays.
TEST(Settings, TekDatThatIsNotASmallFileIsRefused) {
  RUN_AS_ORDINARY_USER([](ChildChecks& c) {
    ::alarm(20);  // a start waiting on the pipe ends the child
    const fs::path here = fs::current_path();
    struct Case {
      const char* what;
      int (*plant)();
      const char* says;
    } cases[] = {
        {"a link to /dev/zero", [] { return ::symlink("/dev/zero", "TEK.DAT"); }, "это не обычный файл"},
        {"a pipe", [] { return ::mkfifo("TEK.DAT", 0600); }, "это не обычный файл"},
        {"a huge file",
         [] {
           const int fd = ::open("TEK.DAT", O_WRONLY | O_CREAT, 0600);
           const int r = fd < 0 ? -1 : ::ftruncate(fd, off_t(1) << 30);
           if (fd >= 0) ::close(fd);
           return r;
         },
         "Слишком большой файл"},
    };
    for (const Case& k : cases) {
      ::unlink("TEK.DAT");
      c.expect(k.plant() == 0, std::string(k.what) + ": planted");
      const std::string said = to_utf8(tek_apply());
      c.expect(said.find("TEK.DAT") != std::string::npos && said.find(k.says) != std::string::npos,
               std::string(k.what) + ": says " + said);
      c.expect(fs::current_path() == here, std::string(k.what) + ": the directory stays");
    }
  });
}

// Under a tight address-space limit the start still takes the few pages a
// small frame needs, says that memory limits the node count (never a
// negative capacity), and the example portal frame is analysed.
TEST(Settings, UnderATightMemoryLimitASmallFrameIsStillAnalysed) {
  fs::copy_file(fs::path(RAMA_SOURCE_DIR) / "examples/PORTAL.RMT", "PORTAL.RMT");
  write_file("k.txt", "JJ91{Enter}");
  const int st = shell(std::string("bash -c \"ulimit -v 150000; '") + RAMA_BINARY +
                       "' --headless --keys k.txt --transcript t.txt PORTAL.RMT > /dev/null 2>&1\"");
  const std::string t = slurp("t.txt");
  if (st != 0 && t.empty()) GTEST_SKIP() << "the program does not start under a limit (sanitizers)";
  EXPECT_EQ(st, 0);
  const size_t at = t.find("Число узлов до");
  ASSERT_NE(at, std::string::npos) << t;
  const std::string line = t.substr(at, t.find('\n', at) - at);
  EXPECT_EQ(line.find('-'), std::string::npos) << line;
  EXPECT_EQ(line.find(" 0 "), std::string::npos) << line;
  EXPECT_NE(t.find("Мало памяти: в памяти помещается расчет схемы до"), std::string::npos) << t;
  EXPECT_EQ(t.find("Много узлов"), std::string::npos);
  EXPECT_NE(t.find("Конец расчета"), std::string::npos);
}

}  // namespace
