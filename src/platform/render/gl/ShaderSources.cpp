/*
 * Assembles the GLSL text of the renderer's programs without making a GL call. The lit stages are
 * put together on request: the same Header goes in front of a fixed vertex or fragment body, and
 * its defines decide which varyings exist. Both stages of one program therefore need the same
 * variant, or their in and out lists no longer match. The remaining sources are complete constants
 * with their own version line, and the sky's vertex stage hands vRay to either sky fragment stage.
 */
#include "platform/render/gl/ShaderSources.h"

#include <string>

namespace hf::ShaderSources {

namespace {

// Shared by both stages: how a variant is built. Branches on uniforms cost as much as both
// sides on a software rasteriser (every lane runs every path under a mask), so what differs
// between quality levels is compiled in rather than switched at run time.
std::string Header(const LitVariant& v) {
    // GLSL wants the version directive ahead of everything else, so this text must come first.
    // Bools are written as 0 or 1 because the bodies test them with #if. A per-vertex, textured
    // variant with 4 taps gives PER_PIXEL 0, SHADOW_TAPS 4, TEXTURED 1. A positive count other
    // than 1 or 4 compiles the nine-tap kernel.
    return "#version 330 core\n#define PER_PIXEL " + std::to_string(v.perPixel ? 1 : 0) + "\n#define SHADOW_TAPS " +
           std::to_string(v.shadowTaps) + "\n#define TEXTURED " + std::to_string(v.textured ? 1 : 0) + "\n";
}

// Ambient blends by the normal's height: y = 0.5 lies halfway from equator to sky, y = -1 is pure
// ground. An unlit mesh gets ambient 1 and direct 0, so the fragment stage returns its base colour
// unchanged. The shadow position maps -1..1 to 0..1 without dividing by w, which relies on a light
// matrix that keeps w at 1, as an orthographic one does. The bias is one uShadowBias for a surface
// facing the light and four times that at nDotL = 0.
const char* const kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // white unless the mesh has vertex colours
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uColor;  // linear
uniform vec2 uTextureScale;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uUnlit;        // 1: shown at its colour, untouched by light
uniform float uDoubleSided;  // 1: the face towards the camera is the lit one
uniform float uShadowBias;
out vec4 vColor;
out vec2 vUv;
#if PER_PIXEL
out vec3 vWorldPosition;
out vec3 vNormal;
#else
out vec3 vAmbient;
out vec3 vDirect;
#endif
#if SHADOW_TAPS > 0
out vec3 vShadowCoord;
#endif

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
#if !PER_PIXEL
    if (uDoubleSided > 0.5 && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
#endif
    float nDotL = max(dot(n, -uLightDirection), 0.0);
    vColor = uColor * aColor;
    vUv = aUv * uTextureScale;
#if PER_PIXEL
    vWorldPosition = world.xyz;
    vNormal = n;
#else
    // Low-poly shapes have flat faces, so light worked out at the corners is what each pixel
    // would get, for a fraction of the cost.
    vAmbient = mix(Ambient(n), vec3(1.0), uUnlit);
    vDirect = uLightColor * (nDotL * (1.0 - uUnlit));
#endif
#if SHADOW_TAPS > 0
    vec3 p = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    // Surfaces at a grazing angle to the light need more bias to stay free of acne.
    p.z -= uShadowBias * (1.0 + 3.0 * (1.0 - nDotL));
    vShadowCoord = p;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Shadow dims only the direct light, so ambient survives in it: strength 0.6 with half the taps
// lit gives 1 - 0.6 * 0.5 = 0.7. Only the texture's red channel is read, as a brightness factor:
// red 0.6 at contrast 0.5 multiplies the colour by 0.8. Fog comes after the emissive term, so
// glowing surfaces fade too; factors (0.02, -0.2) start it at 10 units and fill it at 60. The
// clamp must precede the square root, which is undefined below zero; linear 0.25 leaves as 0.5.
// Alpha passes through unchanged.
const char* const kLitFragmentBody = R"(
in vec4 vColor;
in vec2 vUv;
#if PER_PIXEL
in vec3 vWorldPosition;
in vec3 vNormal;
#else
in vec3 vAmbient;
in vec3 vDirect;
#endif
#if SHADOW_TAPS > 0
in vec3 vShadowCoord;
#endif
out vec4 fragColor;

uniform sampler2D uTexture;  // white when the material has none
uniform float uTextureContrast;
uniform vec3 uEmissive;  // linear
uniform vec3 uFogColor;  // linear
uniform vec2 uFogFactor;  // fog = clamp(distance * x + y, 0, 1); zero without fog

#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;  // outside the map reads as lit (border)
uniform float uShadowStrength;       // 0 for meshes that receive no shadows
uniform float uShadowTexel;

float Tap(vec2 offset) { return texture(uShadowMap, vec3(vShadowCoord.xy + offset * uShadowTexel, vShadowCoord.z)); }

// Each tap is already a filtered 2 x 2 comparison; the soft kernels spread taps around it.
float Light() {
#if SHADOW_TAPS == 1
    float lit = Tap(vec2(0.0));
#elif SHADOW_TAPS == 4
    float lit = 0.25 * (Tap(vec2(-0.75, -0.25)) + Tap(vec2(0.25, -0.75)) + Tap(vec2(0.75, 0.25)) +
                        Tap(vec2(-0.25, 0.75)));
#else
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) lit += Tap(vec2(x, y) * 1.75);
    }
    lit /= 9.0;
#endif
    return 1.0 - uShadowStrength * (1.0 - lit);
}
#else
float Light() { return 1.0; }
#endif

#if PER_PIXEL
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uSmoothness;
uniform float uUnlit;

vec3 Shade(vec3 base) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 toLight = -uLightDirection;
    vec3 direct = uLightColor * (max(dot(n, toLight), 0.0) * Light());
    vec3 halfway = normalize(toLight + normalize(uCameraPosition - vWorldPosition));
    vec3 gloss = direct * (pow(max(dot(n, halfway), 0.0), mix(8.0, 160.0, uSmoothness)) * uSmoothness * 0.5);
    return mix(base * (ambient + direct) + gloss, base, uUnlit);
}
float Distance() { return length(uCameraPosition - vWorldPosition); }
#else
vec3 Shade(vec3 base) { return base * (vAmbient + vDirect * Light()); }
// Depth along the view (1 / w of the fragment), which needs no extra interpolated value.
float Distance() { return 1.0 / gl_FragCoord.w; }
#endif

