/*
 * Adapts shader text written for the desktop to the dialect picked at build time by
 * __EMSCRIPTEN__, and looks up extensions by name, which needs a current context.
 */
#include "platform/render/gl/GlDialect.h"

#include <cstring>

#include "platform/render/gl/Gl.h"

namespace hf::GlDialect {
namespace {
constexpr const char* kDesktopVersion = "#version 330 core";
}  // namespace

bool IsEs() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

const char* Header() {
    // ES has no default precision for floats in fragment shaders nor for shadow samplers;
    // highp everywhere keeps the results those of the desktop.
    return IsEs() ? "#version 300 es\n"
                    "precision highp float;\n"
                    "precision highp int;\n"
                    "precision highp sampler2D;\n"
                    "precision highp sampler2DShadow;\n"
                  : "#version 330 core\n";
}

std::string Source(const char* source) {
    const size_t n = std::strlen(kDesktopVersion);
    std::string body(source);
    // The version text must be the very first characters of the source, or it stays in the body
    // below the new header. A source without it just gets the header in front, and one shorter
    // than the version text compares unequal.
    if (body.compare(0, n, kDesktopVersion) == 0) {
        body.erase(0, n);
        if (!body.empty() && body[0] == '\n') body.erase(0, 1);
    }
    return Header() + body;
}

bool HasExtension(const char* name) {
#if defined(__EMSCRIPTEN__)
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        // Extensions are read one at a time by index, and compared whole so that a longer name
        // sharing a prefix does not match.
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace hf::GlDialect
