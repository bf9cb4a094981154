#pragma once
// Drawing of the summary report (analysis/report.h) in the picture.

// Draws the report through the display buffer: block by block, shifted by
// (X0, Y0), flushed and shown; a waiting key stops it after the current
// block. Does nothing while the flag is off.
void REPORT_DRAW(float h);