void main() {
    vec4 base = vColor;
#if TEXTURED
    base.rgb *= mix(1.0, texture(uTexture, vUv).r, uTextureContrast);
#endif
    vec3 color = Shade(base.rgb) + uEmissive;
    color = mix(color, uFogColor, clamp(Distance() * uFogFactor.x + uFogFactor.y, 0.0, 1.0));
    // Lighting adds up in linear space with a gamma of 2, which a square root takes back.
    fragColor = vec4(sqrt(clamp(color, 0.0, 1.0)), base.a);
}
)";

}  // namespace

std::string LitVertex(const LitVariant& variant) { return Header(variant) + kLitVertexBody; }
std::string LitFragment(const LitVariant& variant) { return Header(variant) + kLitFragmentBody; }

// Position sits at location 0 as in the lit program, so a mesh's vertex array works for both.
// Batched casters use an identity uModel.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is written by the fixed pipeline; the shadow framebuffer has no colour
// attachment to fill.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The discard also keeps invisible texels from writing depth. One step of an 8-bit alpha is about
// 0.0039, so at full vertex alpha only texels with zero alpha are dropped. No square root follows,
// so colours must arrive in display space.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Positions come from uCorners by vertex index, so no vertex buffer is needed, but a draw may use
// at most 8 vertices. With z equal to w the depth is exactly 1.0, which a GL_LESS test rejects
// against a buffer cleared to 1.0. The ray is passed on unnormalised, since normalising it here
// would break its linear interpolation.
const char* const kSkyVertex = R"(#version 330 core
uniform vec3 uRayCenter;  // world direction through the middle of the screen
uniform vec3 uRayRight;   // added per unit of x across the screen (-1..1)
uniform vec3 uRayUp;      // added per unit of y
uniform vec2 uCorners[8];  // the region of the screen the sky can show in, a triangle fan
out vec3 vRay;
void main() {
    // The view ray is linear across the screen.
    vec2 p = uCorners[gl_VertexID];
    vRay = uRayCenter + p.x * uRayRight + p.y * uRayUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root lifts the zenith colour early: dir.y = 0.25 is already halfway, while the ground
// colour is complete at dir.y = -0.5. Both halves are computed for every pixel, hence the max
// inside the root. A cloud cover of 0.4 gives edge 0.6, so density fades in from 0.54 to 0.79. The
// sun's disc fades in between about 4 and 2.3 degrees from its centre and is hidden by cloud; the
// glow is the cosine to the 12th power and stays.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform sampler2D uClouds;  // cloud density, ten units of the layer a repeat (TextureGenerator)
// Clouds on a flat layer overhead, thinned toward the horizon. The pattern is baked: noise
// worked out per pixel cost a software rasteriser more than the rest of the sky together.
float clouds(vec3 dir) {
    if (uCloudCover <= 0.0 || dir.y <= 0.02) return 0.0;
    float n = texture(uClouds, dir.xz / max(dir.y, 0.02) * 0.14).r * 0.9375;
    float edge = 1.0 - uCloudCover;
    return smoothstep(edge * 0.9, edge * 0.9 + 0.25, n) * smoothstep(0.02, 0.25, dir.y);
}
void main() {
    vec3 dir = normalize(vRay);
    vec3 sky = mix(uHorizon, uZenith, sqrt(max(dir.y, 0.0)));
    vec3 ground = mix(uHorizon, uGround, min(1.0, -dir.y * 2.0));
    vec3 color = dir.y >= 0.0 ? sky : ground;
    // A sharp disc and a wide glow, from products rather than a high power (cheap to shade).
    float sun = max(dot(dir, uSunDirection), 0.0);
    float cloud = clouds(dir);
    color = mix(color, vec3(0.97, 0.98, 1.0) - 0.12 * cloud * cloud, cloud * 0.85);
    float s4 = sun * sun;
    s4 *= s4;
    float glow = s4 * s4 * s4;
    color += uSunColor * (smoothstep(0.9975, 0.9992, sun) * 0.9 * (1.0 - cloud) + glow * 0.12);
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// The sky read from its baked picture (SkyImage): one lookup a pixel.
const char* const kBakedSkyFragment = R"(#version 330 core
in vec3 vRay;
out vec4 fragColor;
uniform sampler2D uSky;
uniform float uSkyScale;  // 0.5 / the projected radius at the picture's edge
void main() {
    // Stereographic from straight down: the view ray needs no normalising for it.
    float len = length(vRay);
    vec2 p = vRay.xz / max(len + vRay.y, 1e-4 * len);
    fragColor = vec4(texture(uSky, 0.5 + p * uSkyScale).rgb, 1.0);
}
)";

}  // namespace hf::ShaderSources
