/*
 * Draws the 3D view of a world with OpenGL: for each camera the opaque meshes, their contact
 * shadows, the sky if asked for, then the see-through meshes. draw() settles the surface pictures
 * and the picture size, drawCamera() fills snapshot_ and pass_, and drawInstances() sorts the list
 * of each mesh kind, uploads it to a shared instance buffer and makes one instanced draw per run
 * of equal detail and lights. useProgram() picks the shader variant and remembers it in
 * pass_.current, so code that binds another program in between has to set that to -1. init() must
 * succeed first.
 */
#include "platform/present/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/present/mesh_builder.h"
#include "platform/present/surface_pictures.h"
#include "platform/render/camera.h"

namespace engine {

namespace {

// Attribute locations: per vertex 0-1, per instance 2-11.
enum : unsigned {
  // meshProgram() ties these numbers to the shader's names, and uploadMesh() and pointInstances()
  // feed them, so a change here reaches all three.
  kPos = 0,
  kNormal = 1,
  // A matrix takes one location per column: the model matrix fills 2 to 5.
  kModel = 2,
  // Three columns of the normal matrix, locations 6 to 8.
  kNormalMat = 6,
  kColor = 9,
  kSurface = 10,
};

// The mesh program comes in variants by #define: FOG_MODE (0 off, 1 linear, 2 exp, 3 exp2),
// LIGHTS (the local lights of the draw, 0 to 4) and AO (darkened feet of walls), so no pixel pays
// for a branch it never takes and every light is read at a fixed place (a software rasteriser
// gathers a uniform read at a varying index one pixel at a time). The ambient light, the sun and
// the two-sided flip are worked out per vertex (the same on a flat face); only the local lights and
// the fog are per pixel.
constexpr const char* kMeshVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec3 aNormal0;
in vec3 aNormal1;
in vec3 aNormal2;
in vec4 aColor;
in vec4 aSurface;  // picture layer, 1 / metres a repeat, half height of the mesh (0: no foot
                   // shade), height of the mesh in metres
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uTwoSided;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vBase;
out vec4 vColor;
out vec3 vUvw;
out float vFoot;
out float vEmit;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  // A plane seen from below is lit on the side shown.
  if (uTwoSided > 0.5 && dot(n, uEye - world.xyz) < 0.0) n = -n;
  vNormal = n;
  vBase = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  vColor = aColor;
  // The picture is laid in world metres along the face's main plane, so it lines up across
  // neighbouring walls and never stretches with a mesh's scale.
  vec3 an = abs(n);
  vec2 uv = an.y >= max(an.x, an.z) ? world.xz : (an.x >= an.z ? world.zy : world.xy);
  vUvw = vec3(uv * aSurface.y, aSurface.x);
  vFoot = aSurface.z > 0.0 ? (aPos.y + aSurface.z) * aSurface.w : 10.0;
  vEmit = aSurface.z < 0.0 ? 1.0 : 0.0;
  gl_Position = uViewProj * world;
}
)";

// d2 * inv is the distance, so a lamp fades as (1 - distance / range) squared: a quarter is left
// at half the range, nothing at its end. The cone runs from 0 at the outer angle to 1 at the
// inner: with cosines 0.8 and 0.9 a cosine of 0.85 gives 0.5. A point light's -2 and 1 give at
// least 1 for any cosine, which clamps to full light. The foot shade rises from 0.55 at the floor
// to full light about 0.45 metres up.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vBase;
in vec4 vColor;
in vec3 vUvw;
in float vFoot;
in float vEmit;
uniform mediump sampler2DArray uSurfaces;
// The lights of this draw: every mesh of a draw shares the same few.
uniform vec3 uEye;
uniform vec4 uLightPos[4];    // xyz position, w 1 / range
uniform vec4 uLightDir[4];    // xyz direction the light travels
uniform vec4 uLightColor[4];  // rgb colour times intensity
uniform vec4 uLightCone[4];   // x cos outer, y 1 / (cos inner - cos outer); a point: -2, 1
uniform vec4 uFog;            // y density, z start, w 1 / (end - start)
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 n = vNormal;
  vec3 light = vBase;
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 toLight = uLightPos[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float inv = inversesqrt(max(d2, 1e-8));
    float fall = clamp(1.0 - d2 * inv * uLightPos[i].w, 0.0, 1.0);
    float cone = clamp((dot(toLight, -uLightDir[i].xyz) * inv - uLightCone[i].x) *
                       uLightCone[i].y, 0.0, 1.0);
    light += uLightColor[i].rgb * (max(dot(n, toLight) * inv, 0.0) * fall * fall * cone);
  }
#endif
#if AO
  // Where a wall meets the floor less of the room's light reaches it.
  light *= mix(0.55, 1.0, clamp(vFoot * 2.2, 0.0, 1.0));
#endif
  // A lamp's bulb or a screen shows its own colour.
  light = mix(light, vec3(1.0), vEmit);
  vec3 color = vColor.rgb * texture(uSurfaces, vUvw).rgb * SURFACE_GAIN * light;
