/*
 * Loads a TrueType font, packs its glyphs into one coverage atlas per whole pixel size, and turns
 * UTF-8 text into positioned quads. load() must succeed before atlas() is called; measure() and
 * layout() check this themselves. Both fetch the atlas for their size, building it on first use,
 * then walk the text with nextCodepoint() and look up each glyph's advance. Layout works with y
 * up, while the glyph boxes from stb have y down, so the quads flip them.
 */
#include "platform/present/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// Decodes one UTF-8 sequence and moves `i` past it; `i` must be below s.size(). At least one byte
// is consumed even on bad input, so loops over a text end.
std::uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
  if (extra < 0) return '?';
  // The shift drops the length bits of the lead byte. For C3 A9, extra is 1, C3 & 1f gives 3, and
  // (3 << 6) | 29 gives E9.
  std::uint32_t cp = b & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // A cut-off sequence yields '?' with `i` still on the offending byte, which is then decoded as
    // a start of its own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

const FontAtlas::Glyph* FontAtlas::glyph(std::uint32_t cp) const {
  // Codepoints outside the packed range are shown as '?'.
  if (cp < kFirst || cp > kLast) cp = '?';
  size_t i = cp - kFirst;
  return i < glyphs.size() ? &glyphs[i] : nullptr;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the font " + file.string();
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (bytes.empty() ||
      !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
    error = "the font " + file.string() + " is not a TrueType font";
    return false;
  }
  // Replaced only after the new bytes parsed, so a failed load keeps the previous font usable.
  data_ = std::move(bytes);
  // These were drawn from the old font. References that atlas() returned earlier are invalid from
  // here on.
  atlases_.clear();
  return true;
}

const FontAtlas& Font::atlas(float pixelSize) {
  // Sizes are shared after rounding: 12.6 and 13.4 both use the atlas for 13.
  int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
  auto& slot = atlases_[px];
  if (slot) return *slot;
  // Held by pointer, so a returned atlas stays in place when other sizes are added.
  slot = std::make_unique<FontAtlas>();
  FontAtlas& a = *slot;
  a.pixelSize = px;
  const int count = FontAtlas::kLast - FontAtlas::kFirst + 1;
  // The smallest power-of-two rectangle the glyphs pack into, from an estimate of their area
  // (a glyph's box is about the size's height by half of it), growing a side at a time.
  int w = 64, h = 64;
  const long long area = static_cast<long long>(px) * px * count / 2;
  while (static_cast<long long>(w) * h < area && w < 4096) (w <= h ? w : h) *= 2;
  std::vector<unsigned char> alpha;
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
  for (;;) {
    // Each attempt starts from a cleared bitmap, because the sides may have grown since the last
    // one.
    alpha.assign(static_cast<size_t>(w) * h, 0);
    stbtt_pack_context pc;
    // Rows are tightly packed (stride 0), and one pixel of padding keeps neighbouring glyphs from
    // bleeding into each other when sampled.
    if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pc, 1, 1);
    bool ok = stbtt_PackFontRange(&pc, data_.data(), 0, static_cast<float>(px), FontAtlas::kFirst,
                                  count, packed.data()) != 0;
    stbtt_PackEnd(&pc);
    if (ok || (w >= 4096 && h >= 4096)) break;
    (w <= h ? w : h) *= 2;
  }
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // PackFontRange sizes by the font's height (ascent - descent), not by the em.
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
  a.ascent = static_cast<float>(asc) * scale;
  a.descent = static_cast<float>(desc) * scale;
  a.lineGap = static_cast<float>(gap) * scale;
  a.width = w;
  a.height = h;
  a.coverage = std::move(alpha);
  const float iw = 1.0f / static_cast<float>(w), ih = 1.0f / static_cast<float>(h);
  // Glyphs are added in codepoint order, which FontAtlas::glyph() relies on to index them by cp -
  // kFirst. Texel corners are scaled to the 0..1 range here.
  for (const stbtt_packedchar& c : packed)
    a.glyphs.push_back(
        {c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 * iw, c.y0 * ih, c.x1 * iw, c.y1 * ih, c.xadvance});
  return a;
}

