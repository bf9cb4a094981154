#pragma once
// Drawing in the Menu panel: the band of height P at the bottom of the window.
// Coordinates are relative to the panel's top-left corner; every text drawn
// here is also recorded for the headless transcript.
#include "ui/layer.h"
#include "base/text.h"

namespace ui {

// Base line of message line k (0..3) below the panel top.
int panel_line_y(int k);
// Sets clip and origin to the panel; with clear, first clears it to the
// background (from its top row to the bottom of the window; the frame of the
// drawing area just above stays) and forgets the recorded texts.
void panel_begin(bool clear);
// Sets the clip back to the drawing area.
void panel_end();
// Draws s left-aligned with its base line at (x, y) in colour `color`, with
// the layout's character height and advance (or the given ones), and records it.
void panel_text(int x, int y, const Cp866& s, int color, int h = 0, int w = 0);
// As panel_text, but the text is fitted into max_w pixels: trailing blanks
// are not drawn, runs of padding blanks are narrowed to one blank, and only
// then is the text squeezed (as button labels are) into max_w less one
// character cell. The full text is recorded. max_w <= 0 draws it as it is.
void panel_text_fit(int x, int y, const Cp866& s, int color, int max_w);
// Draws s in the panel colour over an earlier text and forgets the record.
void panel_untext(int x, int y, const Cp866& s, int h = 0, int w = 0);
// Draws without recording (labels, markers).
void panel_draw(int x, int y, const Cp866& s, int color, int h = 0, int w = 0);

}  // namespace ui
