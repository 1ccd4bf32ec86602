/*
 * Builds one static mesh per shape at unit size and draws ranges of instances from a single shared
 * buffer. The constructor makes the meshes, each with its own vertex array; after that, each frame
 * calls uploadInstances() once and then draw() with ranges of that upload. Per-vertex data sits at
 * attribute locations 0 and 1 and per-instance data at 2 to 9, matching the layout declared in the
 * shaders. Size and placement are applied in the vertex stage, so the meshes do not change.
 */
#include "engine/render/gl/ShapeMeshes.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Position (xyz in a unit shape; w: +1/-1 for a capsule's upper/lower half, which the vertex
// stage moves apart by the capsule's height) and normal.
struct Vertex {
    // build() describes this layout to GL as four floats followed by three, so the order and types
    // of the fields have to stay in step with its offsets.
    float x, y, z, w;
    float nx, ny, nz;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;

    // Splits the quad along the line from a to c, so the corners have to be given in order around
    // the edge; a crossed order would leave a gap and an overlap.
    void quad(GLuint a, GLuint b, GLuint c, GLuint d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
};

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 20;  // around round shapes
constexpr int kRings = 12;     // pole to pole of a sphere

// Each face gets four vertices of its own, 24 in total, because a corner shared by three faces
// would need three different normals.
MeshData boxMesh() {
    MeshData m;
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : faces) {
        const glm::vec3 normal(n[0], n[1], n[2]);
        // u has to be perpendicular to the normal, or the cross product would be zero, so the top
        // and bottom faces take x instead of y. For the +x face, u is y and v is z, and a = b = -1
        // gives the corner (0.5, -0.5, -0.5).
        const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(normal, u);
        const GLuint base = static_cast<GLuint>(m.vertices.size());
        for (const auto& [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            const glm::vec3 p = 0.5f * (normal + a * u + b * v);
            m.vertices.push_back({p.x, p.y, p.z, 0.f, normal.x, normal.y, normal.z});
        }
        m.quad(base, base + 1, base + 2, base + 3);
    }
    return m;
}

// Facing up gives a square in the xz plane with normal +y. Otherwise it stands in the xy plane
// with normal -z, towards a viewer who looks along +z.
MeshData flatMesh(bool facingUp) {
    MeshData m;
    for (const auto& [a, b] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        if (facingUp)
            m.vertices.push_back({a, 0.f, b, 0.f, 0.f, 1.f, 0.f});
        else
            m.vertices.push_back({a, b, 0.f, 0.f, 0.f, 0.f, -1.f});
    }
    m.quad(0, 1, 2, 3);
    return m;
}

// A sphere of radius 0.5; for a capsule the equator is doubled so that the halves can part.
MeshData roundMesh(bool capsule) {
    MeshData m;
    std::vector<int> ringStarts;
    auto ring = [&](float polar, float half) {
        ringStarts.push_back(static_cast<int>(m.vertices.size()));
        // The loop includes kSegments, so each ring has 21 vertices and the last repeats the
        // first; the strips below can then use s + 1 without wrapping around.
        for (int s = 0; s <= kSegments; ++s) {
            const float azimuth = 2.f * kPi * static_cast<float>(s) / kSegments;
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            m.vertices.push_back({0.5f * n.x, 0.5f * n.y, 0.5f * n.z, half, n.x, n.y, n.z});
        }
    };
    for (int r = 0; r <= kRings; ++r) {
        const float polar = kPi * static_cast<float>(r) / kRings;
        const bool upper = r * 2 < kRings;
        // This needs an even kRings: with 12, ring 6 is the equator. An odd count would have no
        // ring to double.
        if (capsule && r * 2 == kRings) {
            ring(polar, 1.f);
            ring(polar, -1.f);
        } else {
            ring(polar, capsule ? (upper ? 1.f : -1.f) : 0.f);
        }
    }
    // Joins neighbouring rings with quads. Between the two equator copies of a capsule the quads
    // have no height until the vertex stage parts the halves, and then they form its straight
    // side. At the poles one triangle of each quad has no area, but it still counts towards the
    // index total.
    for (size_t r = 0; r + 1 < ringStarts.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const GLuint a = static_cast<GLuint>(ringStarts[r] + s),
                         b = static_cast<GLuint>(ringStarts[r + 1] + s);
            m.quad(a, a + 1, b + 1, b);
        }
    return m;
}

MeshData cylinderMesh() {
    MeshData m;
    for (float y : {0.5f, -0.5f}) {  // the side, its two rims
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / kSegments;
            m.vertices.push_back(
                {0.5f * std::cos(a), y, 0.5f * std::sin(a), 0.f, std::cos(a), 0.f, std::sin(a)});
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        // The lower rim starts after the 21 vertices of the upper one, so b lies directly below a.
        const GLuint a = static_cast<GLuint>(s), b = static_cast<GLuint>(s + kSegments + 1);
        m.quad(a, a + 1, b + 1, b);
    }
    // The caps repeat the rim positions because their normals point along y, not outward; y * 2
    // turns 0.5 and -0.5 into 1 and -1.
    for (float y : {0.5f, -0.5f}) {  // the caps, fans around their centres
        const GLuint centre = static_cast<GLuint>(m.vertices.size());
        m.vertices.push_back({0.f, y, 0.f, 0.f, 0.f, y * 2.f, 0.f});
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / kSegments;
            m.vertices.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a), 0.f, 0.f, y * 2.f, 0.f});
        }
        for (int s = 0; s < kSegments; ++s)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

