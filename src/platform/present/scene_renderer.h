// Draws the 3D view: every camera in depth order clears (sky gradient, solid colour, depth
// only or nothing) and draws the visible meshes instanced, one draw per mesh kind, lit by the
// ambient light, the sun and up to eight spot and point lights, with fog. Opaque meshes go
// front to back and the sky only where they left the background, so a software rasteriser
// shades each pixel about once; see-through meshes go last, back to front.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/present/gl_api.h"
#include "platform/present/gl_program.h"
#include "platform/present/scene_snapshot.h"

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
  void draw(const World& world, int width, int height);
  size_t lastInstanceCount() const { return lastInstances_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  void drawCamera(const Camera& camera, const World& world, int width, int height);
  void drawSky(const Camera& camera, float aspect);
  void drawInstances(std::array<std::vector<MeshInstance>, kMeshKinds>& lists, Vec3 eye,
                     bool frontToBack);
  void sortByDistance(std::vector<MeshInstance>& list, Vec3 eye, bool frontToBack);

  const gl::Api* gl_ = nullptr;
  GlProgram meshProgram_, skyProgram_;
  std::array<GpuMesh, kMeshKinds> meshes_{};
  GLuint instanceBuffer_ = 0;
  GLuint skyVao_ = 0;
  SceneSnapshot snapshot_;
  std::vector<std::pair<float, std::uint32_t>> order_;  // kept between frames: no allocation
  std::vector<MeshInstance> sorted_;
  size_t lastInstances_ = 0;
};

}  // namespace engine