#if FOG_MODE > 0
  float dist = length(vWorld - uEye);
#if FOG_MODE == 1
  float f = (uFog.w > 0.0) ? (1.0 - (dist - uFog.z) * uFog.w) : 1.0;
#elif FOG_MODE == 2
  float f = exp(-uFog.y * dist);
#else
  float f = exp(-(uFog.y * dist) * (uFog.y * dist));
#endif
  color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
#endif
  fragColor = vec4(color, vColor.a);
}
)";

// The contact shadows: a quad on the surface under an object, dark in the middle and
// fading out over its last `fade` metres, thinned by the fog like the surface it lies on.
constexpr const char* kDecalVertex = R"(
in vec2 aCorner;  // -1..1 on both axes
in vec4 aDecal;   // xyz centre, w strength
in vec4 aShape;   // x, y half sizes along world x and z, z the fade in metres
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec4 uFog;  // x fog mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w 1 / span
out vec2 vMetres;
out vec3 vShape;
out float vStrength;
void main() {
  vec2 off = aCorner * aShape.xy;
  vec3 p = aDecal.xyz + vec3(off.x, 0.0, off.y);
  vMetres = off;
  vShape = aShape.xyz;
  float dist = length(p - uEye);
  float f = 1.0;
  if (uFog.x > 2.5) f = exp(-(uFog.y * dist) * (uFog.y * dist));
  else if (uFog.x > 1.5) f = exp(-uFog.y * dist);
  else if (uFog.x > 0.5) f = uFog.w > 0.0 ? 1.0 - (dist - uFog.z) * uFog.w : 1.0;
  vStrength = aDecal.w * clamp(f, 0.0, 1.0);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Inside the half sizes less the fade the distance is 0 and the shadow has its full strength;
// beyond, it falls along a smooth curve with rounded corners. With a half size of 1 and a fade of
// 0.4 the core ends at 0.6, and at 0.8 half the strength is left.
constexpr const char* kDecalFragment = R"(
in vec2 vMetres;
in vec3 vShape;
in float vStrength;
out vec4 fragColor;
void main() {
  vec2 q = max(abs(vMetres) - (vShape.xy - vShape.z), 0.0);
  float d = clamp(length(q) / vShape.z, 0.0, 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - d * d * (3.0 - 2.0 * d)));
}
)";

// A full-screen triangle; each pixel's view direction picks the sky colour.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root moves the top colour down towards the horizon: a direction with y 0.25 is
// already half way to it. Below the horizon the ground colour is reached at y -0.25. Both branches
// give the horizon colour at y 0, so no seam shows.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;  // tangent of the half field of view, horizontally and vertically
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
  float t = dir.y;
  vec3 ground = uHorizon * 0.55;
  vec3 c = t >= 0.0 ? mix(uHorizon, uTop, sqrt(clamp(t, 0.0, 1.0)))
                    : mix(uHorizon, ground, clamp(-t * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

// The smaller picture of the 3D view stretched over the window.
constexpr const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is written as 1, so whatever blending left in the smaller picture's alpha does not reach
// the window.
constexpr const char* kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uView, vUv).rgb, 1.0);
}
)";

}  // namespace

// Variants are built on first use and kept in a table by shade, fog and light count; a program
// with an id is ready. The clamps also keep the table's indices in range. A null result leaves the
// reason in error.
GlProgram* SceneRenderer::meshProgram(int fogMode, int maxLights, bool ao, std::string& error) {
  fogMode = std::clamp(fogMode, 0, 3);
  maxLights = std::clamp(maxLights, 0, kLightsPerInstance);
  GlProgram& p =
      meshPrograms_[ao ? 1 : 0][static_cast<size_t>(fogMode)][static_cast<size_t>(maxLights)];
  if (p.id()) return &p;
  // Both shaders get the same defines. The gain is the reciprocal of kSurfaceMean, so a texel of
  // exactly that value leaves the mesh's colour unchanged. to_string writes a float with its
  // decimals, which keeps the number a float in GLSL.
  std::string body = "#define FOG_MODE " + std::to_string(fogMode) + "\n#define LIGHTS " +
                     std::to_string(maxLights) + "\n#define AO " + (ao ? "1" : "0") +
                     "\n#define SURFACE_GAIN " + std::to_string(1.0f / kSurfaceMean) + "\n";
  if (!p.build(*gl_, dialect_, body + kMeshVertex, body + kMeshFragment,
               {{kPos, "aPos"},
                {kNormal, "aNormal"},
                {kModel, "aModel0"},
                {kModel + 1, "aModel1"},
                {kModel + 2, "aModel2"},
                {kModel + 3, "aModel3"},
                {kNormalMat, "aNormal0"},
                {kNormalMat + 1, "aNormal1"},
                {kNormalMat + 2, "aNormal2"},
                {kColor, "aColor"},
                {kSurface, "aSurface"}},
               error))
    return nullptr;
  return &p;
}

