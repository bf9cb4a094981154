// The entry of the printer module rama_printer.so, which the program loads
// for the window and for a headless run with --cups (app/shell/main.cpp).
#include "platform/cups/cups_printer.h"

extern "C" void rama_printer_install(platform::PlatformOps* ops) { platform::cups_printer_install(*ops); }