// Adds up the advances as a single line, at the same rounded size that layout() uses.
float Font::measure(std::string_view text, float pixelSize) {
  if (!loaded()) return 0;
  const FontAtlas& a = atlas(pixelSize);
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    if (const FontAtlas::Glyph* g = a.glyph(nextCodepoint(text, i))) w += g->advance;
  }
  return w;
}

void Font::layout(std::string_view text, float pixelSize, const TextBox& box, TextAlignH h,
                  TextAlignV v, bool wrap, std::vector<GlyphQuad>& out) {
  out.clear();
  if (!loaded() || text.empty()) return;
  const FontAtlas& a = atlas(pixelSize);
  // Break into lines: each line is a range of the text and its width.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  // lastBreak is the byte index of the latest space in the current line, and widthAtBreak the
  // line's width before that space.
  size_t lineStart = 0, lastBreak = std::string_view::npos;
  float width = 0, widthAtBreak = 0;
  for (size_t i = 0; i <= text.size();) {
    // Running to i == text.size() closes the last line too; a text ending in a newline therefore
    // gets an empty final line.
    if (i == text.size() || text[i] == '\n') {
      lines.push_back({lineStart, i, width});
      if (i == text.size()) break;
      lineStart = ++i;
      width = 0;
      lastBreak = std::string_view::npos;
      continue;
    }
    size_t at = i;
    std::uint32_t cp = nextCodepoint(text, i);
    const FontAtlas::Glyph* g = a.glyph(cp);
    float adv = g ? g->advance : 0;
    if (cp == ' ') {
      lastBreak = at;
      widthAtBreak = width;
    }
    // Spaces may run past the edge without wrapping, and a word with no space before it on its
    // line overflows instead of being split. With advances of 10 and a width of 50, "aaa bbb"
    // breaks at the second b (60 > 50) into lines of 30 and 30.
    if (wrap && box.width > 0 && width + adv > box.width && cp != ' ' &&
        lastBreak != std::string_view::npos && lastBreak > lineStart) {
      lines.push_back({lineStart, lastBreak, widthAtBreak});
      lineStart = lastBreak + 1;
      lastBreak = std::string_view::npos;
      // Re-measure what moved to the new line.
      width = 0;
      // The range up to `i` includes the glyph just read, so the loop continues without adding its
      // advance again.
      for (size_t k = lineStart; k < i;) {
        const FontAtlas::Glyph* gg = a.glyph(nextCodepoint(text, k));
        width += gg ? gg->advance : 0;
      }
      continue;
    }
    width += adv;
  }

  const float lineH = a.lineHeight();
  // The gap below the last line does not count towards the block's height.
  const float total = lineH * static_cast<float>(lines.size()) - a.lineGap;
  float top = box.y + box.height;  // y up: the first line's top
  // A block 40 high in a box 100 high starts 70 above the box's bottom, leaving 30 on either side.
  if (v == TextAlignV::Middle) top = box.y + (box.height + total) * 0.5f;
  if (v == TextAlignV::Bottom) top = box.y + total;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float baseline = top - a.ascent - lineH * static_cast<float>(li);
    float pen = box.x;
    if (h == TextAlignH::Center) pen = box.x + (box.width - line.width) * 0.5f;
    if (h == TextAlignH::Right) pen = box.x + box.width - line.width;
    // Only the start of each line is rounded to whole units; the advances keep their fractions, so
    // the line's width stays as measured.
    pen = std::round(pen);
    baseline = std::round(baseline);
    for (size_t i = line.begin; i < line.end;) {
      const FontAtlas::Glyph* g = a.glyph(nextCodepoint(text, i));
      if (!g) continue;
      // A glyph with an empty box emits no quad but still moves the pen.
      if (g->x1 > g->x0)
        out.push_back({pen + g->x0, baseline - g->y1, pen + g->x1, baseline - g->y0, g->u0, g->v1,
                       g->u1, g->v0});
      pen += g->advance;
    }
  }
}

}  // namespace engine
