/*
 * Converts between 0x00RRGGBB pixel vectors and PNG files with libpng's simplified API. Writing
 * packs the pixels into RGB bytes, encodes them in memory and passes the result to the atomic file
 * writer; reading does the reverse straight from the file. Failures come back as false with a text
 * in error.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <cerrno>
#include <cstring>

#include "base/file_io.h"
#include "base/text.h"
#include "platform/raster.h"

namespace platform {

bool png_write(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels, std::string& error) {
  // The signs are tested first, because a negative side converted to size_t would become a huge
  // number.
  if (w < 1 || h < 1 || pixels.size() != static_cast<size_t>(w) * h) {
    error = "bad picture size";
    return false;
  }
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Split each pixel into three bytes, red first: 0x00FF8040 becomes FF, 80, 40.
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  png_image img;
  // libpng requires the structure to be zeroed and its version set before the first call.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGB;
  // Made in memory, then written through the atomic writer: a pipe or a
  // device at the name is refused, a failed write leaves the old picture.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(img, size, 0, rgb.data(), 0, nullptr)) {
    error = path + ": " + img.message;
    return false;
  }
  std::string data(size, '\0');
  if (!png_image_write_to_memory(&img, data.data(), &size, 0, rgb.data(), 0, nullptr)) {
    error = path + ": " + img.message;
    return false;
  }
  // The second call stores the number of bytes written in size; cut the buffer to it so that no
  // padding reaches the file.
  data.resize(size);
  base::Cp866 why;
  if (!base::file_write_atomic(path, data, why)) {
    error = base::to_utf8(why);
    return false;
  }
  return true;
}

bool png_read(const std::string& path, int& w, int& h, std::vector<uint32_t>& pixels, std::string& error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = path + ": " + img.message;
    return false;
  }
  // The format is chosen between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
  // converts other PNG layouts to it.
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
    error = path + ": " + img.message;
    // Releases what the begin call allocated for the read.
    png_image_free(&img);
    return false;
  }
  // The caller's size and pixels change only from here on, after the read has succeeded.
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  return true;
}

// The top-down copy has w * h pixels even when the buffer stores fewer, so it meets the size check
// in png_write.
bool raster_write_png(const std::string& path, std::string& error) {
  return png_write(path, g_raster.w, g_raster.h, raster_top_down(), error);
}

}  // namespace platform
