/*
 * Turns quads queued on the CPU into as few GL draws as their painting order allows. begin()
 * empties the queue, quad() appends six vertices and extends or opens a batch, and end() uploads
 * the vertices, then walks the batches in order, changing scissor, program, texture and blending
 * only where a batch differs from the one before. The current clip is copied into a batch when it
 * opens, so changing it later leaves queued quads alone. init() has to come before textures are
 * made or quads are drawn, as both need its GL table.
 */
#include "platform/present/painter_2d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

// Pixels become clip space: on a screen 800 wide, x 0 gives -1, 400 gives 0 and 800 gives 1. y is
// not flipped, so 0 is the bottom edge, as in GL.
constexpr const char* kVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// KIND 0: a plain colour; 1: an RGBA picture; 2: a byte-a-pixel coverage texture, white with
// its red as alpha.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if KIND == 0
  fragColor = vColor;
#elif KIND == 1
  fragColor = texture(uTexture, vUv) * vColor;
#else
  fragColor = vec4(1.0, 1.0, 1.0, texture(uTexture, vUv).r) * vColor;
#endif
}
)";

// The first store holds 4096 quads, that is 24576 vertices of 32 bytes or 768 KiB; end() enlarges
// it when a frame needs more.
constexpr size_t kInitialQuads = 4096;

}  // namespace

// The loop index goes into the source as KIND, so the order of the Kind enum and the #if branches
// of the fragment shader must agree. The table is kept by pointer and has to outlive the painter
// or its destroy().
bool Painter2D::init(const gl::Api& api, GlDialect dialect, std::string& error) {
  gl_ = &api;
  for (int k = 0; k < kKinds; ++k) {
    const std::string fragment = "#define KIND " + std::to_string(k) + "\n" + kFragment;
    if (!programs_[k].build(api, dialect, kVertex, fragment,
                            {{0, "aPos"}, {1, "aUv"}, {2, "aColor"}}, error))
      return false;
  }
  // The vertex array remembers vbo_ and the three layouts. end() gives the same buffer name a new
  // store, so these pointers stay valid and are set once.
  api.GenVertexArrays(1, &vao_);
  api.BindVertexArray(vao_);
  api.GenBuffers(1, &vbo_);
  api.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  vboCapacity_ = kInitialQuads * 6 * sizeof(Vertex);
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
  api.EnableVertexAttribArray(2);
  api.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
  api.BindVertexArray(0);
  // Quads without a texture carry the name of this one white pixel; kindOf() maps it to the plain
  // program, which samples nothing.
  Bitmap white(1, 1);
  for (int i = 0; i < 4; ++i) white.rgba[static_cast<size_t>(i)] = 255;
  white_ = createTexture(white);
  vertices_.reserve(kInitialQuads * 6);
  batches_.reserve(256);
  return true;
}

// A second call returns at once, as gl_ is null by then. Textures made for callers are not freed
// here, and deleteTexture() does nothing afterwards, so callers delete theirs first.
void Painter2D::destroy() {
  if (!gl_) return;
  if (white_) gl_->DeleteTextures(1, &white_);
  if (vbo_) gl_->DeleteBuffers(1, &vbo_);
  if (vao_) gl_->DeleteVertexArrays(1, &vao_);
  white_ = vbo_ = vao_ = 0;
  for (GlProgram& p : programs_) p.destroy();
  coverage_.clear();
  gl_ = nullptr;
}

// An empty size or null pixels give 0, which quad() draws as a plain coloured quad.
GLuint Painter2D::createTexture(int width, int height, Pixels kind, const std::uint8_t* pixels) {
  if (!gl_ || width <= 0 || height <= 0 || !pixels) return 0;
  GLuint t = 0;
  gl_->GenTextures(1, &t);
  gl_->BindTexture(GL_TEXTURE_2D, t);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // By default GL expects rows padded to four bytes: a coverage row 5 pixels wide would be read as
  // 8 bytes and the picture would come out slanted.
  gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool coverage = kind == Pixels::Coverage;
  gl_->TexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0,
                  coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (coverage) coverage_.push_back(t);
  return t;
}

void Painter2D::deleteTexture(GLuint texture) {
  if (!gl_ || !texture) return;
  gl_->DeleteTextures(1, &texture);
  // GL may hand the freed name out again. Left in the list, a later RGBA picture of that name
  // would be drawn as coverage.
  coverage_.erase(std::remove(coverage_.begin(), coverage_.end(), texture), coverage_.end());
}

void Painter2D::begin(int width, int height) {
  // At least 1, because the vertex shader divides by the screen size.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  vertices_.clear();
  batches_.clear();
  clip_.reset();
}

namespace {
bool sameClip(const std::optional<ScreenRect>& a, const std::optional<ScreenRect>& b) {
  // Two missing clips are equal, one missing is a difference. The floats are compared exactly: a
  // rectangle that differs by a rounding error only costs one more draw.
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}
}  // namespace