// A vertex array records, for each attribute, the buffer bound when its pointer is set: the mesh's
// own buffer for position and normal, instanceBuffer_ for the rest. That buffer therefore has to
// exist before the first call.
void SceneRenderer::uploadMesh(const MeshData& data, GpuMesh& g) {
  const gl::Api& api = *gl_;
  api.GenVertexArrays(1, &g.vao);
  api.BindVertexArray(g.vao);
  api.GenBuffers(1, &g.vbo);
  api.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  api.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  api.EnableVertexAttribArray(kPos);
  api.VertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  api.EnableVertexAttribArray(kNormal);
  api.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  api.GenBuffers(1, &g.ibo);
  // The index buffer's binding belongs to the bound vertex array, so drawInstances() only has to
  // bind g.vao to have the right indices.
  api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(data.indices.size());

  // The instance stream: one shared buffer, re-pointed per draw.
  api.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // The model matrix is fed as four columns of four floats, 16 bytes apart: location 2 reads at
  // offset 0 of the matrix, location 5 at 48.
  for (unsigned i = 0; i < 4; ++i) {
    api.EnableVertexAttribArray(kModel + i);
    api.VertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshInstance, model) + i * 16));
    // A divisor of 1 moves the attribute on once per instance; with 0 it would move on with every
    // vertex and tear the mesh apart.
    api.VertexAttribDivisor(kModel + i, 1);
  }
  // The normal matrix is packed as three columns of three floats, so the step is 12 bytes, without
  // the padding of a four-float column.
  for (unsigned i = 0; i < 3; ++i) {
    api.EnableVertexAttribArray(kNormalMat + i);
    api.VertexAttribPointer(kNormalMat + i, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshInstance, normal) + i * 12));
    api.VertexAttribDivisor(kNormalMat + i, 1);
  }
  api.EnableVertexAttribArray(kColor);
  api.VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, color)));
  api.VertexAttribDivisor(kColor, 1);
  api.EnableVertexAttribArray(kSurface);
  api.VertexAttribPointer(kSurface, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, surface)));
  api.VertexAttribDivisor(kSurface, 1);
}

// gl_ and dialect_ are set before anything else, because meshProgram() reads them. A failure
// returns with gl_ still set, so destroy() can release what was made until then.
bool SceneRenderer::init(const gl::Api& api, GlDialect dialect, std::string& error) {
  gl_ = &api;
  dialect_ = dialect;
  // The variant most scenes start with; the others are built when first needed.
  if (!meshProgram(0, 2, false, error)) return false;
  if (!skyProgram_.build(api, dialect, kSkyVertex, kSkyFragment, {}, error)) return false;
  if (!upscaleProgram_.build(api, dialect, kUpscaleVertex, kUpscaleFragment, {}, error))
    return false;
  if (!decalProgram_.build(api, dialect, kDecalVertex, kDecalFragment,
                           {{0, "aCorner"}, {1, "aDecal"}, {2, "aShape"}}, error))
    return false;
  initDecals();

  // Made ahead of the meshes, as uploadMesh() ties it into each vertex array.
  api.GenBuffers(1, &instanceBuffer_);
  // Kinds without details fill level 0 alone; their other levels stay empty, so a detail chosen
  // for such a kind has to be 0.
  for (int k = 0; k < kMeshKinds; ++k)
    for (int d = 0; d < (hasDetails(static_cast<MeshKind>(k)) ? kMeshDetails : 1); ++d)
      uploadMesh(buildMesh(static_cast<MeshKind>(k), d),
                 meshes_[static_cast<size_t>(k)][static_cast<size_t>(d)]);
  // Holds no attributes: the sky and upscale shaders make their corners from gl_VertexID. A core
  // profile still refuses to draw without a vertex array bound.
  api.GenVertexArrays(1, &skyVao_);
  api.BindVertexArray(0);
  return true;
}

void SceneRenderer::destroy() {
  if (!gl_) return;
  for (auto& details : meshes_)
    for (GpuMesh& g : details) {
      if (g.vao) gl_->DeleteVertexArrays(1, &g.vao);
      if (g.vbo) gl_->DeleteBuffers(1, &g.vbo);
      if (g.ibo) gl_->DeleteBuffers(1, &g.ibo);
      g = {};
    }
  // Must run while gl_ is still set, since releaseTarget() returns at once without it.
  releaseTarget();
  if (surfaces_) gl_->DeleteTextures(1, &surfaces_);
  surfaces_ = 0;
  // Size 0 makes the first draw() after a new init() paint the surfaces again, as the texture is
  // gone.
  surfaceSize_ = 0;
  if (instanceBuffer_) gl_->DeleteBuffers(1, &instanceBuffer_);
  if (skyVao_) gl_->DeleteVertexArrays(1, &skyVao_);
  instanceBuffer_ = skyVao_ = 0;
  if (decalVao_) gl_->DeleteVertexArrays(1, &decalVao_);
  if (decalCorners_) gl_->DeleteBuffers(1, &decalCorners_);
  if (decalBuffer_) gl_->DeleteBuffers(1, &decalBuffer_);
  decalVao_ = decalCorners_ = decalBuffer_ = 0;
  decalProgram_.destroy();
  for (auto& shade : meshPrograms_)
    for (auto& row : shade)
      for (GlProgram& p : row) p.destroy();
  skyProgram_.destroy();
  upscaleProgram_.destroy();
  gl_ = nullptr;
}

