#include "platform/present/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/present/mesh_builder.h"
#include "platform/render/camera.h"

namespace engine {

namespace {

// Attribute locations: per vertex 0-1, per instance 2-9.
enum : unsigned { kPos = 0, kNormal = 1, kModel = 2, kNormalMat = 6, kColor = 9 };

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
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w type (0 spot, 1 point)
uniform vec4 uLightDir[8];    // xyz direction, w range
uniform vec4 uLightColor[8];  // rgb colour times intensity
uniform vec4 uLightCone[8];   // x cos outer, y cos inner
uniform vec4 uFog;            // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  // Two-sided: a surface seen from behind (a plane from below) is lit on the side shown.
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  vec3 light = uAmbient;
  light += uSunColor * max(dot(n, -uSunDir), 0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPos[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float range = uLightDir[i].w;
    float fall = clamp(1.0 - d / range, 0.0, 1.0);
    fall *= fall;
    float cone = 1.0;
    if (uLightPos[i].w < 0.5) {
      float c = dot(-l, uLightDir[i].xyz);
      cone = smoothstep(uLightCone[i].x, uLightCone[i].y, c);
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall * cone;
  }
  vec3 color = vColor.rgb * light;
  if (uFog.x > 0.5) {
    float dist = length(vWorld - uEye);
    float f = 1.0;
    if (uFog.x < 1.5) f = (uFog.w - dist) / max(uFog.w - uFog.z, 1e-4);
    else if (uFog.x < 2.5) f = exp(-uFog.y * dist);
    else f = exp(-(uFog.y * dist) * (uFog.y * dist));
    color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(color, vColor.a);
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

}  // namespace

bool SceneRenderer::init(const gl::Api& api, GlDialect dialect, std::string& error) {
  gl_ = &api;
  if (!meshProgram_.build(api, dialect, kMeshVertex, kMeshFragment,
                          {{kPos, "aPos"},
                           {kNormal, "aNormal"},
                           {kModel, "aModel0"},
                           {kModel + 1, "aModel1"},
                           {kModel + 2, "aModel2"},
                           {kModel + 3, "aModel3"},
                           {kNormalMat, "aNormal0"},
                           {kNormalMat + 1, "aNormal1"},
                           {kNormalMat + 2, "aNormal2"},
                           {kColor, "aColor"}},
                          error))
    return false;
  if (!skyProgram_.build(api, dialect, kSkyVertex, kSkyFragment, {}, error)) return false;

  api.GenBuffers(1, &instanceBuffer_);
  for (int k = 0; k < kMeshKinds; ++k) {
    MeshData data = buildMesh(static_cast<MeshKind>(k));
    GpuMesh& g = meshes_[static_cast<size_t>(k)];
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
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(data.indices.size());

    // The instance stream: one shared buffer, re-pointed per draw.
    api.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (unsigned i = 0; i < 4; ++i) {
      api.EnableVertexAttribArray(kModel + i);
      api.VertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshInstance, model) + i * 16));
      api.VertexAttribDivisor(kModel + i, 1);
    }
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
  }
  api.GenVertexArrays(1, &skyVao_);
  api.BindVertexArray(0);
  return true;
}

void SceneRenderer::destroy() {
  if (!gl_) return;
  for (GpuMesh& g : meshes_) {
    if (g.vao) gl_->DeleteVertexArrays(1, &g.vao);
    if (g.vbo) gl_->DeleteBuffers(1, &g.vbo);
    if (g.ibo) gl_->DeleteBuffers(1, &g.ibo);
    g = {};
  }
  if (instanceBuffer_) gl_->DeleteBuffers(1, &instanceBuffer_);
  if (skyVao_) gl_->DeleteVertexArrays(1, &skyVao_);
  instanceBuffer_ = skyVao_ = 0;
  meshProgram_.destroy();
  skyProgram_.destroy();
  gl_ = nullptr;
}

void SceneRenderer::draw(const World& world, int width, int height) {
  if (!gl_ || width <= 0 || height <= 0) return;
  const gl::Api& gl = *gl_;
  gl.Viewport(0, 0, width, height);
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  lastInstances_ = 0;
  for (Camera* cam : Camera::allCameras(world)) drawCamera(*cam, world, width, height);
}

void SceneRenderer::drawCamera(const Camera& camera, const World& world, int width, int height) {
  const gl::Api& gl = *gl_;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  gl.DepthMask(GL_TRUE);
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
  snapshot_.collect(world, eye);
  lastInstances_ += snapshot_.instanceCount();
  Mat4 viewProj = camera.projectionMatrix(aspect) * camera.viewMatrix();

  gl.UseProgram(meshProgram_.id());
  gl.UniformMatrix4fv(meshProgram_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  gl.Uniform3f(meshProgram_.uniform("uEye"), eye.x, eye.y, eye.z);
  const Environment& env = snapshot_.environment;
  gl.Uniform3f(meshProgram_.uniform("uAmbient"), env.ambientLight.r, env.ambientLight.g,
               env.ambientLight.b);
  Vec3 sd = snapshot_.sunDirection.normalized();
  Color sc = snapshot_.hasSun ? snapshot_.sunColor : Color{0, 0, 0, 1};
  gl.Uniform3f(meshProgram_.uniform("uSunDir"), sd.x, sd.y, sd.z);
  gl.Uniform3f(meshProgram_.uniform("uSunColor"), sc.r, sc.g, sc.b);

  float pos[kMaxLocalLights * 4] = {}, dir[kMaxLocalLights * 4] = {};
  float col[kMaxLocalLights * 4] = {}, cone[kMaxLocalLights * 4] = {};
  const auto count = static_cast<int>(snapshot_.lights.size());
  for (int i = 0; i < count; ++i) {
    const LocalLight& l = snapshot_.lights[static_cast<size_t>(i)];
    float* p = pos + i * 4;
    float* d = dir + i * 4;
    float* c = col + i * 4;
    float* k = cone + i * 4;
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z;
    p[3] = l.type == LightType::Spot ? 0.0f : 1.0f;
    Vec3 n = l.direction.normalized();
    d[0] = n.x, d[1] = n.y, d[2] = n.z, d[3] = l.range;
    c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = 1;
    k[0] = l.cosOuter, k[1] = l.cosInner;
  }
  gl.Uniform1i(meshProgram_.uniform("uLightCount"), count);
  gl.Uniform4fv(meshProgram_.uniform("uLightPos"), kMaxLocalLights, pos);
  gl.Uniform4fv(meshProgram_.uniform("uLightDir"), kMaxLocalLights, dir);
  gl.Uniform4fv(meshProgram_.uniform("uLightColor"), kMaxLocalLights, col);
  gl.Uniform4fv(meshProgram_.uniform("uLightCone"), kMaxLocalLights, cone);
  float mode = 0;
  if (env.fog)
    mode = env.fogMode == FogMode::Linear        ? 1.0f
           : env.fogMode == FogMode::Exponential ? 2.0f
                                                 : 3.0f;
  gl.Uniform4f(meshProgram_.uniform("uFog"), mode, env.fogDensity, env.fogStartDistance,
               env.fogEndDistance);
  gl.Uniform3f(meshProgram_.uniform("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_BLEND);
  drawInstances(snapshot_.opaque, eye, true);
  if (camera.clearFlags == CameraClear::Skybox) {
    drawSky(camera, aspect);
    gl.UseProgram(meshProgram_.id());
  }
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  drawInstances(snapshot_.transparent, eye, false);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_DEPTH_TEST);
  gl.BindVertexArray(0);
}

void SceneRenderer::drawSky(const Camera& camera, float aspect) {
  const gl::Api& gl = *gl_;
  // At the far plane, tested against the opaque meshes' depth and never writing it.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_BLEND);
  gl.UseProgram(skyProgram_.id());
  const Transform& t = camera.transform();
  Vec3 r = t.right(), u = t.up(), f = t.forward();
  float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  gl.Uniform3f(skyProgram_.uniform("uRight"), r.x, r.y, r.z);
  gl.Uniform3f(skyProgram_.uniform("uUp"), u.x, u.y, u.z);
  gl.Uniform3f(skyProgram_.uniform("uForward"), f.x, f.y, f.z);
  gl.Uniform2f(skyProgram_.uniform("uTan"), tanY * aspect, tanY);
  Color top = camera.skyTopColor, hor = camera.skyHorizonColor;
  gl.Uniform3f(skyProgram_.uniform("uTop"), top.r, top.g, top.b);
  gl.Uniform3f(skyProgram_.uniform("uHorizon"), hor.r, hor.g, hor.b);
  gl.BindVertexArray(skyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DepthMask(GL_TRUE);
}

void SceneRenderer::sortByDistance(std::vector<MeshInstance>& list, Vec3 eye, bool frontToBack) {
  if (list.size() < 2) return;
  order_.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const float* m = list[i].model;  // the translation is the last column
    float dx = m[12] - eye.x, dy = m[13] - eye.y, dz = m[14] - eye.z;
    float d = dx * dx + dy * dy + dz * dz;
    order_.emplace_back(frontToBack ? d : -d, static_cast<std::uint32_t>(i));
  }
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (const auto& [key, i] : order_) sorted_.push_back(list[i]);
  list.swap(sorted_);
}

void SceneRenderer::drawInstances(std::array<std::vector<MeshInstance>, kMeshKinds>& lists,
                                  Vec3 eye, bool frontToBack) {
  const gl::Api& gl = *gl_;
  for (size_t k = 0; k < lists.size(); ++k) {
    auto& list = lists[k];
    if (list.empty()) continue;
    sortByDistance(list, eye, frontToBack);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store per draw: rewriting the one a queued draw reads would stall the driver.
    size_t bytes = list.size() * sizeof(MeshInstance);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), list.data(), GL_STREAM_DRAW);
    const GpuMesh& g = meshes_[k];
    gl.BindVertexArray(g.vao);
    gl.DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(list.size()));
  }
}

}  // namespace engine
