#pragma once
// The one triangle that covers the target, as every post pass draws it, with the GL state a
// pass needs around it. Needs a current GL context; the vertex array is made on first use.
#include <epoxy/gl.h>

namespace hf {

class FullScreenTriangle {
public:
    FullScreenTriangle() = default;
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // Draws into the bound target. With `writesDepth` the fragment shader's gl_FragDepth is
    // stored (the scene's depth carried on for the passes and cameras after this one);
    // otherwise depth is left alone. Leaves the state the scene drawer starts from: depth
    // test on with GL_LESS and writes on, no blending, texture unit 0 active.
    void Draw(bool writesDepth);

    static void BindTexture(int unit, GLuint texture);

private:
    GLuint vao_ = 0;
};

}  // namespace hf
