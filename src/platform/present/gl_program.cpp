/*
 * Compiles two shader stages and links them into a program the object owns. Any failure returns
 * the driver's log and leaves no program behind.
 */
#include "platform/present/gl_program.h"

namespace engine {

namespace {

// Returns 0 on failure, which GL never uses for a real shader; on success the caller must delete
// the shader.
GLuint compile(const gl::Api& gl, GLenum kind, const std::string& source, std::string& error) {
  GLuint s = gl.CreateShader(kind);
  const char* text = source.c_str();
  gl.ShaderSource(s, 1, &text, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool GlProgram::build(const gl::Api& api, GlDialect dialect, std::string_view vertexBody,
                      std::string_view fragmentBody,
                      const std::vector<std::pair<unsigned, const char*>>& attributes,
                      std::string& error) {
  // Drops an earlier program, so build can be called again.
  destroy();
  api_ = &api;
  GLuint vs =
      compile(api, GL_VERTEX_SHADER, shaderSource(vertexBody, dialect, ShaderStage::Vertex), error);
  if (!vs) return false;
  GLuint fs = compile(api, GL_FRAGMENT_SHADER,
                      shaderSource(fragmentBody, dialect, ShaderStage::Fragment), error);
  if (!fs) {
    api.DeleteShader(vs);
    return false;
  }
  id_ = api.CreateProgram();
  api.AttachShader(id_, vs);
  api.AttachShader(id_, fs);
  // Locations take effect only at link time, so they are bound before it.
  for (auto& [loc, name] : attributes) api.BindAttribLocation(id_, loc, name);
  api.LinkProgram(id_);
  // GL keeps attached shaders alive until the program is deleted, so these handles can go now.
  api.DeleteShader(vs);
  api.DeleteShader(fs);
  GLint ok = 0;
  api.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    api.GetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader program does not link: ") + log;
    destroy();
    return false;
  }
  return true;
}

void GlProgram::destroy() {
  if (id_ && api_) api_->DeleteProgram(id_);
  id_ = 0;
}

GLint GlProgram::uniform(const char* name) const {
  // GL ignores uniform writes to location -1.
  return api_ ? api_->GetUniformLocation(id_, name) : -1;
}

}  // namespace engine
