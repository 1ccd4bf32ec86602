#pragma once
// A linked OpenGL shader program with its uniforms looked up by name.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

/// Compiles and links a vertex and a fragment stage; owns the program.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Builds the program; false with the driver's message in error when a stage fails.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    /// Makes the program current.
    void use() const { glUseProgram(id_); }
    /// The location of a uniform (-1 when the program has none of that name; setting it is a no-op).
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

  private:
    static GLuint compile(GLenum stage, const char* source, std::string& error);
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
