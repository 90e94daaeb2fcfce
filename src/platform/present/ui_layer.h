// Draws the user interface over the 3D view: every canvas's images (plain, tinted, pictures,
// filled) and texts in draw order, clipped by their masks, then the immediate-mode labels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/scene_load.h"
#include "platform/present/font.h"
#include "platform/present/painter_2d.h"
#include "platform/present/picture_library.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {

class Log;
class World;

// Which of the nine cells a picture with a border is drawn in (bit row * 3 + column, from
// the top left) hold only clear texels, the texel beyond each edge included: those cells
// need not be drawn. 0 for a picture without a border.
std::uint16_t clearCells(const Bitmap& picture, int border);

class UiLayer {
 public:
  // Loads the font and draws the pictures; a missing font or a bad picture file is logged
  // and the rest still draws (texts need the font).
  // The pictures are drawn on a thread of their own while the window and the first scene
  // are being set up (they were a third of a cold start); the first use waits for them.
  void init(const std::filesystem::path& fontFile, const std::filesystem::path& pictureFolder,
            Log& log);
  ~UiLayer();
  void draw(World& world, Painter2D& painter, int width, int height);
  // The loading screen between scenes, over everything: a dark backdrop, the game's title,
  // the scene coming, what the load is doing and its bar.
  void drawLoading(const SceneLoadProgress& load, Painter2D& painter, int width, int height);
  // Frees the textures (the painter's context must be current).
  void release(Painter2D& painter);
  const PictureLibrary& pictures() { return picturesReady(); }
  Font& font() { return font_; }

 private:
  // A picture's texture, made at its first use, and which of its nine cells hold nothing to
  // see (bit row * 3 + column, from the top left; only for pictures with a border).
  struct PictureTexture {
    unsigned texture = 0;
    std::uint16_t clearCells = 0;
  };
  const PictureTexture& pictureTexture(Painter2D& painter, const std::string& name, Log& log);
  // The pictures, once their thread has drawn them (its error logged then).
  PictureLibrary& picturesReady();
  bool drawSliced(Painter2D& painter, const UiDrawItem& item, const Vec2 c[4],
                  const PictureTexture& tex);
  void drawText(Painter2D& painter, const std::string& text, float size, const TextBox& box,
                TextAnchor anchor, Color color);

  Font font_;
  PictureLibrary pictures_;
  std::thread painting_;
  std::string paintError_;
  Log* log_ = nullptr;
  UiDrawList list_;
  std::map<std::string, PictureTexture, std::less<>> textures_;
  std::map<int, unsigned> fontTextures_;
  std::vector<GlyphQuad> glyphs_;
  std::string loadingLabel_;  // the scene's name as shown, kept between frames
  std::string loadingFor_;
};

}  // namespace engine
