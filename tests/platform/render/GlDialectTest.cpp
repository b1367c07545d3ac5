#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/GlDialect.h"

namespace hf {
namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every shader names the desktop dialect on its first line; the driver must get exactly one
// version line, the running dialect's, first, and the body untouched.
TEST(GlDialectTest, TheSourceStartsWithTheDialectsOwnHeaderOnceAndKeepsItsBody) {
    const std::string header = GlDialect::Header();
    struct Case {
        const char* source;
        const char* body;
    } cases[] = {
        {"#version 330 core\nvoid main() {}\n", "void main() {}\n"},
        {"#version 330 core\n#define SAMPLES 4\nuniform float a;\n", "#define SAMPLES 4\nuniform float a;\n"},
        {"void main() {}\n", "void main() {}\n"},  // a body given no version line gets one
        {"#version 330 core", ""},
    };
    for (const Case& c : cases) {
        const std::string out = GlDialect::Source(c.source);
        EXPECT_EQ(out.rfind(header, 0), 0u) << c.source;
        EXPECT_EQ(Count(out, "#version"), 1u) << out;
        EXPECT_EQ(out.substr(header.size()), c.body) << c.source;
    }
}

TEST(GlDialectTest, TheDesktopBuildSpeaksGl33CoreAndEsNamesPrecisions) {
    const std::string header = GlDialect::Header();
    if (GlDialect::IsEs()) {
        EXPECT_EQ(header.rfind("#version 300 es\n", 0), 0u);
        EXPECT_NE(header.find("precision highp sampler2DShadow;"), std::string::npos);
    } else {
        EXPECT_EQ(header, "#version 330 core\n");
    }
}

}  // namespace
}  // namespace hf
