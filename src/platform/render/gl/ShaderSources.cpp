#include "platform/render/gl/ShaderSources.h"

namespace hf::ShaderSources {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
out vec4 fragColor;

uniform vec4 uColor;     // linear
uniform vec3 uEmissive;  // linear
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec2 uTextureScale;
uniform float uTextureContrast;
uniform float uSmoothness;
uniform int uUnlit;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;

uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform int uShadowRadius;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;

uniform int uFog;
uniform vec3 uFogColor;  // linear
uniform vec2 uFogRange;

float Tap(vec3 p, vec2 offset) { return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z)); }

// Each tap is already a filtered 2 x 2 comparison; the soft kernels spread taps around it.
float Lit(float nDotL) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    // Surfaces at a grazing angle to the light need more bias to stay free of acne.
    p.z -= uShadowBias * (1.0 + 3.0 * (1.0 - nDotL));
    if (uShadowRadius <= 0) return Tap(p, vec2(0.0));
    if (uShadowRadius == 1) {
        return 0.25 * (Tap(p, vec2(-0.75, -0.25)) + Tap(p, vec2(0.25, -0.75)) + Tap(p, vec2(0.75, 0.25)) +
                       Tap(p, vec2(-0.25, 0.75)));
    }
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) sum += Tap(p, vec2(x, y) * 1.25);
    }
    return sum / 9.0;
}

void main() {
    vec4 base = uColor;
    if (uHasTexture == 1) {
        float t = texture(uTexture, vUv * uTextureScale).r;
        base.rgb *= mix(1.0, t, uTextureContrast);
    }
    vec3 color;
    if (uUnlit == 1) {
        color = base.rgb + uEmissive;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
        vec3 toLight = -uLightDirection;
        float nDotL = max(dot(n, toLight), 0.0);
        float shadow = 1.0;
        if (uShadows == 1 && nDotL > 0.0) shadow = mix(1.0, Lit(nDotL), uShadowStrength);
        vec3 direct = uLightColor * (nDotL * shadow);
        color = base.rgb * (ambient + direct) + uEmissive;
        if (uSmoothness > 0.01) {
            vec3 halfway = normalize(toLight + normalize(uCameraPosition - vWorldPosition));
            color += direct * (pow(max(dot(n, halfway), 0.0), mix(8.0, 160.0, uSmoothness)) * uSmoothness * 0.5);
        }
    }
    if (uFog == 1) {
        float d = length(uCameraPosition - vWorldPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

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

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uCloudCover;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}
// Clouds on a flat layer overhead: four octaves of noise, thinned toward the horizon.
float clouds(vec3 dir) {
    if (uCloudCover <= 0.0 || dir.y <= 0.02) return 0.0;
    vec2 p = dir.xz / dir.y * 1.4;
    float n = 0.5 * noise(p) + 0.25 * noise(p * 2.1) + 0.125 * noise(p * 4.3) + 0.0625 * noise(p * 8.7);
    float edge = 1.0 - uCloudCover;
    return smoothstep(edge * 0.9, edge * 0.9 + 0.25, n) * smoothstep(0.02, 0.25, dir.y);
}
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.55)) : mix(uHorizon, uGround, min(1.0, -dir.y * 2.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
    float cloud = clouds(dir);
    color = mix(color, vec3(0.97, 0.98, 1.0) - 0.12 * cloud * cloud, cloud * 0.85);
    color += uSunColor * (pow(sun, 600.0) * 0.9 * (1.0 - cloud) + pow(sun, 12.0) * 0.12);
    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

}  // namespace hf::ShaderSources
