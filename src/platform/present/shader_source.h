// One shader source for both targets: the body is written in GLSL ES 3.00 style and only the
// first lines differ ("#version 330 core" on the desktop, "#version 300 es" with a default
// float precision on phones).
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class GlDialect { DesktopCore33, Es30 };
enum class ShaderStage { Vertex, Fragment };

std::string shaderSource(std::string_view body, GlDialect dialect, ShaderStage stage);

}  // namespace engine
