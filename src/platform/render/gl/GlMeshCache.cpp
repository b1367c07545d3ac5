/*
 * Keeps one vertex array with its buffers per mesh id and refills it when the mesh's revision
 * differs from the uploaded one. Get is the way in: it finds or creates the entry, uploads if
 * needed and stamps it with the frame number. Trim compares those stamps with the current frame to
 * release what has gone unused, and Clear releases everything, also on destruction. Uploading and
 * releasing need a current GL context.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <vector>

#include "platform/render/Mesh.h"

namespace hf {
namespace {

// The interleaved layout in the vertex buffer; the attribute locations 0 to 3 set in Upload follow
// this field order.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];  // linear (gamma 2), like the colour uniforms
};

}  // namespace

GlMeshCache::~GlMeshCache() { Clear(); }

// The returned reference stays valid while other meshes are added, as the map does not move its
// elements, but ends when Trim or Clear removes the entry.
const GlMesh& GlMeshCache::Get(const Mesh& mesh, long long frame) {
    GlMesh& gl = entries_[mesh.id()];
    if (gl.revision != mesh.revision()) Upload(mesh, gl);
    gl.lastUsedFrame = frame;
    return gl;
}

// The GL names are made once and kept for later revisions, so a changed mesh refills the same
// buffers.
void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vbo);
        glGenBuffers(1, &gl.ibo);
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        // Normals, texture coordinates and colours may be shorter than the positions: missing ones
        // become up, (0, 0) and white.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
        // Squaring approximates the step from display to linear colour: 0.5 becomes 0.25, while 0
        // and 1 stay. Alpha is coverage, not colour, and is left alone.
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r * c.r, c.g * c.g, c.b * c.b, c.a}};
    }
    // Indices past the vertex array would read outside the buffer on the GPU: drop them.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Works on whole triangles, so one or two leftover indices at the end are dropped, and one bad
    // index drops its triangle without shifting the others.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < vertices.size() && b < vertices.size() && c < vertices.size()) indices.insert(indices.end(), {a, b, c});
    }
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; drawing then needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Counts the indices that were kept, which can be fewer than the mesh has.
    gl.indexCount = static_cast<GLsizei>(indices.size());
    gl.revision = mesh.revision();
}

void GlMeshCache::Release(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
    if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
    gl = GlMesh{};
}

// With the default of 300, an entry last used in frame 100 survives frame 400 (300 is not more
// than 300) and goes in frame 401.
void GlMeshCache::Trim(long long frame, long long frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsedFrame > frames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Clear() {
    for (auto& e : entries_) Release(e.second);
    entries_.clear();
}

}  // namespace hf
