/*
 * Turns a bitmap file into a bottom-up RGB array. bmp_load picks the file name; bmp_read loads the
 * whole file into memory, checks header, palette and pixel extent against its real size, and only
 * then sizes and fills the image. Every refusal therefore leaves img empty, since it is cleared on
 * entry.
 */
#include "display/render_bmp.h"

#include <cstdio>

#include "base/file_io.h"

namespace display {

namespace {
// The top byte is widened before its shift, because a value of 128 or more would overflow a signed
// int.
uint32_t u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr int max_side = 16384;
constexpr long max_file = 256L * 1024 * 1024;
}  // namespace

bool bmp_read(const std::string& path, BmpImage& img) {
  img = BmpImage{};
  Cp866 why;
  std::FILE* f = file_open_read(path, why);  // a pipe or a device is not waited for
  if (!f) return false;
  std::vector<uint8_t> data;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  // 54 bytes cover the 14-byte file header and a 40-byte info header, so the fixed-offset reads
  // below stay in the buffer.
  ok = ok && size >= 54 && size <= max_file && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    data.resize(static_cast<size_t>(size));
    ok = std::fread(data.data(), 1, data.size(), f) == data.size();
  }
  std::fclose(f);
  if (!ok) return false;

  const uint8_t* p = data.data();
  if (p[0] != 'B' || p[1] != 'M') return false;
  const uint32_t offset = u32(p + 10);
  const uint32_t hsize = u32(p + 14);
  if (hsize < 40 || 14 + static_cast<size_t>(hsize) > data.size()) return false;
  const int32_t w = static_cast<int32_t>(u32(p + 18));
  const int32_t hraw = static_cast<int32_t>(u32(p + 22));
  const int bpp = u16(p + 28);
  const uint32_t compression = u32(p + 30);
  uint32_t colours = u32(p + 46);
  if (compression != 0) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return false;
  // Bounding hraw first makes its negation below safe from overflow.
  if (w <= 0 || w > max_side || hraw == 0 || hraw < -max_side || hraw > max_side) return false;
  const bool top_down = hraw < 0;
  const int h = top_down ? -hraw : hraw;

  // Palette for 1, 4 and 8 bits: blue, green, red, reserved.
  const uint8_t* pal = nullptr;
  if (bpp <= 8) {
    const uint32_t max_colours = 1u << bpp;
    if (colours == 0 || colours > max_colours) colours = max_colours;
    const size_t pal_at = 14 + static_cast<size_t>(hsize);
    if (pal_at + 4 * static_cast<size_t>(colours) > data.size()) return false;
    pal = p + pal_at;
  }
  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, stored in 16 bytes.
  const size_t row = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  // Subtracting after the offset test keeps the unsigned difference from wrapping.
  if (offset > data.size() || row * static_cast<size_t>(h) > data.size() - offset) return false;

  img.w = w;
  img.h = h;
  img.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int r = 0; r < h; ++r) {
    const int src_row = top_down ? h - 1 - r : r;  // r counts from the bottom
    const uint8_t* s = p + offset + row * src_row;
    uint8_t* d = img.rgb.data() + static_cast<size_t>(r) * w * 3;
    for (int x = 0; x < w; ++x, d += 3) {
      if (bpp == 24) {
        d[0] = s[3 * x + 2];
        d[1] = s[3 * x + 1];
        d[2] = s[3 * x];
        continue;
      }
      uint32_t idx;
      if (bpp == 8) idx = s[x];
      else if (bpp == 4) idx = (s[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
      else idx = (s[x / 8] >> (7 - (x & 7))) & 1;
      // A shortened palette can leave pixel values without an entry; they take colour 0.
      if (idx >= colours) idx = 0;
      d[0] = pal[4 * idx + 2];
      d[1] = pal[4 * idx + 1];
      d[2] = pal[4 * idx];
    }
  }
  return true;
}

bool bmp_load(const std::string& name, BmpImage& img) {
  if (bmp_read(name + ".BMP", img)) return true;
  return bmp_read(name + ".bmp", img);
}

}  // namespace display
