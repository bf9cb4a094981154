// What the export writes is read by the tools engineers use: every DXF by
// ezdxf (read, audited without errors or fixes) and rendered by LibreCAD
// into a PDF page that is not blank; every plotter file rendered by hp2xx
// without an ignored command into a picture that is not empty. DXF files
// that ezdxf makes (R12 and R2000) are read into the right objects. A test
// whose tool is not installed says it is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/run.h"
#include "app/common/app_hooks.h"
#include "app/frame_ui/results_picture.h"
#include "app/shell/install.h"
#include "base/file_io.h"
#include "display/display_hooks.h"
#include "display/display_report.h"
#include "display/layout.h"
#include "display/view.h"
#include "drawing/make.h"
#include "drawing/objects.h"
#include "drawing/store.h"
#include "frame/loads.h"
#include "frame/section.h"
#include "output/dxf.h"
#include "output/pen_files.h"
#include "platform/png_file.h"
#include "support/drawings.h"
#include "support/frames.h"
#include "support/headless_fixture.h"
#include "support/test_dir.h"

using namespace base;
using namespace output;

namespace {

// Runs a shell command; its exit status, with standard output and error.
int run(const std::string& cmd, std::string& out) {
  out.clear();
  std::FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int st = ::pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

bool have(const std::string& check) {
  std::string out;
  return run(check, out) == 0;
}

const char* const python = "/usr/bin/python3";
bool have_ezdxf() { return have(std::string(python) + " -c 'import ezdxf'"); }
bool have_librecad() { return have("command -v librecad && command -v pdftoppm"); }
bool have_hp2xx() { return have("command -v hp2xx"); }

// ezdxf's view of a file: "errors fixes", then one line per entity
// "TYPE colour z-values..." and for texts "TEXT colour utf8-text".
const char* const ezdxf_report_script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
print(len(a.errors), len(a.fixes))
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'TEXT':
        print('TEXT', e.dxf.color, e.dxf.text)
    elif t == 'POLYLINE':
        print('POLYLINE', e.dxf.color, int(e.is_3d_polyline), ' '.join('%g' % v.dxf.location.z for v in e.vertices))
    else:
        print(t, e.dxf.color)
)";

std::vector<std::string> ezdxf_report(const std::string& file) {
  write_file("report.py", ezdxf_report_script);
  std::string out;
  EXPECT_EQ(run(std::string(python) + " report.py '" + file + "'", out), 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The share of the page's pixels that are not white, rendered at 20 dpi.
double pdf_ink(const std::string& pdf) {
  std::string out;
  if (run("pdftoppm -r 20 -png -singlefile '" + pdf + "' page", out) != 0) return -1;
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  std::string error;
  if (!platform::png_read("page.png", w, h, px, error)) return -1;
  size_t ink = 0;
  for (uint32_t p : px) ink += (p & 0xFFFFFF) != 0xFFFFFF;
  return px.empty() ? 0 : double(ink) / double(px.size());
}

class Consumers : public InTempDirOf<HeadlessTest> {
 protected:
  void SetUp() override {
    InTempDirOf<HeadlessTest>::SetUp();
    display::layout_update();
    app::app_hooks_install();
    display::install_display_reporter(silent_reporter());
  }
  void TearDown() override {
    drawing::store_release();
    InTempDirOf<HeadlessTest>::TearDown();
  }
  // The example drawing with a Cyrillic text and a 3-D multipoint line.
  void example() {
    make_example_drawing();
    drawing::make_text({100, 750, 0}, {180, 750, 0}, {100, 770, 0}, 0, T("Рама"), 0);
    drawing::make_mlin({{200, 200, 0}, {300, 200, 50}, {300, 300, 120}}, false, 0);
    display::view_fit(0, 0, 1000, 800);
  }
  // The portal frame with its N and M diagrams.
  void frame_with_diagrams() {
    make_portal_frame();
    frame::SECTION_SET(1, frame::SectionType::pipe, 1, 159, 6, 0, 0);
    frame::g_loads.case_count = 1;
    frame::g_loads.nodal[frame::load_row(2, 1)][1] = 1000;
    frame::g_loads.nodal[frame::load_row(3, 2)][1] = -2000;
    ASSERT_EQ(analysis::run_frame(), analysis::RunOutcome::Done);
    app::g_results_view.diag_n = 1;
    app::g_results_view.diag_m = 1;
  }
  std::string write_dxf(const std::string& name) {
    std::string text;
    dxf_write(text);
    Cp866 error;
    EXPECT_TRUE(file_write_atomic(name, text, error)) << error;
    return text;
  }
  void check_dxf(const std::string& name) {
    const std::vector<std::string> r = ezdxf_report(name);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], "0 0") << "ezdxf's auditor found errors or made fixes in " << name;
    if (!have_librecad()) return;
    std::string out;
    const int st = run(
        "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$(mktemp -d) timeout 60 librecad dxf2pdf -a -f "
        "10,10,10,10 -t pdf '" +
            name + "'",
        out);
    EXPECT_EQ(st, 0) << out;
    const std::string pdf = "pdf/" + name.substr(0, name.rfind('.')) + ".pdf";
    ASSERT_TRUE(file_exists(pdf)) << out;
    EXPECT_GT(pdf_ink(pdf), 0.001) << pdf << " is blank";
    if (std::getenv("EXPORT_KEEP")) run(std::string("cp page.png /tmp/exprobe/") + name + ".png", out);
  }
};

TEST_F(Consumers, DxfOfTheDrawingIsReadByEzdxfAndLibreCad) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  example();
  write_dxf("drawing.dxf");
  check_dxf("drawing.dxf");
  bool text = false, poly3d = false;
  for (const std::string& l : ezdxf_report("drawing.dxf")) {
    if (l == "TEXT 7 Рама") text = true;
    if (l == "POLYLINE 7 1 0 50 120") poly3d = true;
  }
  EXPECT_TRUE(text) << "the Cyrillic text does not read back";
  EXPECT_TRUE(poly3d) << "the 3-D polyline lost its Z";
}

