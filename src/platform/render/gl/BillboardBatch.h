#pragma once
// Collects textured, coloured quads on the CPU and draws them in one call (sprites, particles).
#include "platform/render/gl/Gl.h"

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Color.h"

namespace hf {

class BillboardBatch {
public:
    BillboardBatch() = default;
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    // Corners counter-clockwise from bottom-left; texture coordinates follow the corners.
    void AddQuad(const Vector3& bottomLeft, const Vector3& bottomRight, const Vector3& topRight, const Vector3& topLeft,
                 const Color& color);
    size_t quadCount() const { return vertices_.size() / 6; }
    // Draws what was added with the bound program, then empties the batch.
    void Flush();

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    void Push(const Vector3& p, float u, float v, const Color& c);

    std::vector<Vertex> vertices_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace hf
