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

void UiLayer::init(const std::filesystem::path& fontFile,
                   const std::filesystem::path& pictureFolder, Log& log) {
  std::string error;
  if (!font_.load(fontFile, error)) log.error("ui", error + "; texts are not drawn");
  if (!pictureFolder.empty() && !pictures_.loadFolder(pictureFolder, error))
    log.error("ui", "pictures: " + error);
}

void UiLayer::release(Painter2D& painter) {
  for (auto& [name, t] : textures_) painter.deleteTexture(t);
  for (auto& [px, t] : fontTextures_) painter.deleteTexture(t);
  textures_.clear();
  fontTextures_.clear();
}

unsigned UiLayer::pictureTexture(Painter2D& painter, const std::string& name, Log& log) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  unsigned t = 0;
  if (const Bitmap* b = pictures_.find(name))
    t = painter.createTexture(*b);
  else
    log.once("picture:" + name, "ui",
             "no picture named \"" + name + "\"; drawn as a plain rectangle");
  textures_[name] = t;
  return t;
}

void UiLayer::drawText(Painter2D& painter, const std::string& text, float size, const TextBox& box,
                       TextAnchor anchor, Color color) {
  if (!font_.loaded() || text.empty() || size <= 0) return;
  font_.layout(text, size, box, horizontal(anchor), vertical(anchor), true, glyphs_);
  const FontAtlas& atlas = font_.atlas(size);
  unsigned& tex = fontTextures_[atlas.pixelSize];
  if (!tex) tex = painter.createTexture(atlas.bitmap);
  for (const GlyphQuad& g : glyphs_)
    painter.rect({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, color, tex, {g.u0, g.v0, g.u1, g.v1});
}

void UiLayer::draw(World& world, Painter2D& painter, int width, int height) {
  (void)width;
  list_.build(world);
  for (const UiDrawItem& item : list_.items()) {
    painter.setClip(item.clipped ? std::optional<ScreenRect>(screenRect(item.clip)) : std::nullopt);
    if (item.kind == UiDrawItem::Kind::Image) {
      unsigned tex = item.sprite.empty() ? 0 : pictureTexture(painter, item.sprite, world.log());
      float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
      if (fill <= 0) continue;
      // Pictures are stored top row first; the quad's v runs bottom to top.
      UvRect uv{0, 1, fill, 0};
      Vec2 c[4];
      for (int i = 0; i < 4; ++i)
        c[i] = {item.corners[static_cast<size_t>(i)].x, item.corners[static_cast<size_t>(i)].y};
      if (fill < 1) {
        // Filled left to right: the right edge moves in.
        c[2] = c[1] + (c[2] - c[1]) * fill;
        c[3] = c[0] + (c[3] - c[0]) * fill;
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

}  // namespace engine
