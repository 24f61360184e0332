#pragma once

#include <epoxy/gl.h>

#include <string>

namespace gw {

/// A linked GL program. Sources are written once for both GLSL 3.30 core and GLSL ES 3.00: the
/// version line (and a default float precision for ES) is put in front here.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with the compiler's log in `error`.
    bool Build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error);
    void Use() const { glUseProgram(m_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }
    GLuint id() const { return m_program; }

private:
    GLuint m_program = 0;
};

}  // namespace gw