TEST_F(Consumers, DxfOfTheFrameWithItsDiagrams) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  frame_with_diagrams();
  display::g_display_hooks.REDRAW();
  const std::string text = write_dxf("frame.dxf");
  EXPECT_GT(text.size(), 3000u);
  check_dxf("frame.dxf");
}

TEST_F(Consumers, EmptyDrawingDxfIsValid) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  install_hook(display::g_display_hooks.WID_RIS, hook_nothing<>);
  write_dxf("empty.dxf");
  const std::vector<std::string> r = ezdxf_report("empty.dxf");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], "0 0");
}

TEST_F(Consumers, PlotterFilesAreRenderedByHp2xx) {
  if (!have_hp2xx()) GTEST_SKIP() << "hp2xx is not installed";
  struct Case {
    const char* name;
    bool frame;
  };
  for (const Case c : {Case{"drawing", false}, Case{"frame", true}}) {
    drawing::drawing_clear();
    if (c.frame) frame_with_diagrams();
    else example();
    g_pen_files.passes[15] = 1;
    std::string text;
    plt_write(text);
    const std::string plt = std::string(c.name) + ".PLT", png = std::string(c.name) + ".png";
    Cp866 error;
    ASSERT_TRUE(file_write_atomic(plt, text, error));
    std::string out;
    EXPECT_EQ(run("hp2xx -m png -f " + png + " " + plt, out), 0) << out;
    EXPECT_NE(out.find("HPGL command(s) ignored: 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("Illegal pen"), std::string::npos) << out;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(platform::png_read(png, w, h, px, error.bytes())) << c.name;
    std::map<uint32_t, size_t> colours;
    for (uint32_t p : px) ++colours[p & 0xFFFFFF];
    EXPECT_GE(colours.size(), 2u) << c.name << ": the picture is empty";
    if (std::getenv("EXPORT_KEEP")) run("cp " + png + " /tmp/exprobe/", out);
  }
}

// A DXF made by ezdxf with every entity the reader knows, an INSERT and a
// 3DFACE among them, saved as R12 and as R2000.
const char* const ezdxf_make_script = R"(
import sys, ezdxf
ver = sys.argv[1]
doc = ezdxf.new(ver)
b = doc.blocks.new('B1')
b.add_line((0, 0), (1, 1))
m = doc.modelspace()
m.add_line((0, 0, 0), (10, 0, 5), dxfattribs={'color': 1, 'layer': '3'})
m.add_arc((0, 0), 10, 350, 10)
m.add_circle((5, 5), 2)
m.add_blockref('B1', (0, 0))
m.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
p = m.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
p.vertices[0].dxf.bulge = 1
m.add_text('Рама', dxfattribs={'height': 2.5, 'insert': (1, 2)})
if ver != 'R12':
    m.add_lwpolyline([(0, 0, 0, 0, 0), (5, 0, 0, 0, 0.5), (5, 5, 0, 0, 0)], format='xyseb', close=True)
    m.add_ellipse((0, 0), major_axis=(10, 0), ratio=0.5)
    m.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
doc.saveas(sys.argv[2])
)";

TEST_F(Consumers, DxfMadeByEzdxfIsReadIntoTheRightObjects) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  write_file("make.py", ezdxf_make_script);
  for (const char* ver : {"R12", "R2000"}) {
    drawing::drawing_clear();
    const std::string file = std::string("ez") + ver + ".dxf";
    std::string out;
    ASSERT_EQ(run(std::string(python) + " make.py " + ver + " " + file, out), 0) << out;
    std::string data;
    Cp866 error;
    ASSERT_TRUE(file_read_all(file, data, error));
    add_text("\r");  // the circle's point count: the one offered
    const ImportResult r = dxf_read(data, T(file));
    EXPECT_EQ(keys_left(), 0u);
    ASSERT_TRUE(r.ok) << ver << ": " << r.message;
    EXPECT_NE(r.skipped.bytes().find("INSERT 1"), std::string::npos) << r.skipped;
    EXPECT_NE(r.skipped.bytes().find("3DFACE 1"), std::string::npos) << r.skipped;
    std::map<int, int> kinds;
    Cp866 text;
    int line_colour = -1, line_level = -1;
    std::vector<long> addrs;
    drawing::drawing_start();
    while (drawing::drawing_next()) addrs.push_back(drawing::g_objects.head.addr);
    for (long a : addrs) {
      int status, kind, colour, level;
      drawing::read_attributes(a, status, kind, colour, level);
      ++kinds[kind];
      if (kind == drawing::Kind::text) text = drawing::object_text(a);
      if (kind == drawing::Kind::line) {
        line_colour = colour;
        line_level = level;
        EXPECT_EQ(drawing::geometry_of(a), (std::vector<float>{0, 0, 0, 10, 0, 5}));
      }
    }
    const bool r2000 = std::string(ver) == "R2000";
    EXPECT_EQ(kinds[drawing::Kind::line], 1) << ver;
    EXPECT_EQ(line_colour, 12) << ver;  // DXF red is the screen's red
    EXPECT_EQ(line_level, 3) << ver;
    EXPECT_EQ(kinds[drawing::Kind::arc], 2) << ver;                // the arc and the circle
    EXPECT_EQ(kinds[drawing::Kind::point], r2000 ? 3 : 2) << ver;  // their centres (and the ellipse's)
    EXPECT_EQ(kinds[drawing::Kind::mlin], r2000 ? 4 : 1) << ver;   // polylines, ellipse, spline
    EXPECT_EQ(text, T("Рама")) << ver;
  }
}

}  // namespace
