#pragma once
// The printer operations of the platform table on Linux: the system's
// default CUPS destination (the lpoptions default, or the scheduler's, see
// `lpadmin -d`; CUPS_SERVER chooses the scheduler). Each sheet is drawn as
// vector lines into one PDF page in memory (cairo) and handed to the
// destination as a job of its own when the page ends.
//
// Printer pixels are dots of the destination's default resolution (600 dpi
// when it names none); (0, 0) is the upper-left corner of the printable area
// of the default media, the PDF page has the media's whole size.
#include "platform/layer.h"
#include <string>

#include "platform/platform.h"

namespace platform {

// Puts the four printer operations into the table (both backends call it;
// the headless one only when asked, it records pages otherwise).
void cups_printer_install(PlatformOps& ops);

// Drops a page that was begun and not ended (nothing is sent).
void cups_printer_reset();

}  // namespace platform
