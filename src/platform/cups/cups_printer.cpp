#include "platform/cups/cups_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int fallback_dpi = 600;  // a destination that names no resolution
// A path is stroked once it holds this many lines, so that a large picture
// does not pile up in one path.
constexpr long stroke_batch = 4096;

// The default destination with its media and resolution, as PRN_OPEN and
// PRN_BEGIN_PAGE find it.
struct Destination {
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  cups_size_t media{};  // hundredths of millimetres
  int dpi_x = 0, dpi_y = 0;

  Destination() = default;
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  ~Destination() { release(); }
  void release() {
    if (info) cupsFreeDestInfo(info);
    if (dest) cupsFreeDests(1, dest);
    info = nullptr;
    dest = nullptr;
  }
  int width_px() const { return int(std::lround((media.width - media.left - media.right) / 2540.0 * dpi_x)); }
  int height_px() const { return int(std::lround((media.length - media.top - media.bottom) / 2540.0 * dpi_y)); }
};

std::string last_error() {
  const char* s = cupsLastErrorString();
  return s && *s ? s : "CUPS gave no reason";
}

// The default media: the user's own choice (lpoptions "media"), else the
// destination's "media-default" looked up by name; the library's own default
// lookup comes last, since it answers Letter even for an A4 queue.
bool find_media(Destination& d) {
  std::string name;
  if (const char* own = cupsGetOption("media", d.dest->num_options, d.dest->options)) name = own;
  if (name.empty())
    if (ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.dest, d.info, "media"))
      if (const char* s = ippGetString(a, 0, nullptr)) name = s;
  if (!name.empty() &&
      cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, d.dest, d.info, name.c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &d.media))
    return true;
  return cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.dest, d.info, CUPS_MEDIA_FLAGS_DEFAULT, &d.media) != 0;
}

void find_resolution(Destination& d) {
  d.dpi_x = d.dpi_y = fallback_dpi;
  ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.dest, d.info, "printer-resolution");
  if (!a || ippGetValueTag(a) != IPP_TAG_RESOLUTION) return;
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  int x = ippGetResolution(a, 0, &y, &units);
  if (units == IPP_RES_PER_CM) {
    x = int(std::lround(x * 2.54));
    y = int(std::lround(y * 2.54));
  }
  if (x > 0 && y > 0) {
    d.dpi_x = x;
    d.dpi_y = y;
  }
}

// False, with the reason, when there is no default destination or its
// description cannot be had.
bool open_default(Destination& d, std::string& reason) {
  d.release();
  d.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!d.dest) {
    reason = cupsLastError() > IPP_STATUS_OK_CONFLICTING ? last_error() : "no default printer";
    return false;
  }
  d.info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.dest);
  if (!d.info) {
    reason = std::string(d.dest->name) + ": " + last_error();
    return false;
  }
  if (!find_media(d)) {
    reason = std::string(d.dest->name) + ": no default media";
    return false;
  }
  find_resolution(d);
  if (d.width_px() < 1 || d.height_px() < 1) {
    reason = std::string(d.dest->name) + ": no printable area on " + d.media.media;
    return false;
  }
  return true;
}

// The scheduler's message about the destination's state ("" when it has
// none).
std::string state_message(const Destination& d) {
  const char* uri = cupsGetOption("printer-uri-supported", d.dest->num_options, d.dest->options);
  if (!uri) return "";
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  std::string message;
  if (ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
    if (ipp_attribute_t* a = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT))
      if (const char* s = ippGetString(a, 0, nullptr)) message = s;
    ippDelete(answer);
  }
  return message;
}

// A queue that is stopped would keep the job without printing it: say so
// instead, with what CUPS says about it.
bool queue_stopped(const Destination& d, std::string& reason) {
  const char* state = cupsGetOption("printer-state", d.dest->num_options, d.dest->options);
  if (!state || std::strcmp(state, "5") != 0) return false;
  reason = std::string(d.dest->name) + ": the printer is stopped";
  std::string why = state_message(d);
  if (why.empty())
    if (const char* r = cupsGetOption("printer-state-reasons", d.dest->num_options, d.dest->options)) why = r;
  if (!why.empty() && why != "none") reason += " (" + why + ")";
  return true;
}

struct CupsPage {
  Destination dest;
  std::string document;
  std::string pdf;  // the PDF as cairo writes it
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  long lines = 0;  // lines in the path not stroked yet
  bool open = false;
};
CupsPage g_page;

