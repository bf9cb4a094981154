// rama: static analysis of spatial frames by the finite element method.
// The command line chooses the backend of the platform table: the window, or
// the headless backend driven by a key script; "--analyse" runs the batch
// analysis without a window.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/batch.h"
#include "app/shell/reset.h"
#include "app/shell/splash.h"
#include "app/shell/startup.h"
#include "platform/command_line.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include <dlfcn.h>

#include <filesystem>

using namespace platform;
using namespace app;

namespace {
int fail(const std::string& message, int status) {
  std::fprintf(stderr, "rama: %s\n", message.c_str());
  return status;
}

// The program's own folder, from /proc/self/exe (never from the
// environment or the current directory): its modules lie there.
bool program_folder(std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the program's folder: " + ec.message();
    return false;
  }
  folder = exe.parent_path();
  return true;
}

// The printer is the module rama_printer.so beside the program (CUPS and the
// PDF pages of cairo), loaded for the window and for a headless run that
// prints for real, so that the batch analysis and the headless tests load
// neither. Without it the program runs on and finds no printer.
void printer_install() {
  std::filesystem::path folder;
  std::string error;
  if (!program_folder(folder, error)) {
    std::fprintf(stderr, "rama: no printer: %s\n", error.c_str());
    return;
  }
  const std::string module = (folder / "rama_printer.so").string();
  void* lib = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "rama: no printer: cannot load the printer module: %s\n", dlerror());
    return;
  }
  using Install = void (*)(PlatformOps*);
  const auto install = reinterpret_cast<Install>(dlsym(lib, "rama_printer_install"));
  if (!install) {
    std::fprintf(stderr, "rama: no printer: the printer module %s is not this program's\n", module.c_str());
    return;
  }
  install(&g_platform);
}

#if RAMA_HAVE_SDL
// The window backend is the module rama_window.so in the program's own
// folder (found through /proc/self/exe, never through the environment or the
// current directory), loaded only when the window opens.
using WindowShutdown = void (*)();
WindowShutdown window_shutdown = nullptr;

bool window_install(int w, int h, std::string& error) {
  std::filesystem::path folder;
  if (!program_folder(folder, error)) return false;
  const std::string module = (folder / "rama_window.so").string();
  void* lib = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    error = std::string("cannot load the window module: ") + dlerror() + " (try --headless)";
    return false;
  }
  using Install = bool (*)(int, int, std::string*);
  const auto install = reinterpret_cast<Install>(dlsym(lib, "rama_window_install"));
  window_shutdown = reinterpret_cast<WindowShutdown>(dlsym(lib, "rama_window_shutdown"));
  if (!install || !window_shutdown) {
    error = "the window module " + module + " is not this program's";
    return false;
  }
  return install(w, h, &error);
}
#endif
}  // namespace

int main(int argc, char** argv) {
  // A file-size limit makes a write fail with EFBIG, reported as a full disk
  // is (old file kept, temporary removed), instead of killing the program
  // and the unsaved work with it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc > 1 && std::strcmp(argv[1], "--analyse") == 0) {
    reset_all();
    return analyse_main(argc, argv);
  }
  CommandLine cl;
  std::string error;
  if (!parse_command_line(argc, argv, cl, error)) {
    std::fprintf(stderr, "rama: %s\n%s", error.c_str(), command_line_usage);
    return 2;
  }
  if (cl.help) {
    std::fputs(command_line_usage, stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("rama %s\n", app_version);
    return 0;
  }
  reset_all();
  if (cl.headless) {
    headless_install(cl.w ? cl.w : 1024, cl.h ? cl.h : 768);
    if (cl.cups) printer_install();
    if (!cl.keys.empty() && !headless_load_script_file(cl.keys, error)) return fail(error, 2);
    headless_set_final_snapshot(cl.snapshot);
    if (!cl.transcript.empty() && !headless_open_transcript(cl.transcript, error)) return fail(error, 2);
  } else {
#if RAMA_HAVE_SDL
    if (!window_install(cl.w, cl.h, error)) return fail(error, 1);
    printer_install();
#else
    return fail("this build has no window; run with --headless", 2);
#endif
  }
  g_platform.PF_OPEN();
  int status = app_main(cl.file.empty() ? nullptr : cl.file.c_str());
  if (cl.headless) {
    if (!headless_finish() && status == 0) status = 1;
  } else {
#if RAMA_HAVE_SDL
    window_shutdown();
#endif
  }
  return status;
}
