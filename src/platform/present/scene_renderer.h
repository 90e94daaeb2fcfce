// Draws the 3D view: every camera in depth order clears (sky gradient, solid colour, depth
// only or nothing) and draws the meshes inside its view instanced, one draw per mesh kind and
// detail (a curved mesh seen small takes a shape of fewer facets), lit by the ambient light, the
// sun and the few spot and point lights that reach each mesh, with fog. Opaque meshes go front to
// back with their back faces skipped and the sky only where they left the background, so a software
// rasteriser shades each pixel about once; see-through meshes go last, back to front. The quality's
// resolution scale draws the view into a smaller picture stretched over the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/present/gl_api.h"
#include "platform/present/gl_program.h"
#include "platform/present/mesh_builder.h"
#include "platform/present/scene_snapshot.h"
#include "platform/render/render_quality.h"

namespace engine {

class Camera;
class World;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer() { destroy(); }

  bool init(const gl::Api& api, GlDialect dialect, std::string& error);
  void destroy();
  // Draws the scene into the current framebuffer of `width` x `height` pixels.
  void draw(const World& world, int width, int height,
            const RenderQuality& quality = RenderQuality::forLevel(2));
  size_t lastInstanceCount() const { return lastInstances_; }
  size_t lastCulledCount() const { return lastCulled_; }
  // The meshes' draws and triangles of the last frame (the sky, shadows and stretch left out).
  size_t lastDrawCount() const { return lastDraws_; }
  size_t lastTriangleCount() const { return lastTriangles_; }
  // The first shader that failed to build after start (empty: none).
  const std::string& programError() const { return programError_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;  // a colour texture and a depth buffer
    int width = 0, height = 0;
    bool complete = false;
    bool nearest = false;  // read texel by texel (scaled up by whole pixels)
  };
  void uploadMesh(const MeshData& data, GpuMesh& g);
  bool ensureTarget(int width, int height);
  void releaseTarget();
  void drawCamera(const Camera& camera, const World& world, int width, int height);
  void drawSky(const Camera& camera, float aspect);
  // The contact shadows of the snapshot, over the opaque meshes.
  void initDecals();
  void drawShadows();
  // Opaque lists draw front to back in groups of shared lights, see-through ones back to front.
  void drawInstances(std::array<std::vector<MeshInstance>, kMeshKinds>& lists, Vec3 eye,
                     bool opaque);
  void sortForDrawing(MeshKind kind, std::vector<MeshInstance>& list, Vec3 eye, bool opaque);
  void pointInstances(size_t first);
  // The program with `lights` local lights for this pass, its shared uniforms set.
  GlProgram* useProgram(int lights);
  void setLights(const GlProgram& prog, const float* indices, int count);

  const gl::Api* gl_ = nullptr;
  GlProgram* meshProgram(int fogMode, int maxLights, bool ao, std::string& error);
  void paintSurfaces(int size);
  void filterSurfaces(bool smooth);

  GlDialect dialect_ = GlDialect::DesktopCore33;
  // [darkened feet][fog mode][lights a mesh may take]
  std::array<std::array<std::array<GlProgram, kLightsPerInstance + 1>, 4>, 2> meshPrograms_;
  GLuint surfaces_ = 0;  // the surface pictures, one layer each
  int surfaceSize_ = 0;
  int surfaceSmooth_ = -1;  // the filter set on the pictures: -1 none yet
  struct Pass {
    Mat4 viewProj;
    Vec3 eye;
    int fogMode = 0;
    float pixelsPerMetre = 1;  // a metre one metre ahead, in the view's pixels
    int current = -1;
    std::array<bool, kLightsPerInstance + 1> prepared{};
  };
  struct DrawOrder {
    std::uint8_t rank;    // sorted on first: the detail for opaque meshes, 0 for see-through
    std::uint8_t detail;  // of the mesh drawn
    std::uint32_t group;
    float distance;
    std::uint32_t index;
  };
  Pass pass_;
  std::string programError_;
  GlProgram skyProgram_, upscaleProgram_, decalProgram_;
  GLuint decalVao_ = 0, decalCorners_ = 0, decalBuffer_ = 0;
  std::vector<float> decalData_;  // kept between frames: no allocation
  std::array<std::array<GpuMesh, kMeshDetails>, kMeshKinds> meshes_{};
  GLuint instanceBuffer_ = 0;
  GLuint skyVao_ = 0;
  SceneSnapshot snapshot_;
  std::vector<DrawOrder> order_;  // kept between frames: no allocation
  std::vector<MeshInstance> sorted_;
  std::vector<std::uint8_t> details_;  // the detail of each mesh in the list being drawn
  size_t lastInstances_ = 0, lastCulled_ = 0, lastDraws_ = 0, lastTriangles_ = 0;
  RenderQuality quality_;
  Target target_;
};

}  // namespace engine
