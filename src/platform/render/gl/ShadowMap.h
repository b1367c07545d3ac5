#pragma once
// The depth texture the directional light renders into, read back with hardware depth
// comparison (each tap is filtered over four texels, which softens the edge).
#include "platform/render/gl/Gl.h"

namespace hf {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the map at `size` pixels a side; 0 releases it.
    bool Resize(int size);
    int size() const { return size_; }
    bool ready() const { return fbo_ != 0; }
    // Binds the map and clears it to the far plane; casters then draw inside its edge texels
    // only, until EndCasters.
    void BeginCasters() const;
    void EndCasters() const;
    GLuint texture() const { return texture_; }

private:
    void Release();
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace hf
