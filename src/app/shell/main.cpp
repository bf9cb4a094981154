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
#include "app/shell/startup.h"
#include "platform/command_line.h"
#include "platform/headless.h"
#include "platform/platform.h"
#if RAMA_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

using namespace platform;
using namespace app;

namespace {
int fail(const std::string& message, int status) {
  std::fprintf(stderr, "rama: %s\n", message.c_str());
  return status;
}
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
  reset_all();
  if (cl.headless) {
    headless_install(cl.w ? cl.w : 1024, cl.h ? cl.h : 768);
    if (!cl.keys.empty() && !headless_load_script_file(cl.keys, error)) return fail(error, 2);
    headless_set_final_snapshot(cl.snapshot);
    if (!cl.transcript.empty() && !headless_open_transcript(cl.transcript, error)) return fail(error, 2);
  } else {
#if RAMA_HAVE_SDL
    if (!sdl_backend_install(cl.w, cl.h, error)) return fail(error, 1);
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
    sdl_backend_shutdown();
#endif
  }
  return status;
}
