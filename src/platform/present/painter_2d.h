// Batched 2D drawing over the 3D view in screen pixels (origin at the bottom left): coloured
// and textured quads, with a rectangular clip for masks. The frame's quads are kept until
// end(), which uploads them in one go and makes one draw per run of quads that share a
// texture and a clip: rewriting a buffer a queued draw still reads would make a software
// driver finish all the work before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/present/bitmap.h"
#include "platform/present/gl_api.h"
#include "platform/present/gl_program.h"

namespace engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the bottom of the quad
};

class Painter2D {
 public:
  Painter2D() = default;
  Painter2D(const Painter2D&) = delete;
  Painter2D& operator=(const Painter2D&) = delete;
  ~Painter2D() { destroy(); }

  bool init(const gl::Api& api, GlDialect dialect, std::string& error);
  void destroy();

  // What a texture's pixels hold: RGBA, or one byte a pixel drawn as white with that byte as
  // alpha (a quarter of the memory, for the font's atlases).
  enum class Pixels { Rgba, Coverage };
  // A texture of `width` x `height` pixels (rows from the top); 0 on failure. Linear
  // filtering, clamped edges.
  GLuint createTexture(int width, int height, Pixels kind, const std::uint8_t* pixels);
  GLuint createTexture(const Bitmap& image) {
    return createTexture(image.width, image.height, Pixels::Rgba, image.rgba.data());
  }
  GLuint createCoverageTexture(int width, int height, const std::uint8_t* coverage) {
    return createTexture(width, height, Pixels::Coverage, coverage);
  }
  void deleteTexture(GLuint texture);
  GLuint whiteTexture() const { return white_; }

  void begin(int width, int height);
  // Corners in order bottom left, top left, top right, bottom right.
  void quad(const Vec2 corners[4], const UvRect& uv, Color color, GLuint texture);
  void rect(const ScreenRect& r, Color color, GLuint texture = 0, const UvRect& uv = {});
  // Clips later quads to `clip` (or stops clipping).
  void setClip(std::optional<ScreenRect> clip);
  // Draws the frame's quads.
  void end();
  // Draws of the last end().
  size_t lastDrawCount() const { return lastDraws_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Batch {
    size_t first = 0, count = 0;  // vertices
    GLuint texture = 0;
    std::optional<ScreenRect> clip;
    bool opaque = true;  // plain colour, every quad's alpha 1: drawn without blending
  };
  // The fragment programs: a plain colour (no texture read), an RGBA picture, a coverage
  // texture. On a software rasteriser the texture read is most of a pixel's cost.
  enum Kind { kPlain, kPicture, kCoverage, kKinds };
  void applyClip(const std::optional<ScreenRect>& clip);
  Kind kindOf(GLuint texture) const;

  const gl::Api* gl_ = nullptr;
  GlProgram programs_[kKinds];
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  size_t vboCapacity_ = 0;  // bytes
  std::vector<Vertex> vertices_;
  std::vector<GLuint> coverage_;  // the coverage textures among those made
  std::vector<Batch> batches_;
  std::optional<ScreenRect> clip_;  // for the quads that come next
  int width_ = 1, height_ = 1;
  size_t lastDraws_ = 0;
};

}  // namespace engine
