/*
 * Decides whether a picture matches its reference PNG. Accepting mode writes the reference and
 * returns before any comparison. Otherwise a count that can stop early decides the result, and a
 * failure goes on to write the picture and, if a reference was read, the full difference image.
 * The raster variant passes the current raster through the same path.
 */
#include "support/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"
#include "platform/raster.h"
#include "support/test_dir.h"

using namespace platform;

namespace {

bool accepting() {
  const char* v = std::getenv("RAMA_ACCEPT_SNAPSHOTS");
  // Unset, empty and "0" mean compare; any other value accepts.
  return v && *v && std::string(v) != "0";
}

// The reference darkened to a quarter, every differing pixel (and every
// pixel outside the common area) in full red.
std::vector<uint32_t> difference(int w, int h, const std::vector<uint32_t>& got, int rw, int rh,
                                 const std::vector<uint32_t>& ref, long& differing) {
  const int dw = std::max(w, rw), dh = std::max(h, rh);
  // Starts all red, so only matching pixels need writing below.
  std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0xFF0000u);
  differing = 0;
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      const bool in_got = x < w && y < h, in_ref = x < rw && y < rh;
      uint32_t& o = out[static_cast<size_t>(y) * dw + x];
      if (in_got && in_ref && got[static_cast<size_t>(y) * w + x] == ref[static_cast<size_t>(y) * rw + x]) {
        // The mask removes bits shifted in from the neighbouring channel: 0xFF8040 becomes
        // 0x3FE010, then 0x3F2010.
        o = (ref[static_cast<size_t>(y) * rw + x] >> 2) & 0x3F3F3Fu;
      } else {
        ++differing;
      }
    }
  return out;
}

}  // namespace

::testing::AssertionResult snapshot_compare(const std::string& ref_dir, const std::string& name, int w, int h,
                                            const std::vector<uint32_t>& picture, long allowed) {
  namespace fs = std::filesystem;
  const std::string ref = (fs::path(ref_dir) / (name + ".png")).string();
  std::vector<uint32_t> pixels(picture);  // colour only, as a PNG holds it
  for (uint32_t& p : pixels) p &= 0xFFFFFFu;
  std::string err;
  if (accepting()) {
    std::error_code ec;
    fs::create_directories(ref_dir, ec);
    if (!png_write(ref, w, h, pixels, err)) return ::testing::AssertionFailure() << err;
    std::printf("[ ACCEPTED ] %s\n", ref.c_str());
    return ::testing::AssertionSuccess();
  }
  int rw = 0, rh = 0;
  std::vector<uint32_t> want;
  const bool have_ref = png_read(ref, rw, rh, want, err);
  // The allowance applies only when the sizes are equal; a picture of another size fails whatever
  // its pixels.
  if (have_ref && rw == w && rh == h) {
    long differing = 0;
    // Stops once the limit is passed: with 2 allowed, at the third difference. The count may thus
    // be partial, and difference() counts afresh for the message.
    for (size_t i = 0; i < pixels.size() && differing <= allowed; ++i) differing += pixels[i] != want[i];
    if (differing <= allowed) return ::testing::AssertionSuccess();
  }

  // Outside a test test_dir() is empty, so the files go to the working directory.
  const fs::path dir = test_dir().empty() ? fs::current_path() : test_dir();
  const std::string out = (dir / (name + ".out.png")).string();
  const std::string diff = (dir / (name + ".diff.png")).string();
  std::string werr;
  if (!png_write(out, w, h, pixels, werr)) return ::testing::AssertionFailure() << werr;
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  if (!have_ref) {
    r << "snapshot " << name << ": no reference (" << err << "); the picture is " << out;
  } else {
    long differing = 0;
    // The canvas takes the larger of each dimension, as difference() does, so its size matches the
    // pixels returned.
    if (!png_write(diff, std::max(w, rw), std::max(h, rh), difference(w, h, pixels, rw, rh, want, differing),
                   werr))
      return ::testing::AssertionFailure() << werr;
    r << "snapshot " << name << ": " << differing << " pixels differ from " << ref;
    if (allowed > 0) r << " (" << allowed << " may)";
    if (rw != w || rh != h) r << " (size " << w << "x" << h << ", reference " << rw << "x" << rh << ")";
    r << "; the picture is " << out << ", the differences (red) are in " << diff;
  }
  r << "; RAMA_ACCEPT_SNAPSHOTS=1 makes the pictures the references (see tests/README.md)";
  return r;
}

::testing::AssertionResult snapshot_compare_raster(const std::string& ref_dir, const std::string& name) {
  return snapshot_compare(ref_dir, name, g_raster.w, g_raster.h, raster_top_down());
}
