// Text with stb_truetype: a TrueType font baked into one atlas per pixel size (printable
// ASCII and Latin-1), and a layout that wraps words to a width and aligns lines in a box.
// The layout is plain arithmetic on glyph metrics, so it runs and is tested without a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/present/bitmap.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct GlyphQuad {
  float x0, y0, x1, y1;  // screen pixels, y up
  float u0, v0, u1, v1;  // atlas coordinates, v0 at the bottom of the glyph
};

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin bottom left
};

class FontAtlas;

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool load(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return !data_.empty(); }
  // The atlas of a pixel size (rounded, at least 4), baked on first use.
  const FontAtlas& atlas(float pixelSize);

  // Lays `text` (UTF-8) out in `box`: words wrap at the box's width (a word longer than the
  // width stays whole on its own line), "\n" breaks lines, lines align as asked. Quads
  // replace the contents of `out`.
  void layout(std::string_view text, float pixelSize, const TextBox& box, TextAlignH h,
              TextAlignV v, bool wrap, std::vector<GlyphQuad>& out);
  // Width of one line of text without wrapping.
  float measure(std::string_view text, float pixelSize);

 private:
  std::vector<unsigned char> data_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

class FontAtlas {
 public:
  static constexpr int kFirst = 32, kLast = 255;
  struct Glyph {
    float x0, y0, x1, y1;  // offsets from the pen, y down (as baked)
    float u0, v0, u1, v1;  // atlas coordinates, v down
    float advance;
  };
  int pixelSize = 0;
  float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
  // The glyphs' coverage, a byte a pixel, rows from the top: drawn as white with this alpha.
  // A byte rather than four: the atlases of large sizes were most of the window's memory.
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
  std::vector<Glyph> glyphs;  // kFirst..kLast
  unsigned texture = 0;       // set by the painter that uploads it
  const Glyph* glyph(std::uint32_t codepoint) const;
  float lineHeight() const { return ascent - descent + lineGap; }
};

// The next code point of a UTF-8 string; bad bytes read as '?'.
std::uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace engine
