/*
 * Turns argv into a CommandLine in one left-to-right pass, then checks the one rule that spans
 * options. Each argument is taken as a bare flag, an option with a value or the file name. The
 * first error stops the pass with a message, and the fields read before it stay filled in.
 */
#include "platform/command_line.h"

#include <charconv>
#include <string_view>

#include "platform/raster.h"

namespace platform {

// The three batch analysis options are listed here, but parse_command_line has no branch for them
// and answers "unknown option".
const char* const command_line_usage =
    "usage: rama [--size WxH] [FILE]\n"
    "       rama --headless [--keys SCRIPT] [--size WxH] [--snapshot OUT.png]\n"
    "                       [--transcript TEXT] [--cups] [FILE]\n"
    "       rama --analyse FILE.RMT [--csv DIR] [--without-springs]\n"
    "       rama --help | --version\n"
    "  FILE          frame data file to open (.RMT; the extension may be left out)\n"
    "  --size        client area in pixels (headless default 1024x768)\n"
    "  --headless    no window: keys come from SCRIPT, the picture stays in memory\n"
    "  --keys        key script (UTF-8; {Enter}, {Esc}, {Snap NAME}, ... see README)\n"
    "  --snapshot    PNG of the picture written when the script is used up\n"
    "  --transcript  text of the screen before every key read\n"
    "  --cups        print on the system's default printer (CUPS); without it a\n"
    "                headless run prints on a printer that keeps nothing\n"
    "  --analyse     batch analysis without a window: the checks, the run, the report\n"
    "                and the equilibrium of every load case on standard output;\n"
    "                status 0 done, 1 defects or no valid result, 2 usage or file error\n"
    "  --csv         with --analyse: write displacements.csv, reactions.csv,\n"
    "                bar_forces.csv and pipe_sizing.csv into DIR\n"
    "  --without-springs  with --analyse: remove the stabilising springs' effect\n"
    "                from the results (the calculations menu's \"Без пружин\")\n"
    "  --help        this text\n"
    "  --version     the program's version\n"
    "Without a display, run under a virtual X server: xvfb-run -a ./run.sh [FILE]\n";

namespace {
// Splits at the first x, so "800x600x2" fails because the second number "600x2" is not read to its
// end.
bool parse_size(std::string_view s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto num = [](std::string_view t, int& v) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character that is no digit without failing, hence the test
    // that p reached the end.
    return !t.empty() && ec == std::errc() && p == t.data() + t.size() && v >= 1 && v <= raster_side_max;
  };
  return num(s.substr(0, x), w) && num(s.substr(x + 1), h);
}
}  // namespace

bool parse_command_line(int argc, const char* const* argv, CommandLine& cl, std::string& error) {
  cl = CommandLine{};
  bool only_files = false;
  // Only noted here and tested after the loop, so --headless may come after the options that need
  // it.
  bool needs_headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // A lone "-" is too short to be an option and becomes the file name.
    if (!only_files && a.size() > 1 && a[0] == '-') {
      if (a == "--") { only_files = true; continue; }
      std::string_view opt = a, value;
      bool has_value = false;
      // Cut at the first "=": "--keys=a=b" gives the value "a=b".
      if (const size_t eq = a.find('='); eq != std::string_view::npos && a.substr(0, 2) == "--") {
        opt = a.substr(0, eq);
        value = a.substr(eq + 1);
        has_value = true;
      }
      // With a value attached, as in "--headless=1", the flag tests fail and the argument ends as
      // an unknown option.
      if (opt == "--headless" && !has_value) { cl.headless = true; continue; }
      // Parsing goes on after help, so a later bad argument still returns false.
      if ((opt == "--help" || opt == "-h") && !has_value) { cl.help = true; continue; }
      if (opt == "--cups" && !has_value) {
        cl.cups = true;
        needs_headless = true;
        continue;
      }
      if (opt == "--version" && !has_value) { cl.version = true; continue; }
      // Stays null for --size, whose value is parsed instead of copied.
      std::string* target = nullptr;
      if (opt == "--keys") target = &cl.keys;
      else if (opt == "--snapshot") target = &cl.snapshot;
      else if (opt == "--transcript") target = &cl.transcript;
      else if (opt != "--size") {
        error = "unknown option " + std::string(a);
        return false;
      }
      if (!has_value) {
        if (i + 1 >= argc) {
          error = "option " + std::string(opt) + " needs a value";
          return false;
        }
        // The next argument is taken even if it begins with "-", and the loop then skips it.
        value = argv[++i];
      }
      if (target) {
        if (value.empty()) {
          error = "option " + std::string(opt) + " needs a value";
          return false;
        }
        *target = std::string(value);
        needs_headless = true;
      } else if (!parse_size(value, cl.w, cl.h)) {
        // The limit is written out in this text, while parse_size tests raster_side_max: change
        // both together.
        error = "--size wants WxH with W and H from 1 to 16384, not " + std::string(value);
        return false;
      }
      continue;
    }
    if (!cl.file.empty()) {
      error = "only one file can be given";
      return false;
    }
    cl.file = std::string(a);
  }
  if (needs_headless && !cl.headless) {
    error = "--keys, --snapshot, --transcript and --cups need --headless";
    return false;
  }
  return true;
}

}  // namespace platform
