// Registers the drawing components (MeshRenderer, Camera, Light, RenderSettings) with their
// fields, so scenes and templates can hold them in every run, headless or windowed.
#pragma once

namespace engine {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
