#pragma once
// GPU copies of meshes, uploaded on first use and again when a mesh's revision changes.
// Entries of meshes not drawn for a while are released (a mesh id is never reused).
#include "platform/render/gl/Gl.h"

#include <cstdint>
#include <unordered_map>

namespace hf {

class Mesh;

struct GlMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    uint64_t revision = 0;
    long long lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds nothing; returns the entry with an up-to-date upload.
    const GlMesh& Get(const Mesh& mesh, long long frame);
    // Releases entries unused for `frames` frames.
    void Trim(long long frame, long long frames = 300);
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    static void Upload(const Mesh& mesh, GlMesh& gl);
    static void Release(GlMesh& gl);
    std::unordered_map<uint64_t, GlMesh> entries_;
};

}  // namespace hf
