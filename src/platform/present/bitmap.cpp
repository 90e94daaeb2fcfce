/*
 * Turns pictures into PNG files and back through stb, whose implementation is compiled into this
 * unit with only its PNG decoder. Pixels are four bytes each, and rows are passed on in stored
 * order, so a picture whose first row is the bottom one needs flipRows() before writePng(). Both
 * functions report failure as false with a reason in `error`, and readPng() leaves `out` untouched
 * in that case.
 */
#include "platform/present/bitmap.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/engine/whole_file.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

void Bitmap::flipRows() {
  const size_t row = static_cast<size_t>(width) * 4;
  // Half the height is enough: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays put.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

bool writePng(const std::filesystem::path& file, const Bitmap& image, std::string& error) {
  if (image.empty()) {
    error = "there is no picture to write";
    return false;
  }
  // Encoded in memory, then written whole like every file of the game: never through a link
  // or into a FIFO in the picture's place.
  std::string bytes;
  // stb may deliver the file in several pieces, so each call appends. The lambda captures nothing
  // because stb takes a plain function pointer; the string travels through `context`.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    error = "cannot encode " + file.string();
    return false;
  }
  return writeFileWhole(file, bytes, error);
}

bool readPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand the pixels to RGBA whatever the file holds; `n` only receives the
  // file's own channel count.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!data) {
    error = "cannot read " + file.string() + ": " +
            (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