cairo_status_t append_pdf(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void close_surface() {
  if (g_page.cr) cairo_destroy(g_page.cr);
  if (g_page.surface) cairo_surface_destroy(g_page.surface);
  g_page.cr = nullptr;
  g_page.surface = nullptr;
}

void discard_page() {
  close_surface();
  g_page.dest.release();
  g_page.pdf.clear();
  g_page.document.clear();
  g_page.lines = 0;
  g_page.open = false;
}

void stroke_path() {
  if (g_page.lines > 0) {
    double x = 0, y = 0;
    cairo_get_current_point(g_page.cr, &x, &y);
    cairo_stroke(g_page.cr);
    cairo_move_to(g_page.cr, x, y);
  }
  g_page.lines = 0;
}

void cups_open(PrinterInfo& info) {
  info = PrinterInfo{};
  Destination d;
  if (!open_default(d, info.reason)) return;
  info.name = d.dest->name;
  info.dpi_x = d.dpi_x;
  info.dpi_y = d.dpi_y;
  info.width_px = d.width_px();
  info.height_px = d.height_px();
}

bool cups_begin_page(const char* document, int width_px, int height_px, std::string& reason) {
  discard_page();
  if (!open_default(g_page.dest, reason) || queue_stopped(g_page.dest, reason)) {
    discard_page();
    return false;
  }
  const Destination& d = g_page.dest;
  const double pt_per_mm = 72.0 / 25.4;
  g_page.surface = cairo_pdf_surface_create_for_stream(append_pdf, &g_page.pdf, d.media.width / 100.0 * pt_per_mm,
                                                       d.media.length / 100.0 * pt_per_mm);
  g_page.cr = cairo_create(g_page.surface);
  if (cairo_status(g_page.cr) != CAIRO_STATUS_SUCCESS) {
    reason = std::string("cannot make the page: ") + cairo_status_to_string(cairo_status(g_page.cr));
    discard_page();
    return false;
  }
  cairo_t* cr = g_page.cr;
  // Printer pixels from the upper-left corner of the printable area.
  cairo_translate(cr, d.media.left / 100.0 * pt_per_mm, d.media.top / 100.0 * pt_per_mm);
  cairo_scale(cr, 72.0 / d.dpi_x, 72.0 / d.dpi_y);
  cairo_rectangle(cr, 0, 0, width_px < 0 ? 0 : width_px, height_px < 0 ? 0 : height_px);
  cairo_clip(cr);
  // The thinnest line the device draws: one dot, black; a round end makes a
  // line of no length a dot.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 0.5, 0.5);
  g_page.document = document && *document ? document : "rama";
  cairo_pdf_surface_set_metadata(g_page.surface, CAIRO_PDF_METADATA_TITLE, g_page.document.c_str());
  g_page.open = true;
  return true;
}

void cups_pen(int x, int y, int flag) {
  if (!g_page.open) return;
  // The centre of the pixel, so that a line along a row of pixels covers it.
  const double px = x + 0.5, py = y + 0.5;
  if (flag > 0) {
    cairo_move_to(g_page.cr, px, py);
    return;
  }
  cairo_line_to(g_page.cr, px, py);
  if (++g_page.lines >= stroke_batch) stroke_path();
}

bool send_job(std::string& reason) {
  Destination& d = g_page.dest;
  const char* title = g_page.document.c_str();
  cups_option_t* options = nullptr;
  int n = cupsAddOption("media", d.media.media, 0, &options);
  int job = 0;
  const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, d.dest, d.info, &job, title, n, options);
  cupsFreeOptions(n, options);
  if (created > IPP_STATUS_OK_CONFLICTING || job <= 0) {
    reason = std::string(d.dest->name) + ": " + last_error();
    return false;
  }
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, d.dest, d.info, job, title, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE) {
    reason = std::string(d.dest->name) + ": " + last_error();
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, d.dest, job);
    return false;
  }
  bool ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, g_page.pdf.data(), g_page.pdf.size()) == HTTP_STATUS_CONTINUE;
  // The document is finished in any case: that ends the request and gives
  // the scheduler's answer.
  if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, d.dest, d.info) > IPP_STATUS_OK_CONFLICTING) ok = false;
  if (!ok) {
    reason = std::string(d.dest->name) + ": " + last_error();
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, d.dest, job);
  }
  return ok;
}

bool cups_end_page(std::string& reason) {
  if (!g_page.open) {
    reason = "no page begun";
    return false;
  }
  stroke_path();
  cairo_show_page(g_page.cr);
  cairo_surface_finish(g_page.surface);
  const cairo_status_t st = cairo_surface_status(g_page.surface);
  close_surface();
  bool ok = false;
  if (st != CAIRO_STATUS_SUCCESS) reason = std::string("cannot make the page: ") + cairo_status_to_string(st);
  else ok = send_job(reason);
  discard_page();
  return ok;
}

}  // namespace

void cups_printer_install(PlatformOps& ops) {
  cups_printer_reset();
  install_hook(ops.PRN_OPEN, cups_open);
  install_hook(ops.PRN_BEGIN_PAGE, cups_begin_page);
  install_hook(ops.PRN_PEN, cups_pen);
  install_hook(ops.PRN_END_PAGE, cups_end_page);
}

void cups_printer_reset() { discard_page(); }

}  // namespace platform