// Nothing is drawn before init() or into an empty window. The quality is copied into quality_,
// where drawCamera() and useProgram() read it.
void SceneRenderer::draw(const World& world, int width, int height, const RenderQuality& quality) {
  if (!gl_ || width <= 0 || height <= 0) return;
  const gl::Api& gl = *gl_;
  quality_ = quality;
  // The order matters: painting sets surfaceSmooth_ to -1, which equals neither setting, so the
  // filter is applied again right after a repaint.
  if (surfaceSize_ != quality.textureSize) paintSurfaces(quality.textureSize);
  if (surfaceSmooth_ != quality.smoothSurfaces) filterSurfaces(quality.smoothSurfaces);
  // Below full scale the view is drawn into a smaller picture and stretched over the window.
  float scale = std::clamp(quality.resolutionScale, 0.25f, 1.0f);
  // A window of 1280 x 720 at scale 0.5 gives 640 x 360. The floor of 1 keeps a tiny window from
  // rounding down to an empty picture.
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  bool offscreen = (w < width || h < height) && ensureTarget(w, h);
  // At full scale, or when the smaller target cannot be made, the view goes straight to the window
  // at its full size.
  if (!offscreen) w = width, h = height;
  // Scaled up by a whole number of pixels, the view is read texel by texel (each one a block
  // of the window's pixels): on a software rasteriser a third cheaper than a blend of four,
  // and the pass covers the whole window every frame.
  if (offscreen) {
    // 1280 x 720 from 640 x 360 is twice on both axes and read texel by texel; from 960 x 540 a
    // remainder is left, so the texels are blended. The filter is touched only when the answer
    // changes.
    const bool whole = width % w == 0 && height % h == 0 && width / w == height / h;
    if (whole != target_.nearest) {
      gl.BindTexture(GL_TEXTURE_2D, target_.color);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, whole ? GL_NEAREST : GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, whole ? GL_NEAREST : GL_LINEAR);
      gl.BindTexture(GL_TEXTURE_2D, 0);
      target_.nearest = whole;
    }
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, offscreen ? target_.fbo : 0);
  gl.Viewport(0, 0, w, h);
  // A clear obeys the depth mask: with writing left off, the old depths would stay and hide this
  // frame's meshes.
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The counters start here and not in drawCamera(), so they add up over the cameras of a frame.
  lastInstances_ = 0;
  lastCulled_ = 0;
  lastDraws_ = 0;
  lastTriangles_ = 0;
  // Each camera draws over what the ones before it left, as far as its clear flags keep that.
  for (Camera* cam : Camera::allCameras(world)) drawCamera(*cam, world, w, h);
  if (offscreen) {
    // A textured triangle over the window: a software rasteriser's own blit is several
    // times slower at this.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
    // The triangle has to replace every pixel of the window, so no test, blend or culling may hold
    // it back.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.UseProgram(upscaleProgram_.id());
    gl.Uniform1i(upscaleProgram_.uniform("uView"), 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, target_.color);
    gl.BindVertexArray(skyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    // Left bound, the picture would be read while the next frame draws into it.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
  }
}

// Paints the pictures into one block, layer after layer in the order of the Surface values, so the
// layer number in an instance's surface data is that value. Each picture must hold size x size x 4
// bytes: at size 256 that is 262144 bytes a layer.
void SceneRenderer::paintSurfaces(int size) {
  const gl::Api& gl = *gl_;
  if (!surfaces_) gl.GenTextures(1, &surfaces_);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> layers;
  layers.reserve(static_cast<size_t>(size) * size * 4 * kSurfaceCount);
  for (int i = 0; i < kSurfaceCount; ++i) {
    Bitmap b = paintSurface(static_cast<Surface>(i), size);
    layers.insert(layers.end(), b.rgba.begin(), b.rgba.end());
  }
  gl.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, kSurfaceCount, 0, GL_RGBA,
                GL_UNSIGNED_BYTE, layers.data());
  // In an array texture each layer gets its own smaller levels, so pictures do not bleed into one
  // another as they would in an atlas.
  gl.GenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // Coordinates come from world metres and run far past 0 to 1, so the pictures have to repeat.
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  surfaceSize_ = size;
  surfaceSmooth_ = -1;
}

void SceneRenderer::filterSurfaces(bool smooth) {
  const gl::Api& gl = *gl_;
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  // One mipmap level a pixel: the nearest level's read costs a software rasteriser half of a
  // blend between two levels, and a single texel a quarter of a bilinear read (the stretch of
  // a smaller view over the window softens it again).
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                   smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  surfaceSmooth_ = smooth ? 1 : 0;
}