void Painter2D::quad(const Vec2 c[4], const UvRect& uv, Color color, GLuint texture) {
  if (color.a <= 0) return;
  if (texture == 0) texture = white_;
  // Only the last batch is compared, since later quads must cover earlier ones: textures A, A, B,
  // A make three batches, not two.
  if (batches_.empty() || batches_.back().texture != texture ||
      !sameClip(batches_.back().clip, clip_))
    batches_.push_back({vertices_.size(), 0, texture, clip_, texture == white_});
  // A batch starts opaque only with the white texture, as a picture's own pixels may be
  // see-through. One translucent quad makes the whole batch blend.
  if (color.a < 1) batches_.back().opaque = false;
  Vertex bl{c[0].x, c[0].y, uv.u0, uv.v0, color.r, color.g, color.b, color.a};
  Vertex tl{c[1].x, c[1].y, uv.u0, uv.v1, color.r, color.g, color.b, color.a};
  Vertex tr{c[2].x, c[2].y, uv.u1, uv.v1, color.r, color.g, color.b, color.a};
  Vertex br{c[3].x, c[3].y, uv.u1, uv.v0, color.r, color.g, color.b, color.a};
  vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
  batches_.back().count += 6;
}

void Painter2D::rect(const ScreenRect& r, Color color, GLuint texture, const UvRect& uv) {
  Vec2 c[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  quad(c, uv, color, texture);
}

void Painter2D::setClip(std::optional<ScreenRect> clip) {
  clip_ = clip;
}

Painter2D::Kind Painter2D::kindOf(GLuint texture) const {
  if (texture == white_) return kPlain;
  return std::find(coverage_.begin(), coverage_.end(), texture) != coverage_.end() ? kCoverage
                                                                                   : kPicture;
}

void Painter2D::applyClip(const std::optional<ScreenRect>& clip) {
  const gl::Api& gl = *gl_;
  if (!clip) {
    gl.Disable(GL_SCISSOR_TEST);
    return;
  }
  gl.Enable(GL_SCISSOR_TEST);
  // Rounded outwards so no partly covered pixel is lost: x 10.4 and width 5.2 give 10 to 16, six
  // pixels. GL refuses a negative size, hence the zero floor for an inverted rectangle.
  auto x0 = static_cast<GLint>(std::floor(clip->x)), y0 = static_cast<GLint>(std::floor(clip->y));
  auto x1 = static_cast<GLint>(std::ceil(clip->x + clip->width));
  auto y1 = static_cast<GLint>(std::ceil(clip->y + clip->height));
  gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Painter2D::end() {
  lastDraws_ = 0;
  if (!gl_ || vertices_.empty()) return;
  const gl::Api& gl = *gl_;
  gl.Viewport(0, 0, width_, height_);
  gl.Disable(GL_DEPTH_TEST);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each frame: the driver never waits on last frame's draws.
  size_t bytes = vertices_.size() * sizeof(Vertex);
  // The capacity only grows, so after the largest frame each new store has the same size.
  vboCapacity_ = std::max(vboCapacity_, bytes);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  // Uniforms stay with their program, so the screen size is sent once to each program used in this
  // call, and again in the next, when the size may have changed.
  bool prepared[kKinds] = {};
  int program = -1;
  GLuint bound = 0;
  // -1 matches neither state, so the first batch sets blending whatever was left on before.
  int blending = -1;
  std::optional<ScreenRect> clip;
  gl.Disable(GL_SCISSOR_TEST);
  for (const Batch& b : batches_) {
    if (b.count == 0) continue;
    if (!sameClip(b.clip, clip)) {
      applyClip(b.clip);
      clip = b.clip;
    }
    const Kind kind = kindOf(b.texture);
    if (kind != program) {
      const GlProgram& p = programs_[kind];
      gl.UseProgram(p.id());
      if (!prepared[kind]) {
        gl.Uniform2f(p.uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
        gl.Uniform1i(p.uniform("uTexture"), 0);
        prepared[kind] = true;
      }
      program = kind;
    }
    if (kind != kPlain && b.texture != bound) {
      gl.BindTexture(GL_TEXTURE_2D, b.texture);
      bound = b.texture;
    }
    // Over an opaque quad blending gives its own colour: the framebuffer's read is saved.
    const int blend = b.opaque ? 0 : 1;
    if (blend != blending) {
      if (blend)
        gl.Enable(GL_BLEND);
      else
        gl.Disable(GL_BLEND);
      blending = blend;
    }
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++lastDraws_;
  }
  gl.Disable(GL_SCISSOR_TEST);
  gl.Enable(GL_BLEND);
  gl.BindVertexArray(0);
  // The queue is emptied here too, so a second end() without new quads draws nothing.
  vertices_.clear();
  batches_.clear();
}

}  // namespace engine
