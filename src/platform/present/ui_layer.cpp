#include "platform/present/ui_layer.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/ui/gui_labels.h"

namespace engine {

namespace {

TextAlignH horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return TextAlignH::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlignH::Right;
    default:
      return TextAlignH::Left;
  }
}

TextAlignV vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return TextAlignV::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return TextAlignV::Bottom;
    default:
      return TextAlignV::Top;
  }
}

ScreenRect screenRect(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

std::uint16_t clearCells(const Bitmap& picture, int border) {
  if (border <= 0 || picture.empty()) return 0;
  const int w = picture.width, h = picture.height;
  const int xs[4] = {0, std::min(border, w), std::max(0, w - border), w};
  const int ys[4] = {0, std::min(border, h), std::max(0, h - border), h};
  std::uint16_t clear = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The texel beyond each edge too: a smooth read at the cell's edge takes half of it.
      const int x0 = std::max(0, xs[col] - 1), x1 = std::min(w, xs[col + 1] + 1);
      const int y0 = std::max(0, ys[row] - 1), y1 = std::min(h, ys[row + 1] + 1);
      bool empty = x1 > x0 && y1 > y0;
      for (int y = y0; y < y1 && empty; ++y)
        for (int x = x0; x < x1 && empty; ++x) empty = picture.at(x, y)[3] == 0;
      if (empty) clear = static_cast<std::uint16_t>(clear | 1u << (row * 3 + col));
    }
  return clear;
}

namespace {}  // namespace

void UiLayer::init(const std::filesystem::path& fontFile,
                   const std::filesystem::path& pictureFolder, Log& log) {
  picturesReady();  // a second init waits for the first one's pictures
  log_ = &log;
  std::string error;
  if (!font_.load(fontFile, error)) log.error("ui", error + "; texts are not drawn");
  if (pictureFolder.empty()) return;
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the pictures are drawn here.
  if (std::string e; !pictures_.loadFolder(pictureFolder, e)) log.error("ui", "pictures: " + e);
  return;
#endif
  painting_ = std::thread([this, pictureFolder] {
    std::string e;
    if (!pictures_.loadFolder(pictureFolder, e)) paintError_ = e;
  });
}

UiLayer::~UiLayer() {
  if (painting_.joinable()) painting_.join();
}

PictureLibrary& UiLayer::picturesReady() {
  if (painting_.joinable()) {
    painting_.join();
    if (!paintError_.empty() && log_) log_->error("ui", "pictures: " + paintError_);
    paintError_.clear();
  }
  return pictures_;
}

void UiLayer::release(Painter2D& painter) {
  for (auto& [name, t] : textures_) painter.deleteTexture(t.texture);
  for (auto& [px, t] : fontTextures_) painter.deleteTexture(t);
  textures_.clear();
  fontTextures_.clear();
}

const UiLayer::PictureTexture& UiLayer::pictureTexture(Painter2D& painter, const std::string& name,
                                                       Log& log) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  PictureTexture t;
  if (const Bitmap* b = picturesReady().find(name)) {
    t.texture = painter.createTexture(*b);
    t.clearCells = clearCells(*b, picturesReady().border(name));
  } else {
    log.once("picture:" + name, "ui",
             "no picture named \"" + name + "\"; drawn as a plain rectangle");
  }
  return textures_[name] = t;
}

void UiLayer::drawText(Painter2D& painter, const std::string& text, float size, const TextBox& box,
                       TextAnchor anchor, Color color) {
  if (!font_.loaded() || text.empty() || size <= 0) return;
  font_.layout(text, size, box, horizontal(anchor), vertical(anchor), true, glyphs_);
  const FontAtlas& atlas = font_.atlas(size);
  unsigned& tex = fontTextures_[atlas.pixelSize];
  if (!tex) tex = painter.createCoverageTexture(atlas.width, atlas.height, atlas.coverage.data());
  for (const GlyphQuad& g : glyphs_)
    painter.rect({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, color, tex, {g.u0, g.v0, g.u1, g.v1});
}

// A picture with a border drawn larger than itself: its corners keep their size, its edges
// stretch one way and its middle both, so rounded corners and frames stay round and thin.
// Only upright rectangles are sliced; a turned one stretches whole.
bool UiLayer::drawSliced(Painter2D& painter, const UiDrawItem& item, const Vec2 c[4],
                         const PictureTexture& tex) {
  const int border = picturesReady().border(item.sprite);
  const Bitmap* pic = border > 0 ? picturesReady().find(item.sprite) : nullptr;
  if (!pic) return false;
  const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
  if (std::abs(c[1].x - x0) > 0.5f || std::abs(c[3].y - y0) > 0.5f || x1 <= x0 || y1 <= y0)
    return false;
  const float w = x1 - x0, h = y1 - y0;
  const float pw = static_cast<float>(pic->width), ph = static_cast<float>(pic->height);
  // The corners grow with the picture up to a quarter more, and shrink with small ones.
  const float s = std::clamp(std::min(w / pw, h / ph), 0.25f, 1.25f);
  const float b = std::min({static_cast<float>(border) * s, w / 2, h / 2});
  const float bu = static_cast<float>(border) / pw, bv = static_cast<float>(border) / ph;
  const float xs[4] = {x0, x0 + b, x1 - b, x1}, ys[4] = {y0, y0 + b, y1 - b, y1};
  // Texture columns left to right; rows from the quad's foot (the picture's last row) up.
  const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {1, 1 - bv, bv, 0};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float cw = xs[col + 1] - xs[col], ch = ys[row + 1] - ys[row];
      if (cw <= 0 || ch <= 0) continue;
      // A clear cell (a frame's or a glow's middle) would blend nothing over all it covers.
      if (tex.clearCells >> ((2 - row) * 3 + col) & 1u) continue;
      painter.rect({xs[col], ys[row], cw, ch}, item.color, tex.texture,
                   {us[col], vs[row], us[col + 1], vs[row + 1]});
    }
  return true;
}