// Keeps the target while its size stays the same. The outcome is kept with it: a size the driver
// refused returns false each frame without being built again, until the size changes.
bool SceneRenderer::ensureTarget(int w, int h) {
  const gl::Api& gl = *gl_;
  if (target_.fbo && target_.width == w && target_.height == h) return target_.complete;
  releaseTarget();
  gl.GenFramebuffers(1, &target_.fbo);
  gl.GenTextures(1, &target_.color);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, target_.color);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.GenRenderbuffers(1, &target_.depth);
  gl.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  gl.BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.color, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
  target_.complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
  target_.width = w;
  target_.height = h;
  // Matches the linear filter set above; draw() compares against this flag to know when to switch.
  target_.nearest = false;
  return target_.complete;
}

// Clearing the whole struct also forgets the size and the names, so ensureTarget() builds anew and
// a second release deletes nothing.
void SceneRenderer::releaseTarget() {
  if (!gl_) return;
  if (target_.fbo) gl_->DeleteFramebuffers(1, &target_.fbo);
  if (target_.color) gl_->DeleteTextures(1, &target_.color);
  if (target_.depth) gl_->DeleteRenderbuffers(1, &target_.depth);
  target_ = {};
}

void SceneRenderer::drawCamera(const Camera& camera, const World& world, int width, int height) {
  const gl::Api& gl = *gl_;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  gl.DepthMask(GL_TRUE);
  // Skybox and Depth keep the colours of earlier cameras but forget their depths, so this camera's
  // meshes cover them. Nothing keeps the depths too, and what earlier cameras drew nearer still
  // hides its meshes.
  switch (camera.clearFlags) {
    case CameraClear::Skybox:  // the sky fills what the opaque meshes leave, after them
    case CameraClear::Depth:
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::SolidColor: {
      Color c = camera.backgroundColor;
      gl.ClearColor(c.r, c.g, c.b, 1);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::Nothing:
      break;
  }

  Vec3 eye = camera.transform().position();
  Mat4 viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();
  ViewFrustum frustum = ViewFrustum::fromViewProjection(viewProj);
  // Collected anew for each camera, since the culling uses this camera's frustum and the eye
  // differs. The passes below all read this one snapshot.
  snapshot_.collect(world, eye, {&frustum, quality_.lightsPerObject});
  lastInstances_ += snapshot_.instanceCount();
  lastCulled_ += snapshot_.culledCount();

  const Environment& env = snapshot_.environment;
  // The numbers are those of FOG_MODE in the mesh shader and of uFog.x in the shadow shader, so
  // all three change together.
  int fogMode = !env.fog                              ? 0
                : env.fogMode == FogMode::Linear      ? 1
                : env.fogMode == FogMode::Exponential ? 2
                                                      : 3;
  // A fresh pass forgets which programs were prepared. Otherwise a second camera would draw with
  // the first one's view matrix and eye.
  pass_ = {};
  pass_.viewProj = viewProj;
  pass_.eye = eye;
  pass_.fogMode = fogMode;
  // For a height of 720 and a field of view of 60 degrees this is 360 / tan(30 degrees), about 624
  // pixels for a metre seen one metre away. The clamp keeps the tangent above zero and finite.
  // meshDetail() picks the facets by it.
  pass_.pixelsPerMetre = 0.5f * static_cast<float>(height) /
                         std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  // Without even the program for no lights there is nothing to draw meshes with, so the sky is all
  // that is shown.
  if (!useProgram(0)) {
    if (camera.clearFlags == CameraClear::Skybox) drawSky(camera, aspect);
    return;
  }

  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_BLEND);
  // Our world is left-handed (x right, y up, z ahead), so a triangle wound counter-clockwise
  // seen from outside turns clockwise on the screen: that is its front. Taken the other way,
  // every box showed its far inside faces, lit from behind.
  gl.FrontFace(GL_CW);
  gl.CullFace(GL_BACK);
  drawInstances(snapshot_.opaque, eye, true);
  // After the opaque meshes, whose depths hide the parts of a shadow behind them, and before the
  // see-through ones, which blend over it.
  drawShadows();
  if (camera.clearFlags == CameraClear::Skybox) {
    drawSky(camera, aspect);
    // The sky bound its own program, so the next useProgram() has to bind again even for the same
    // light count.
    pass_.current = -1;
  }
  // Shadows and sky both leave blending off, so it is turned on here and not earlier.
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through meshes are tested against depth but do not write it, so one of them never cuts
  // away another drawn after it.
  gl.DepthMask(GL_FALSE);
  drawInstances(snapshot_.transparent, eye, false);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.BindVertexArray(0);
}

