#include "platform/render/post/PostShaders.h"

namespace hf::PostShaders {

namespace {

// Camera space from the depth buffer: OpenGL depth of a left-handed perspective (+Z forward).
const char* const kViewSpace = R"(
uniform vec4 uProjInfo;  // 1 / P[0][0], 1 / P[1][1], near, far
float LinearDepth(float d) {
    float n = uProjInfo.z;
    float f = uProjInfo.w;
    return 2.0 * n * f / ((f + n) - (2.0 * d - 1.0) * (f - n));
}
vec3 ViewPosition(vec2 uv, float d) {
    float z = LinearDepth(d);
    return vec3((uv * 2.0 - 1.0) * uProjInfo.xy * z, z);
}
)";

// Scalable ambient obscurance (McGuire et al. 2012): samples on a spiral around the pixel,
// each occluding by how far it stands above the surface's plane, falling off to nothing at the
// radius, so flat ground and far backgrounds stay untouched. The spiral turns by one of 16
// angles per 4 x 4 block of pixels; the blur after it averages exactly that block.
const char* const kOcclusionBody = R"(
uniform sampler2D uDepth;
uniform vec2 uDepthSize;       // full-size pixels
uniform int uDownsample;
uniform float uRadius;         // world units
uniform float uIntensity;
uniform float uProjScale;      // uv height covered by one unit at depth 1
uniform float uFadeDistance;
out vec2 fragOcclusion;

vec3 At(vec2 uv) { return ViewPosition(uv, texture(uDepth, uv).r); }

// The surface normal from the neighbours on the side nearer in depth, so a silhouette does
// not bend it.
vec3 Normal(vec3 c, vec2 uv, vec2 step) {
    vec3 r = At(uv + vec2(step.x, 0.0)) - c;
    vec3 l = c - At(uv - vec2(step.x, 0.0));
    vec3 u = At(uv + vec2(0.0, step.y)) - c;
    vec3 d = c - At(uv - vec2(0.0, step.y));
    vec3 dx = abs(r.z) < abs(l.z) ? r : l;
    vec3 dy = abs(u.z) < abs(d.z) ? u : d;
    return normalize(cross(dy, dx));  // towards the camera
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 full = min(p * uDownsample, ivec2(uDepthSize) - 1);
    vec2 uv = (vec2(full) + 0.5) / uDepthSize;
    float depth = texelFetch(uDepth, full, 0).r;
    if (depth >= 1.0) {  // sky
        fragOcclusion = vec2(1.0, uProjInfo.w);
        return;
    }
    vec3 c = ViewPosition(uv, depth);
    vec3 n = Normal(c, uv, float(uDownsample) / uDepthSize);
    float r2 = uRadius * uRadius;
    vec2 aspect = vec2(uDepthSize.y / uDepthSize.x, 1.0);
    float screenRadius = min(uRadius * uProjScale / c.z, 0.12);
    float spin = float(((p.x & 3) << 2) | (p.y & 3)) * 0.3926991 + float(p.y & 1) * 0.19;
    float sum = 0.0;
    for (int i = 0; i < SAMPLES; ++i) {
        float alpha = (float(i) + 0.5) / float(SAMPLES);
        float angle = float(i) * 2.3999632 + spin;
        vec2 s = uv + vec2(cos(angle), sin(angle)) * aspect * (screenRadius * alpha);
        vec3 v = At(s) - c;
        float vv = dot(v, v);
        float f = max(r2 - vv, 0.0);
        sum += f * f * f * max((dot(v, n) - 0.02) / (vv + 0.01), 0.0);
    }
    float a = max(0.0, 1.0 - sum * 5.0 / (r2 * r2 * r2 * float(SAMPLES)));
    a = 1.0 - uIntensity * (1.0 - a);
    a = mix(a, 1.0, smoothstep(uFadeDistance * 0.5, uFadeDistance, c.z));
    fragOcclusion = vec2(a, c.z);
}
)";