void UiLayer::draw(World& world, Painter2D& painter, int width, int height) {
  (void)width;
  list_.build(world);
  for (const UiDrawItem& item : list_.items()) {
    painter.setClip(item.clipped ? std::optional<ScreenRect>(screenRect(item.clip)) : std::nullopt);
    if (item.kind == UiDrawItem::Kind::Image) {
      const PictureTexture plain;
      const PictureTexture& pic =
          item.sprite.empty() ? plain : pictureTexture(painter, item.sprite, world.log());
      const unsigned tex = pic.texture;
      float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
      // Nothing to see (a fade at rest): a software rasteriser still blends every pixel of it.
      if (fill <= 0 || item.color.a <= 0) continue;
      // Pictures are stored top row first; the quad's v runs bottom to top.
      UvRect uv{0, 1, fill, 0};
      Vec2 c[4];
      for (int i = 0; i < 4; ++i)
        c[i] = {item.corners[static_cast<size_t>(i)].x, item.corners[static_cast<size_t>(i)].y};
      if (fill < 1) {
        // Filled left to right: the right edge moves in.
        c[2] = c[1] + (c[2] - c[1]) * fill;
        c[3] = c[0] + (c[3] - c[0]) * fill;
      } else if (tex && drawSliced(painter, item, c, pic)) {
        continue;
      }
      painter.quad(c, uv, item.color, tex);
    } else {
      drawText(painter, item.text, item.fontSize,
               {item.rect.x, item.rect.y, item.rect.width, item.rect.height}, item.alignment,
               item.color);
    }
  }
  painter.setClip(std::nullopt);
  if (GuiLabels* labels = world.findSystem<GuiLabels>()) {
    for (const GuiLabel& l : labels->labels()) {
      Rect r = labels->toScreen(l.rect);
      drawText(painter, l.text, static_cast<float>(l.fontSize), {r.x, r.y, r.width, r.height},
               l.alignment, l.color);
    }
  }
  (void)height;
}

namespace {

// "CareerMode" reads "Career Mode": a space before each capital that follows a small letter.
std::string spacedName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') out += ' ';
    out += c;
  }
  return out;
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void UiLayer::drawLoading(const SceneLoadProgress& load, Painter2D& painter, int width,
                          int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float u = std::min(w / 1280.0f, h / 720.0f);  // the layout's unit: 1 at 1280 x 720
  painter.setClip(std::nullopt);
  // Night-blue at the top to near black at the foot, in bands.
  const Color top{0.07f, 0.09f, 0.15f, 1}, foot{0.015f, 0.015f, 0.025f, 1};
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    const float t = static_cast<float>(i) / kBands;
    painter.rect({0, h * t, w, h / kBands + 1}, mix(foot, top, t));
  }
  const float titleSize = 112 * u;
  const TextBox titleBox{0, h * 0.56f, w, titleSize * 1.4f};
  drawText(painter, "HEIST", titleSize,
           {titleBox.x + 6 * u, titleBox.y - 6 * u, w, titleBox.height}, TextAnchor::MiddleCenter,
           {0, 0, 0, 0.7f});
  drawText(painter, "HEIST", titleSize, titleBox, TextAnchor::MiddleCenter,
           {0.88f, 0.63f, 0.19f, 1});
  painter.rect({w * 0.5f - 220 * u, h * 0.56f - 4 * u, 440 * u, 4 * u}, {0.88f, 0.63f, 0.19f, 1});

  if (loadingFor_ != load.scene) {
    loadingFor_ = load.scene;
    loadingLabel_ = spacedName(load.scene);
  }
  drawText(painter, loadingLabel_, 44 * u, {0, h * 0.40f, w, 70 * u}, TextAnchor::MiddleCenter,
           {0.93f, 0.94f, 0.97f, 1});

  // The bar: a dark groove, the gold fill with a lighter upper half, a frame.
  const float bw = 760 * u, bh = 26 * u;
  const ScreenRect bar{(w - bw) * 0.5f, h * 0.30f, bw, bh};
  const float pad = 3 * u;
  painter.rect({bar.x - pad, bar.y - pad, bar.width + 2 * pad, bar.height + 2 * pad},
               {0.45f, 0.34f, 0.14f, 1});
  painter.rect(bar, {0.10f, 0.11f, 0.14f, 1});
  const float f = std::clamp(load.fraction, 0.0f, 1.0f);
  if (f > 0) {
    painter.rect({bar.x, bar.y, bar.width * f, bar.height}, {0.80f, 0.52f, 0.12f, 1});
    painter.rect({bar.x, bar.y + bar.height * 0.5f, bar.width * f, bar.height * 0.5f},
                 {0.96f, 0.74f, 0.28f, 1});
  }
  drawText(painter, sceneLoadStageCaption(load.stage), 24 * u, {0, bar.y - 56 * u, w, 40 * u},
           TextAnchor::MiddleCenter, {0.62f, 0.66f, 0.74f, 1});
}

}  // namespace engine