// One square of two triangles serves every shadow: its corners advance per vertex, while the eight
// floats of a shadow advance per instance. decalBuffer_ gets its store only in drawShadows().
void SceneRenderer::initDecals() {
  const gl::Api& gl = *gl_;
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  gl.GenVertexArrays(1, &decalVao_);
  gl.BindVertexArray(decalVao_);
  gl.GenBuffers(1, &decalCorners_);
  gl.BindBuffer(GL_ARRAY_BUFFER, decalCorners_);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl.GenBuffers(1, &decalBuffer_);
  gl.BindBuffer(GL_ARRAY_BUFFER, decalBuffer_);
  // Two groups of four floats, 32 bytes a shadow, in the order drawShadows() writes them.
  const auto stride = static_cast<GLsizei>(sizeof(float) * 8);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl.VertexAttribDivisor(1, 1);
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<void*>(sizeof(float) * 4));
  gl.VertexAttribDivisor(2, 1);
  gl.BindVertexArray(0);
}

void SceneRenderer::drawShadows() {
  const auto& decals = snapshot_.shadows;
  if (decals.empty() || !decalProgram_.id()) return;
  const gl::Api& gl = *gl_;
  decalData_.clear();
  for (const ShadowDecal& d : decals) {
    // The shader divides by the fade, hence its floor of a centimetre. The last float only fills
    // the second group of four.
    const float v[8] = {
        d.centre.x, d.centre.y, d.centre.z, d.strength, d.halfX, d.halfZ, std::max(d.fade, 0.01f),
        0};
    decalData_.insert(decalData_.end(), std::begin(v), std::end(v));
  }
  gl.UseProgram(decalProgram_.id());
  pass_.current = -1;
  const Environment& env = snapshot_.environment;
  // A fog from 10 to 50 metres sends 1 / 40, so half of the surface's own colour is left at 30
  // metres. A span that is empty or reversed sends 0, which the shader takes as no fog.
  float span = env.fogEndDistance - env.fogStartDistance;
  gl.UniformMatrix4fv(decalProgram_.uniform("uViewProj"), 1, GL_FALSE, pass_.viewProj.m);
  gl.Uniform3f(decalProgram_.uniform("uEye"), pass_.eye.x, pass_.eye.y, pass_.eye.z);
  gl.Uniform4f(decalProgram_.uniform("uFog"), static_cast<float>(pass_.fogMode), env.fogDensity,
               env.fogStartDistance, span > 1e-4f ? 1.0f / span : 0.0f);
  gl.BindVertexArray(decalVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, decalBuffer_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(decalData_.size() * sizeof(float)),
                decalData_.data(), GL_STREAM_DRAW);
  // Lifted a little and pulled towards the eye by the depth offset as well: never fighting
  // the floor it lies on, never drawn through what stands on it.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  // The source is black, so the floor is only darkened: strength 0.4 turns 0.5 into 0.3. The
  // target's alpha is kept as it is.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl.Disable(GL_CULL_FACE);  // seen from below it lies under the floor anyway
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1.0f, -2.0f);
  gl.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(decals.size()));
  // Left on, the offset would shift the depths of the meshes drawn later as well.
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
}

