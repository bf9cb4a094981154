/*
 * Runs one WID_RIS redraw with the flush hook, key hook, render mode and stop flag replaced, so
 * the picture goes to a caller's writer.
 */
#include "output/picture.h"

#include "display/display_hooks.h"
#include "display/render.h"
#include "platform/platform.h"

namespace output {

WriterState g_writer;

void writer_reset() { g_writer = WriterState{}; }

namespace {
bool no_key_waiting() { return false; }
}  // namespace

void draw_whole_picture(int mode, void (*writer)(int mode)) {
  // Read before anything is replaced; a call made inside another one puts back the outer call's
  // values.
  const auto keep_flush = g_render.export_flush.proc();
  const auto keep_waiting = g_platform.PF_KEY_WAITING.proc();
  const int keep_mode = g_render.mode;
  const bool keep_stop = g_render.stop_on_key;
  install_hook(g_render.export_flush, writer);
  install_hook(g_platform.PF_KEY_WAITING, no_key_waiting);
  g_render.mode = mode;
  g_render.stop_on_key = false;
  g_display_hooks.WID_RIS();
  g_render.mode = keep_mode;
  g_render.stop_on_key = keep_stop;
  install_hook(g_platform.PF_KEY_WAITING, keep_waiting);
  install_hook(g_render.export_flush, keep_flush);
}

}  // namespace output
