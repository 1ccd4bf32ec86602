#pragma once
// The unit mesh of every shape, each in a vertex array that also reads per-instance data
// (model matrix, normal matrix, size) from one shared instance buffer.

#include <epoxy/gl.h>

#include <array>

#include "engine/render/DrawList.h"
#include "engine/render/Shape.h"

namespace engine {

/// Vertex arrays of the six shapes and the instance buffer they read.
class ShapeMeshes {
  public:
    ShapeMeshes();
    ~ShapeMeshes();
    ShapeMeshes(const ShapeMeshes&) = delete;
    ShapeMeshes& operator=(const ShapeMeshes&) = delete;

    /// Uploads the frame's instances (all batches at once).
    void uploadInstances(const std::vector<DrawInstance>& instances);
    /// Draws count instances of a shape starting at instance first: one draw call.
    void draw(Shape shape, int first, int count) const;
    /// Number of triangles of one instance of a shape.
    int triangles(Shape shape) const { return meshes_[static_cast<size_t>(shape)].indexCount / 3; }

  private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void build(Shape shape);
    void bindInstanceAttributes(GLintptr firstByte) const;
    std::array<Mesh, 6> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
};

}  // namespace engine
