#include "platform/present/shader_source.h"

namespace engine {

std::string shaderSource(std::string_view body, GlDialect dialect, ShaderStage stage) {
  std::string out =
      dialect == GlDialect::DesktopCore33 ? "#version 330 core\n" : "#version 300 es\n";
  // ES has no default float precision in fragment shaders; highp is required in ES 3.0.
  if (dialect == GlDialect::Es30) {
    out += "precision highp float;\n";
    if (stage == ShaderStage::Fragment)
      out += "precision mediump sampler2D;\nprecision mediump sampler2DArray;\n";
  }
  out += body;
  return out;
}

}  // namespace engine
