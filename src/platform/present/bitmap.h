// An RGBA picture in memory (rows from the top) and PNG files of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, first row at the top

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
  void flipRows();
};

// Writes a PNG; false with a reason (the folder is made when missing).
bool writePng(const std::filesystem::path& file, const Bitmap& image, std::string& error);
// Reads a PNG (or any picture stb_image reads) as RGBA.
bool readPng(const std::filesystem::path& file, Bitmap& out, std::string& error);

}  // namespace engine
