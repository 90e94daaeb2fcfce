/*
 * Gives the type registry the names of the drawing enumerations and components. One call registers
 * the enumerations first and then the components whose fields use them, each enumerator under the
 * same spelling it has in C++. No state is kept here: everything goes into the registry passed in.
 */
#include "platform/render/render_types.h"

#include "platform/engine/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
  // The name tables are written by hand, and the compiler does not notice a missing pair. An
  // enumerator added to MeshKind in mesh_renderer.h needs its line here too, or it has no
  // registered name; the same holds for the tables below.
  registry.enumeration<MeshKind>("MeshKind", {{"Box", MeshKind::Box},
                                              {"Plane", MeshKind::Plane},
                                              {"Cylinder", MeshKind::Cylinder},
                                              {"Sphere", MeshKind::Sphere},
                                              {"Capsule", MeshKind::Capsule},
                                              {"Wedge", MeshKind::Wedge},
                                              {"Torus", MeshKind::Torus},
                                              {"Cone", MeshKind::Cone}});
  registry.enumeration<Surface>("Surface", {{"Plain", Surface::Plain},
                                            {"Wood", Surface::Wood},
                                            {"Tiles", Surface::Tiles},
                                            {"Carpet", Surface::Carpet},
                                            {"Wallpaper", Surface::Wallpaper},
                                            {"Brick", Surface::Brick},
                                            {"Plaster", Surface::Plaster},
                                            {"Grass", Surface::Grass},
                                            {"Road", Surface::Road},
                                            {"Pavement", Surface::Pavement},
                                            {"Metal", Surface::Metal},
                                            {"Fabric", Surface::Fabric}});
  registry.enumeration<CameraClear>("CameraClear", {{"Skybox", CameraClear::Skybox},
                                                    {"SolidColor", CameraClear::SolidColor},
                                                    {"Depth", CameraClear::Depth},
                                                    {"Nothing", CameraClear::Nothing}});
  registry.enumeration<LightType>("LightType", {{"Directional", LightType::Directional},
                                                {"Spot", LightType::Spot},
                                                {"Point", LightType::Point}});
  registry.enumeration<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                            {"Exponential", FogMode::Exponential},
                                            {"ExponentialSquared", FogMode::ExponentialSquared}});

  // No field is listed here: the fields are the members declared with HEIST_FIELD in each class's
  // header. A plain member, such as MeshRenderer's block_, carries no such mark.
  registry.component<MeshRenderer>("MeshRenderer").fields();
  registry.component<Camera>("Camera").fields();
  registry.component<Light>("Light").fields();
  registry.component<RenderSettings>("RenderSettings").fields();
}

}  // namespace engine
