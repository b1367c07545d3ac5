#include "platform/render/post/PostShaders.h"

#include <cmath>
#include <sstream>

namespace hf::PostShaders {

namespace {

// Scalable ambient obscurance (McGuire et al. 2012): samples on a spiral around the pixel,
// each occluding by how far it stands above the surface's plane and falling off to nothing at
// the radius, so flat ground, convex corners and far backgrounds stay untouched. The spiral
// turns by one of 16 angles per 4 x 4 block of pixels; the blur after it averages that block.
const char* const kOcclusionBody = R"(
uniform sampler2D uDepth;
uniform vec4 uProjInfo;        // 1 / P[0][0], 1 / P[1][1], near, far
uniform vec2 uDepthSize;       // full-size pixels
uniform float uDownsample;
uniform float uRadius;         // world units
uniform float uIntensity;      // share of the light a closed crease loses
uniform float uProjPixels;     // full-size pixels covered by one unit at depth 1
uniform float uFadeDistance;
out float fragOcclusion;

float LinearDepth(float d) {
    float n = uProjInfo.z;
    float f = uProjInfo.w;
    return 2.0 * n * f / ((f + n) - (2.0 * d - 1.0) * (f - n));
}
// Camera space (+Z forward) of a full-size pixel position.
vec3 ViewPosition(vec2 pixel, float d) {
    float z = LinearDepth(d);
    return vec3((pixel / uDepthSize * 2.0 - 1.0) * uProjInfo.xy * z, z);
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec2 pixel = min(floor(gl_FragCoord.xy) * uDownsample, uDepthSize - 1.0) + 0.5;
    float depth = texelFetch(uDepth, ivec2(pixel), 0).r;
    vec3 c = ViewPosition(pixel, depth);
    // Derivatives before any branch (they are shared by a 2 x 2 block of pixels).
    vec3 dx = dFdx(c);
    vec3 dy = dFdy(c);
    // The sky, and the pixels on a silhouette whose neighbours lie on another surface (their
    // plane would be wrong), stay open.
    if (depth >= 1.0 || max(abs(dx.z), abs(dy.z)) > 0.15 * c.z) {
        fragOcclusion = 1.0;
        return;
    }
    vec3 n = normalize(cross(dy, dx));  // towards the camera
    float r2 = uRadius * uRadius;
    float screenRadius = min(uRadius * uProjPixels / c.z, uDepthSize.y * 0.12);
    float spin = float(((p.x & 3) << 2) | (p.y & 3)) * 0.3926991;
    mat2 turn = mat2(cos(spin), sin(spin), -sin(spin), cos(spin));
    float sum = 0.0;
    for (int i = 0; i < SAMPLES; ++i) {
        vec2 s = clamp(pixel + turn * kSpiral[i] * screenRadius, vec2(0.5), uDepthSize - 0.5);
        vec3 v = ViewPosition(s, texelFetch(uDepth, ivec2(s), 0).r) - c;
        float vv = dot(v, v);
        float f = max(r2 - vv, 0.0);
        sum += f * f * f * max((dot(v, n) - 0.06) / (vv + 0.01), 0.0);
    }
    float a = max(0.0, 1.0 - sum * 5.0 / (r2 * r2 * r2 * float(SAMPLES)));
    a = 1.0 - uIntensity * (1.0 - a);
    fragOcclusion = mix(a, 1.0, smoothstep(uFadeDistance * 0.5, uFadeDistance, c.z));
}
)";

// Unit-disc offsets on a golden-angle spiral, out to the radius, as a GLSL constant array.
std::string Spiral(int samples) {
    std::ostringstream s;
    s << "const vec2 kSpiral[" << samples << "] = vec2[](";
    for (int i = 0; i < samples; ++i) {
        const double alpha = (i + 0.5) / samples;
        const double angle = i * 2.3999632297;
        s << (i ? ", " : "") << "vec2(" << std::cos(angle) * alpha << ", " << std::sin(angle) * alpha << ")";
    }
    s << ");\n";
    return s.str();
}

// Worked out at half size: each texel stands for a 2 x 2 block of the picture and holds the
// block's smeared colour, with an alpha that grows from 0 (no motion: the sharp picture shows)
// to 1 over the first few pixels of motion.
const char* const kMotionBlurBody = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform mat4 uReproject;  // this frame's NDC to last frame's clip space
uniform vec2 uSize;       // picture pixels
uniform float uMaxBlur;   // longest smear, in picture pixels
uniform float uShutter;   // fraction of the frame's motion that smears
out vec4 fragColor;

void main() {
    vec2 pixel = min(floor(gl_FragCoord.xy) * 2.0 + 1.0, uSize - 0.5);  // the block's middle
    vec2 uv = pixel / uSize;
    float depth = texelFetch(uDepth, ivec2(pixel), 0).r;
    vec4 before = uReproject * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec2 motion = before.w > 1e-4 ? (uv - (before.xy / before.w * 0.5 + 0.5)) * uSize * uShutter : vec2(0.0);
    float pixels = length(motion);
    if (pixels > uMaxBlur) motion *= uMaxBlur / pixels;
    if (pixels < 0.5) {  // under half a pixel: the picture as it is
        fragColor = vec4(0.0);
        return;
    }
    // Interleaved gradient noise shifts the taps per texel, so few taps give grain, not bands.
    float jitter = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < SAMPLES; ++i) {
        float t = (float(i) + 0.5 + jitter) / float(SAMPLES) - 0.5;
        sum += texture(uColor, (pixel + motion * t) / uSize).rgb;
    }
    fragColor = vec4(sum / float(SAMPLES), smoothstep(0.5, 3.0, pixels));
}
)";

std::string Header(int samples) { return "#version 330 core\n#define SAMPLES " + std::to_string(samples) + "\n"; }

}  // namespace

const char* const kFullScreenVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

std::string AmbientOcclusionFragment(int samples) { return Header(samples) + Spiral(samples) + kOcclusionBody; }

// Each filtered read at a texel corner averages the 2 x 2 texels around it; four of them make
// the 4 x 4 block that holds every turn of the spiral once.
const char* const kOcclusionBlurFragment = R"(#version 330 core
uniform sampler2D uOcclusion;
uniform vec2 uTexel;  // 1 / its size
out float fragOcclusion;
void main() {
    vec2 p = floor(gl_FragCoord.xy);
    fragOcclusion = 0.25 * (texture(uOcclusion, (p + vec2(-1.0, -1.0)) * uTexel).r +
                            texture(uOcclusion, (p + vec2(1.0, -1.0)) * uTexel).r +
                            texture(uOcclusion, (p + vec2(-1.0, 1.0)) * uTexel).r +
                            texture(uOcclusion, (p + vec2(1.0, 1.0)) * uTexel).r);
}
)";

const char* const kOcclusionApplyFragment = R"(#version 330 core
uniform sampler2D uOcclusion;
uniform float uOffset;  // picture pixels from a pixel's centre to the one its texel was read at
uniform vec2 uScale;    // occlusion uv per picture pixel
out vec4 fragColor;
void main() {
    float a = texture(uOcclusion, (gl_FragCoord.xy + uOffset) * uScale).r;
    fragColor = vec4(a, a, a, 1.0);
}
)";

std::string MotionBlurFragment(int samples) { return Header(samples) + kMotionBlurBody; }

const char* const kUpscaleFragment = R"(#version 330 core
uniform sampler2D uHalf;
uniform vec2 uScale;  // half-size uv per picture pixel
out vec4 fragColor;
void main() { fragColor = texture(uHalf, gl_FragCoord.xy * uScale); }
)";

}  // namespace hf::PostShaders
