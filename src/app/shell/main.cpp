// rama: static analysis of spatial frames by the finite element method.
// The command line chooses the backend of the platform table: the window, or
// the headless backend driven by a key script; "--analyse" runs the batch
// analysis without a window.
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

namespace {
int fail(const std::string& message, int status) {
  std::fprintf(stderr, "rama: %s\n", message.c_str());
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--analyse") == 0) {
    RESET_ALL();
    return ANALYSE_MAIN(argc, argv);
  }
  CommandLine cl;
  std::string error;
  if (!PARSE_COMMAND_LINE(argc, argv, cl, error)) {
    std::fprintf(stderr, "rama: %s\n%s", error.c_str(), COMMAND_LINE_USAGE);
    return 2;
  }
  if (cl.help) {
    std::fputs(COMMAND_LINE_USAGE, stdout);
    return 0;
  }
  RESET_ALL();
  if (cl.headless) {
    HEADLESS_INSTALL(cl.w ? cl.w : 1024, cl.h ? cl.h : 768);
    if (!cl.keys.empty() && !HEADLESS_LOAD_SCRIPT_FILE(cl.keys, error)) return fail(error, 2);
    HEADLESS_SET_FINAL_SNAPSHOT(cl.snapshot);
    if (!cl.transcript.empty() && !HEADLESS_OPEN_TRANSCRIPT(cl.transcript, error)) return fail(error, 2);
  } else {
#if RAMA_HAVE_SDL
    if (!SDL_BACKEND_INSTALL(cl.w, cl.h, error)) return fail(error, 1);
#else
    return fail("this build has no window; run with --headless", 2);
#endif
  }
  PF.PF_OPEN();
  int status = APP_MAIN(cl.file.empty() ? nullptr : cl.file.c_str());
  if (cl.headless) {
    if (!HEADLESS_FINISH() && status == 0) status = 1;
  } else {
#if RAMA_HAVE_SDL
    SDL_BACKEND_SHUTDOWN();
#endif
  }
  return status;
}