const char* const kMotionBlurBody = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform mat4 uReproject;  // this frame's NDC to last frame's clip space
uniform vec2 uTexel;      // 1 / pixels
uniform vec2 uMaxBlur;    // longest smear, in uv
uniform float uShutter;   // fraction of the frame's motion that smears
out vec4 fragColor;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec2 uv = (vec2(p) + 0.5) * uTexel;
    float depth = texelFetch(uDepth, p, 0).r;
    gl_FragDepth = depth;
    vec4 color = texelFetch(uColor, p, 0);
    vec4 before = uReproject * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec2 velocity = before.w > 1e-4 ? (uv - (before.xy / before.w * 0.5 + 0.5)) * uShutter : vec2(0.0);
    float over = length(velocity / uMaxBlur);
    if (over > 1.0) velocity /= over;
    if (length(velocity / uTexel) < 0.5) {  // under half a pixel: the picture as it is
        fragColor = color;
        return;
    }
    // Interleaved gradient noise shifts the taps per pixel, so few taps give grain, not bands.
    float jitter = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    vec3 sum = color.rgb;
    for (int i = 0; i < SAMPLES; ++i) {
        float t = (float(i) + 0.5 + jitter) / float(SAMPLES) - 0.5;
        sum += texture(uColor, uv + velocity * t).rgb;
    }
    fragColor = vec4(sum / float(SAMPLES + 1), color.a);
}
)";

std::string WithSamples(int samples, const char* body) {
    return "#version 330 core\n#define SAMPLES " + std::to_string(samples) + "\n" + body;
}

}  // namespace

const char* const kFullScreenVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

std::string AmbientOcclusionFragment(int samples) {
    return WithSamples(samples, (std::string(kViewSpace) + kOcclusionBody).c_str());
}

const char* const kOcclusionBlurFragment = R"(#version 330 core
uniform sampler2D uOcclusion;  // (occlusion, view depth)
out vec2 fragOcclusion;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uOcclusion, 0) - 1;
    vec2 c = texelFetch(uOcclusion, p, 0).rg;
    float sum = 0.0;
    float weight = 0.0;
    for (int y = -2; y < 2; ++y) {
        for (int x = -2; x < 2; ++x) {
            vec2 t = texelFetch(uOcclusion, clamp(p + ivec2(x, y), ivec2(0), last), 0).rg;
            float w = max(0.0, 1.0 - abs(t.g - c.g) * 8.0 / c.g);
            sum += t.r * w;
            weight += w;
        }
    }
    fragOcclusion = vec2(weight > 0.0 ? sum / weight : c.r, c.g);
}
)";

const char* const kOcclusionCompositeFragment = R"(#version 330 core
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform sampler2D uOcclusion;  // (occlusion, view depth) at 1 / uDownsample of the size
uniform vec4 uProjInfo;
uniform int uDownsample;
out vec4 fragColor;
float LinearDepth(float d) {
    float n = uProjInfo.z;
    float f = uProjInfo.w;
    return 2.0 * n * f / ((f + n) - (2.0 * d - 1.0) * (f - n));
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 color = texelFetch(uColor, p, 0);
    float depth = texelFetch(uDepth, p, 0).r;
    gl_FragDepth = depth;
    float z = LinearDepth(depth);
    // The four nearest occlusion texels, weighted by distance and by how close their depth is
    // to this pixel's: an edge takes the occlusion of its own surface, never the one behind.
    vec2 at = (vec2(p) + 0.5) / float(uDownsample) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 f = at - vec2(base);
    ivec2 last = textureSize(uOcclusion, 0) - 1;
    float sum = 0.0;
    float weight = 0.0;
    float nearest = 1e9;
    for (int i = 0; i < 4; ++i) {
        ivec2 o = ivec2(i & 1, i >> 1);
        vec2 t = texelFetch(uOcclusion, clamp(base + o, ivec2(0), last), 0).rg;
        float dz = abs(t.g - z) / z;
        float bilinear = (o.x == 1 ? f.x : 1.0 - f.x) * (o.y == 1 ? f.y : 1.0 - f.y);
        float w = (bilinear + 1e-3) / (dz + 1e-3);
        sum += t.r * w;
        weight += w;
        nearest = min(nearest, dz);
    }
    // No texel on this pixel's surface (a sliver): leave it unshaded rather than draw a halo.
    float occlusion = nearest < 0.1 ? sum / weight : 1.0;
    fragColor = vec4(color.rgb * occlusion, color.a);
}
)";

std::string MotionBlurFragment(int samples) { return WithSamples(samples, kMotionBlurBody); }

}  // namespace hf::PostShaders