MeshData meshOf(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return boxMesh();
        case Shape::Plane:
            return flatMesh(true);
        case Shape::Quad:
            return flatMesh(false);
        case Shape::Sphere:
            return roundMesh(false);
        case Shape::Capsule:
            return roundMesh(true);
        case Shape::Cylinder:
            return cylinderMesh();
    }
    // Reached only by a value outside the cases above, which then gets a box.
    return boxMesh();
}

}  // namespace

// The instance buffer has to exist first, because build() binds it into each vertex array. The
// loop relies on the Shape values running from 0 to 5, so a new shape needs a higher count here as
// well as a case in meshOf().
ShapeMeshes::ShapeMeshes() {
    glGenBuffers(1, &instanceBuffer_);
    for (int s = 0; s < 6; ++s) build(static_cast<Shape>(s));
}

ShapeMeshes::~ShapeMeshes() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void ShapeMeshes::build(Shape shape) {
    const MeshData data = meshOf(shape);
    Mesh& m = meshes_[static_cast<size_t>(shape)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    // The vertex array remembers the index buffer bound while it is itself bound, which is why
    // draw() does not bind one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(GLuint)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    bindInstanceAttributes(0);
    glBindVertexArray(0);
}

// Instance layout: mat4 model (locations 2-5), mat3 normal (6-8), vec3 size (9).
void ShapeMeshes::bindInstanceAttributes(GLintptr firstByte) const {
    // Expects the target vertex array and the instance buffer to be bound, since
    // glVertexAttribPointer records both. A matrix attribute takes one location per column, hence
    // the loops over columns.
    constexpr GLsizei stride = sizeof(DrawInstance);
    auto at = [&](size_t offset) {
        return reinterpret_cast<void*>(firstByte + static_cast<GLintptr>(offset));
    };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(DrawInstance, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(DrawInstance, normal) + c * sizeof(glm::vec3)));
    glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, size)));
}

void ShapeMeshes::uploadInstances(const std::vector<DrawInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(DrawInstance);
    // Grows to twice the need: 100 instances reserve room for 200, so a following frame with 150
    // reuses the storage. The buffer keeps its name when it is reallocated, so the vertex arrays
    // remain valid, and it does not shrink.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(DrawInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void ShapeMeshes::draw(Shape shape, int first, int count) const {
    const Mesh& m = meshes_[static_cast<size_t>(shape)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL 3.3 has no base-instance draw, so the range is chosen by moving the attribute pointers to
    // instance first. The range has to lie within the last upload; nothing here checks it.
    bindInstanceAttributes(static_cast<GLintptr>(first) * static_cast<GLintptr>(sizeof(DrawInstance)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
