/*
 * Compiles two shader stages, links them into a program and remembers uniform locations by name.
 * Every call needs a current OpenGL context, the destructor included. A failed build leaves the
 * reason in the error string and frees the shaders it made.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine {

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Returns 0 on failure, which OpenGL never uses as the name of a shader; on success the caller
// must delete the shader.
GLuint GlProgram::compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so that the log has room for its terminator even when the driver reports
    // no text.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
    glDeleteShader(shader);
    return 0;
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage has already compiled here and would leak without this.
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are just marked for deletion; they go when the program does, so this is
    // right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(id_);
    // Cleared so that the destructor does not delete the same program again.
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    // A missing name is stored as -1 too, so the driver is asked once per name.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