void SceneRenderer::drawSky(const Camera& camera, float aspect) {
  const gl::Api& gl = *gl_;
  // At the far plane, tested against the opaque meshes' depth and never writing it.
  gl.Enable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the very value of a cleared pixel, so equal depths have to pass; a
  // strict less-than would reject it everywhere.
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
  gl.UseProgram(skyProgram_.id());
  const Transform& t = camera.transform();
  Vec3 r = t.right(), u = t.up(), f = t.forward();
  // The same clamp as for pixelsPerMetre in drawCamera(). The horizontal tangent is this times the
  // aspect: 60 degrees at 16:9 give 0.577 and 1.026.
  float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  gl.Uniform3f(skyProgram_.uniform("uRight"), r.x, r.y, r.z);
  gl.Uniform3f(skyProgram_.uniform("uUp"), u.x, u.y, u.z);
  gl.Uniform3f(skyProgram_.uniform("uForward"), f.x, f.y, f.z);
  gl.Uniform2f(skyProgram_.uniform("uTan"), tanY * aspect, tanY);
  const Environment& env = snapshot_.environment;
  // The world's environment decides when its sky is on; otherwise the camera's own colours are
  // used.
  Color top = env.sky ? env.skyTopColor : camera.skyTopColor;
  Color hor = env.sky ? env.skyHorizonColor : camera.skyHorizonColor;
  gl.Uniform3f(skyProgram_.uniform("uTop"), top.r, top.g, top.b);
  gl.Uniform3f(skyProgram_.uniform("uHorizon"), hor.r, hor.g, hor.b);
  gl.BindVertexArray(skyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DepthMask(GL_TRUE);
}

// Returns the program for this many lights, bound and with the pass's uniforms set, or null if it
// cannot be built. Fog and shade do not change during a pass, so the light count alone tells its
// programs apart in pass_.current and pass_.prepared.
GlProgram* SceneRenderer::useProgram(int lights) {
  const gl::Api& gl = *gl_;
  std::string error;
  GlProgram* prog = meshProgram(pass_.fogMode, lights, quality_.ambientOcclusion, error);
  if (!prog) {
    if (programError_.empty()) programError_ = error;  // kept for the log; the sky still draws
    return nullptr;
  }
  if (pass_.current == lights) return prog;
  pass_.current = lights;
  gl.UseProgram(prog->id());
  auto& ready = pass_.prepared[static_cast<size_t>(lights)];
  // Uniforms outlive a change of program, so coming back to one in the same pass only needs the
  // binding above.
  if (ready) return prog;
  ready = true;
  // What every draw of the pass shares.
  const Environment& env = snapshot_.environment;
  Vec3 eye = pass_.eye;
  gl.UniformMatrix4fv(prog->uniform("uViewProj"), 1, GL_FALSE, pass_.viewProj.m);
  gl.Uniform3f(prog->uniform("uEye"), eye.x, eye.y, eye.z);
  gl.Uniform3f(prog->uniform("uAmbient"), env.ambientLight.r, env.ambientLight.g,
               env.ambientLight.b);
  Vec3 sd = snapshot_.sunDirection.normalized();
  // Without a sun its colour is black, so the sun's term adds nothing and the shader needs no
  // branch.
  Color sc = snapshot_.hasSun ? snapshot_.sunColor : Color{0, 0, 0, 1};
  gl.Uniform3f(prog->uniform("uSunDir"), sd.x, sd.y, sd.z);
  gl.Uniform3f(prog->uniform("uSunColor"), sc.r, sc.g, sc.b);
  float span = env.fogEndDistance - env.fogStartDistance;
  // The first number stays 0: the mesh shader has its fog mode compiled in, while the shadow
  // shader reads it from there.
  gl.Uniform4f(prog->uniform("uFog"), 0, env.fogDensity, env.fogStartDistance,
               span > 1e-4f ? 1.0f / span : 0.0f);
  gl.Uniform3f(prog->uniform("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
  gl.Uniform1i(prog->uniform("uSurfaces"), 0);
  return prog;
}

// Lays the lights of one run out as the shader's arrays. The indices are stored as floats in the
// instance and point into snapshot_.lights, so they hold only for the snapshot they came with. The
// first count of them must be valid, as lightKey() counted them.
void SceneRenderer::setLights(const GlProgram& prog, const float* indices, int count) {
  const gl::Api& gl = *gl_;
  float pos[kLightsPerInstance * 4] = {}, dir[kLightsPerInstance * 4] = {};
  float col[kLightsPerInstance * 4] = {}, cone[kLightsPerInstance * 4] = {};
  for (int i = 0; i < count; ++i) {
    const LocalLight& l = snapshot_.lights[static_cast<size_t>(indices[i])];
    float* p = pos + i * 4;
    float* d = dir + i * 4;
    float* c = col + i * 4;
    float* k = cone + i * 4;
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z;
    // The reciprocal saves a division per pixel, and needs a range above zero: a range of 8 sends
    // 0.125.
    p[3] = 1.0f / l.range;
    d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z;
    c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = 1;
    if (l.type == LightType::Spot) {
      k[0] = l.cosOuter;
      // Equal inner and outer angles would divide by zero; the floor turns them into a nearly hard
      // edge instead.
      k[1] = 1.0f / std::max(l.cosInner - l.cosOuter, 1e-4f);
    } else {
      k[0] = -2, k[1] = 1;  // every direction inside the "cone"
    }
  }
  // Only as many as the program reads: the compiler trims the arrays to the lights used, and a
  // longer upload is refused whole (every mesh lit by fewer than four lamps went unlit).
  const GLsizei n = std::max(count, 1);
  gl.Uniform4fv(prog.uniform("uLightPos"), n, pos);
  gl.Uniform4fv(prog.uniform("uLightDir"), n, dir);
  gl.Uniform4fv(prog.uniform("uLightColor"), n, col);
  gl.Uniform4fv(prog.uniform("uLightCone"), n, cone);
}

namespace {

// The light list of an instance as one number (five bits a light), and its length.
std::uint32_t lightKey(const MeshInstance& m, int& count) {
  // Lights 3 and 7 give 4 << 5 | 8, that is 136, with the count 2 in the top bits. The added 1
  // keeps light 0 apart from no light, and leaves room for indices up to 30 in five bits. The
  // order counts: 7 and 3 give another key.
  std::uint32_t key = 0;
  count = 0;
  for (float f : m.lights) {
    // A negative entry ends the list, so lights have to be filled in from the front.
    if (f < 0) break;
    key = key << 5 | (static_cast<std::uint32_t>(f) + 1);
    ++count;
  }
  // With the count on top, keys sort by the number of lights first, so runs that use the same
  // program lie next to each other within a detail.
  return key | static_cast<std::uint32_t>(count) << 28;
}

}  // namespace

// Sorts small records instead of the instances themselves, then copies each instance once into its
// place. On return details_[i] is the detail of list[i]; drawInstances() relies on the two
// matching, and the next call overwrites it.
void SceneRenderer::sortForDrawing(MeshKind kind, std::vector<MeshInstance>& list, Vec3 eye,
                                   bool opaque) {
  order_.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const float* m = list[i].model;  // the translation is the last column
    float dx = m[12] - eye.x, dy = m[13] - eye.y, dz = m[14] - eye.z;
    // The squared distance gives the same order as the distance and saves a square root.
    float d = dx * dx + dy * dy + dz * dz;
    int n = 0;
    Mat4 model;
    std::copy(m, m + 16, model.m);
    auto detail = static_cast<std::uint8_t>(meshDetail(kind, model, eye, pass_.pixelsPerMetre));
    // Opaque meshes: grouped by their detail and lights, near to far in a group; see-through
    // ones: far to near whatever their detail and lights.
    std::uint32_t group = opaque ? lightKey(list[i], n) : 0;
    // See-through meshes get rank and group 0, so distance alone decides: squares of 4 and 25
    // become -4 and -25, and the farther mesh comes first. The true detail is stored beside the
    // rank, as it is still needed to pick the mesh.
    order_.push_back({opaque ? detail : std::uint8_t{0}, detail, group, opaque ? d : -d,
                      static_cast<std::uint32_t>(i)});
  }
  std::sort(order_.begin(), order_.end(), [](const DrawOrder& a, const DrawOrder& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.group != b.group ? a.group < b.group : a.distance < b.distance;
  });
  sorted_.clear();
  details_.clear();
  for (const DrawOrder& o : order_) {
    sorted_.push_back(list[o.index]);
    details_.push_back(o.detail);
  }
  // A swap leaves the old storage in sorted_, where the next call reuses it.
  list.swap(sorted_);
}

// An instanced draw starts reading at its attribute pointers, so a run that begins at instance 3
// needs them moved on by three strides. The mesh's vertex array and instanceBuffer_ must both be
// bound, since the pointers are stored in the one and refer to the other.
void SceneRenderer::pointInstances(size_t first) {
  const gl::Api& gl = *gl_;
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const size_t base = first * sizeof(MeshInstance);
  auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (unsigned i = 0; i < 4; ++i)
    gl.VertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                           at(offsetof(MeshInstance, model) + i * 16));
  for (unsigned i = 0; i < 3; ++i)
    gl.VertexAttribPointer(kNormalMat + i, 3, GL_FLOAT, GL_FALSE, stride,
                           at(offsetof(MeshInstance, normal) + i * 12));
  gl.VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  // Left out, every run but a kind's first read the pictures and feet of the first meshes.
  gl.VertexAttribPointer(kSurface, 4, GL_FLOAT, GL_FALSE, stride,
                         at(offsetof(MeshInstance, surface)));
}

// Draws the lists kind by kind, and reorders them in place. Far to near therefore holds within one
// kind of see-through mesh, not between kinds.
void SceneRenderer::drawInstances(std::array<std::vector<MeshInstance>, kMeshKinds>& lists,
                                  Vec3 eye, bool opaque) {
  const gl::Api& gl = *gl_;
  for (size_t k = 0; k < lists.size(); ++k) {
    auto& list = lists[k];
    if (list.empty()) continue;
    const auto kind = static_cast<MeshKind>(k);
    sortForDrawing(kind, list, eye, opaque);
    // Has to stay bound until the last pointInstances() of this kind; binding a vertex array does
    // not change it.
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store per draw: rewriting the one a queued draw reads would stall the driver.
    size_t bytes = list.size() * sizeof(MeshInstance);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), list.data(), GL_STREAM_DRAW);
    // Closed meshes hide their back faces; a plane is seen from both sides.
    bool twoSided = kind == MeshKind::Plane;
    if (twoSided)
      gl.Disable(GL_CULL_FACE);
    else
      gl.Enable(GL_CULL_FACE);
    // One draw per run of meshes sharing their detail and lights.
    for (size_t first = 0; first < list.size();) {
      int count = 0;
      std::uint32_t key = lightKey(list[first], count);
      const std::uint8_t detail = details_[first];
      size_t end = first + 1;
      int n = 0;
      while (end < list.size() && details_[end] == detail && lightKey(list[end], n) == key) ++end;
      GlProgram* prog = useProgram(count);
      // drawCamera() resets the depth and culling state after this returns, so leaving early keeps
      // the next pass intact.
      if (!prog) return;
      setLights(*prog, list[first].lights, count);
      // Sent for every run, because planes and closed meshes share programs and useProgram() does
      // not set it.
      gl.Uniform1f(prog->uniform("uTwoSided"), twoSided ? 1.0f : 0.0f);
      const GpuMesh& g = meshes_[k][detail];
      gl.BindVertexArray(g.vao);
      pointInstances(first);
      ++lastDraws_;
      // 36 indices drawn for 5 instances add 60 triangles.
      lastTriangles_ += static_cast<size_t>(g.indexCount / 3) * (end - first);
      gl.DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                               static_cast<GLsizei>(end - first));
      first = end;
    }
  }
}

}  // namespace engine
