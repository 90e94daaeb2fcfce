// A linked shader program built from one shared source per stage.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/present/gl_api.h"
#include "platform/present/shader_source.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram() { destroy(); }

  // Compiles and links; `attributes` fixes attribute locations by name. False with the
  // compiler's log on failure.
  bool build(const gl::Api& api, GlDialect dialect, std::string_view vertexBody,
             std::string_view fragmentBody,
             const std::vector<std::pair<unsigned, const char*>>& attributes, std::string& error);
  void destroy();
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const;

 private:
  const gl::Api* api_ = nullptr;
  GLuint id_ = 0;
};

}  // namespace engine
