/*
 * Holds the shader programs as string constants, put together at compile time from a version
 * header, shared helper functions and a raw-string body. The lit and depth vertex stages share one
 * shaping function, so a shadow has the same outline as the shape that casts it. The scene shader
 * writes linear light, and the post shader later turns that into display values. Uniform names,
 * attribute locations and array sizes form a contract with the C++ code that sets them, and the
 * C++ compiler cannot check it.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::shaders {

namespace {

// A macro, because only adjacent literals are joined by the compiler. It has to come first in each
// source: GLSL allows nothing but white space and comments before #version.
#define NW_GLSL_HEADER "#version 330 core\n"

// Shared by the lit and the depth programs: a unit shape made the instance's size.
#define NW_GLSL_SHAPING                                                                            \
    "layout(location = 0) in vec4 aPosition;\n"                                                    \
    "layout(location = 1) in vec3 aNormal;\n"                                                      \
    "layout(location = 2) in mat4 iModel;\n"                                                       \
    "layout(location = 6) in mat3 iNormal;\n"                                                      \
    "layout(location = 9) in vec3 iSize;\n"                                                        \
    "uniform int uCapsule;\n"                                                                      \
    "vec3 shaped() {\n"                                                                            \
    "    if (uCapsule == 1) {\n"                                                                   \
    "        float radius = iSize.x * 0.5;\n"                                                      \
    "        float halfBody = max(iSize.y * 0.5 - radius, 0.0);\n"                                 \
    "        return vec3(aPosition.x * iSize.x, aPosition.y * iSize.x + aPosition.w * halfBody,\n" \
    "                    aPosition.z * iSize.x);\n"                                                \
    "    }\n"                                                                                      \
    "    return aPosition.xyz * iSize;\n"                                                          \
    "}\n"

// Hashes and value noise for the procedural patterns, the glitch and the title card.
#define NW_GLSL_NOISE                                                                      \
    "float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n" \
    "float noise(vec2 p) {\n"                                                              \
    "    vec2 i = floor(p), f = fract(p);\n"                                               \
    "    vec2 u = f * f * (3.0 - 2.0 * f);\n"                                              \
    "    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),\n"                            \
    "               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);\n"         \
    "}\n"                                                                                  \
    "float fbm(vec2 p) {\n"                                                                \
    "    float v = 0.0, a = 0.5;\n"                                                        \
    "    for (int i = 0; i < 4; ++i) { v += a * noise(p); p *= 2.03; a *= 0.5; }\n"        \
    "    return v;\n"                                                                      \
    "}\n"

}  // namespace

// For a capsule, shaped() scales the round halves by iSize.x and pushes them apart by the rest of
// the height. With iSize.x = 0.6 and iSize.y = 1.8 the radius is 0.3 and halfBody 0.6, so the top
// pole lands at 0.5 * 0.6 + 0.6 = 0.9, half the height. A height below the width gives halfBody 0
// and thus a sphere, and iSize.z is not used. The normal does not pass through iSize; only iNormal
// transforms it.
const char* const kSceneVertex = NW_GLSL_HEADER NW_GLSL_SHAPING R"(
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = iModel * vec4(shaped(), 1.0);
    vWorld = world.xyz;
    vNormal = normalize(iNormal * aNormal);
    gl_Position = uViewProjection * world;
}
)";

// Sums the ambient term and each light's diffuse and highlight. Brightness falls as (1 - distance
// / range) squared, so half the range leaves a quarter. A spot with edge cosine 0.8 reaches full
// strength at 0.92, 60% of the way to 1. shadowAt() shifts the point 3 cm along its normal and
// adds a depth bias that grows at grazing angles, against self-shadowing; points outside the map
// count as lit. Fog dims emission by the square root only, so at clear = 0.25 half of it remains.
// kMostLights has to match RenderQuality::kMostLights, and the uPattern numbers the values of the
// material's pattern.
const char* const kSceneFragment = NW_GLSL_HEADER NW_GLSL_NOISE R"(
const int kMostLights = 8;
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
uniform vec3 uEye;
uniform vec3 uColor;
uniform int uPattern;
uniform float uPatternScale;
uniform vec3 uEmission;
uniform float uSpecular;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosition[kMostLights];   // xyz, w: range
uniform vec4 uLightColor[kMostLights];      // rgb times intensity, w: 1 for a spot light
uniform vec4 uLightDirection[kMostLights];  // xyz, w: cosine of half the cone
uniform int uShadowLight;                   // index of the light with a shadow map, or -1
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;

// Surface coordinates in metres on the plane the surface mostly faces.
vec2 surfaceUv(vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
    if (a.x >= a.z) return vWorld.zy;
    return vWorld.xy;
}

// The pattern's tint (x) and highlight factor (y).
vec2 pattern(vec2 uv) {
    if (uPattern == 1) {  // plaster
        return vec2(0.9 + 0.12 * fbm(uv * 3.0) - 0.06 * noise(uv * 45.0), 0.6);
    }
    if (uPattern == 2) {  // planks: boards 0.18 m wide along x, grain, dark seams
        float board = floor(uv.y / 0.18);
        float along = uv.x + hash(vec2(board, 3.0)) * 7.0;
        float seam = smoothstep(0.0, 0.025, fract(uv.y / 0.18)) * smoothstep(1.0, 0.975, fract(uv.y / 0.18));
        float butt = step(0.012, fract(along / 2.4));
        float grain = 0.85 + 0.15 * sin(along * 31.0 + 6.0 * noise(vec2(along * 2.0, uv.y * 25.0)));
        float tone = 0.78 + 0.3 * hash(vec2(board, 11.0));
        return vec2(tone * grain * mix(0.35, 1.0, seam * butt), 0.8);
    }
    if (uPattern == 3) {  // tiles of 0.3 m with grout
        vec2 cell = floor(uv / 0.3);
        vec2 f = fract(uv / 0.3);
        float edge = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
        float grout = smoothstep(0.02, 0.04, edge);
        return vec2(mix(0.5, 0.92 + 0.1 * hash(cell), grout), mix(0.2, 1.6, grout));
    }
    if (uPattern == 4) {  // concrete: blotches and pits
        float pits = step(0.965, noise(uv * 38.0));
        return vec2(0.72 + 0.3 * fbm(uv * 2.2) - 0.25 * pits, 0.4);
    }
    if (uPattern == 5) {  // brushed metal
        return vec2(0.82 + 0.12 * noise(vec2(uv.x * 3.0, uv.y * 260.0)) + 0.06 * fbm(uv * 2.0), 4.0);
    }
    if (uPattern == 6) {  // wallpaper: faded stripes with a small figure
        float stripe = step(0.5, fract(uv.x * 3.0));
        float figure = smoothstep(0.18, 0.12, length(fract(uv * vec2(6.0, 4.0)) - 0.5));
        return vec2(0.82 + 0.1 * stripe - 0.06 * figure * stripe + 0.08 * fbm(uv * 1.5), 0.5);
    }
    if (uPattern == 7) {  // soil and gravel
        float gravel = smoothstep(0.75, 0.8, noise(uv * 22.0));
        return vec2(0.6 + 0.35 * fbm(uv * 3.0) + 0.25 * gravel, 0.3);
    }
    return vec2(1.0, 1.0);
}

float shadowAt(vec3 world, vec3 n, vec3 toLight) {
    vec4 s = uShadowMatrix * vec4(world + n * 0.03, 1.0);
    if (s.w <= 0.0) return 1.0;
    vec3 p = s.xyz / s.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - max(dot(n, toLight), 0.0));
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
    vec3 toEye = normalize(uEye - vWorld);
    vec3 n = normalize(vNormal);
    if (dot(n, toEye) < 0.0) n = -n;  // both sides of a quad or plane are lit
    vec2 look = pattern(surfaceUv(n) * uPatternScale);
    vec3 albedo = uColor * look.x;
    vec3 lit = uAmbient * albedo;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float distance = length(toLight);
        toLight /= max(distance, 1e-4);
        float fade = clamp(1.0 - distance / uLightPosition[i].w, 0.0, 1.0);
        float strength = fade * fade;
        if (uLightColor[i].w > 0.5) {
            float cosine = dot(-toLight, uLightDirection[i].xyz);
            float edge = uLightDirection[i].w;
            strength *= smoothstep(edge, mix(edge, 1.0, 0.6), cosine);
        }
        if (i == uShadowLight && strength > 0.0) strength *= shadowAt(vWorld, n, toLight);
        float diffuse = max(dot(n, toLight), 0.0);
        float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * uSpecular * look.y;
        lit += uLightColor[i].rgb * strength * (albedo * diffuse + vec3(highlight));
    }
    float distanceToEye = length(uEye - vWorld);
    float clear = exp(-uFogDensity * distanceToEye);
    vec3 colour = mix(uFogColor, lit, clear) + uEmission * sqrt(clear);
    fragColor = vec4(colour, 1.0);
}
)";

// Repeats the position arithmetic of the scene's vertex stage, with the light's matrix in place of
// the camera's. A change to how the scene stage places vertices has to be made here too, or
// shadows come away from their objects.
const char* const kDepthVertex = NW_GLSL_HEADER NW_GLSL_SHAPING R"(
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(shaped(), 1.0));
}
)";

// The empty main is enough: the rasteriser writes depth by itself, and the shadow framebuffer has
// no colour attachment.
const char* const kDepthFragment = NW_GLSL_HEADER R"(
void main() {}
)";

// Builds the triangle from gl_VertexID alone, so no vertex buffer is needed, just a bound vertex
// array and a draw of three vertices. The IDs 0, 1 and 2 give corners (0,0), (2,0) and (0,2),
// hence positions (-1,-1), (3,-1) and (-1,3). The parts beyond the screen are clipped, and vUv
// runs from 0 to 1 over what remains.
const char* const kScreenVertex = NW_GLSL_HEADER R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glitch picks new random bands 14 times a second. At uGlitch = 0.1 about 30% of the bands
// shift, each by at most 4% of the width; from one third upward they all do. Order matters:
// exposure works on linear light, where one stop doubles it, then the shoulder compresses (1
// becomes 0.87, 10 becomes 4), then the 1/2.2 power encodes for display. Vignette and grain follow
// on the encoded colour and use vUv, not the displaced uv, so they stay put while the picture
// tears. uBands is a float and has to be set as one.
const char* const kPostFragment = NW_GLSL_HEADER NW_GLSL_NOISE R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform float uExposure;   // stops
uniform float uGlitch;     // 0..1
uniform float uBands;      // scan-line bands across the height
uniform float uTime;
uniform vec2 uResolution;  // pixels of the output
void main() {
    vec2 uv = vUv;
    float split = 0.0;
    if (uGlitch > 0.0) {
        float tick = floor(uTime * 14.0);
        float band = floor(uv.y * uBands);
        if (hash(vec2(band, tick)) < uGlitch * 3.0)
            uv.x += (hash(vec2(band * 1.7, tick + 3.0)) - 0.5) * uGlitch * 0.8;
        vec2 block = floor(uv * vec2(uBands * 0.25, uBands * 0.5));
        if (hash(block + tick) < uGlitch * 0.6) uv = fract(uv + vec2(hash(block), 0.0) * 0.1);
        split = uGlitch * 0.025;
    }
    vec3 c = vec3(texture(uScene, uv + vec2(split, 0.0)).r, texture(uScene, uv).g,
                  texture(uScene, uv - vec2(split, 0.0)).b);
    c *= exp2(uExposure);
    c = c / (1.0 + 0.15 * c);        // soft shoulder for bright bulbs
    c = pow(max(c, 0.0), vec3(1.0 / 2.2));
    float edge = length((vUv - 0.5) * vec2(uResolution.x / uResolution.y, 1.0));
    c *= mix(1.0, smoothstep(1.05, 0.35, edge), 0.75);
    c += (hash(vUv * uResolution + fract(uTime) * 91.0) - 0.5) * (0.025 + uGlitch * 0.4);
    fragColor = vec4(c, 1.0);
}
)";

// Needs no input texture: fbm noise drifts slowly as mist, and a glow wanders around the centre.
// The glow is multiplied by the mist, so it shows only where there is mist to light, and it falls
// to about 5% at a distance of 0.5, half the screen's height. The x axis is scaled by the aspect
// ratio to keep the glow round. The colours are written as display values, with no exposure or
// gamma step.
const char* const kTitleCardFragment = NW_GLSL_HEADER NW_GLSL_NOISE R"(
in vec2 vUv;
out vec4 fragColor;
uniform float uTime;
uniform vec2 uResolution;
void main() {
    vec2 p = (vUv - 0.5) * vec2(uResolution.x / uResolution.y, 1.0);
    float mist = fbm(p * 2.5 + vec2(uTime * 0.07, uTime * 0.03));
    float lamp = exp(-6.0 * length(p - vec2(0.35 * sin(uTime * 0.3), 0.1 * cos(uTime * 0.23))));
    vec3 c = vec3(0.02, 0.025, 0.035) + vec3(0.08, 0.09, 0.11) * mist + vec3(0.25, 0.2, 0.14) * lamp * mist;
    c *= smoothstep(1.0, 0.2, length(p));
    c += (hash(vUv * uResolution + fract(uTime) * 57.0) - 0.5) * 0.04;
    fragColor = vec4(c, 1.0);
}
)";

// Converts a pixel rectangle to clip space: on an 800 by 600 screen, x = 100 becomes 100 / 800 * 2
// - 1 = -0.75. Pixel y counts upward from the lower edge, but vUv.y is flipped, so the first row
// of the texture data appears at the top of the quad.
const char* const kHudVertex = NW_GLSL_HEADER R"(
layout(location = 0) in vec2 aCorner;  // 0..1
uniform vec4 uRect;                    // pixels: x, y (lower left), width, height
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    vec2 pixel = uRect.xy + aCorner * uRect.zw;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uFill = 0.25 keeps the left quarter of the quad and 1 keeps it whole; discarded pixels leave the
// framebuffer untouched. The tint multiplies alpha as well, but alpha shows as transparency only
// if the caller has enabled blending, which the scene pass turns off.
const char* const kHudFragment = NW_GLSL_HEADER R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float uFill;    // fraction shown from the left
uniform float uRound;   // 1: a disc (the stick), 0: a rectangle
void main() {
    if (vUv.x > uFill) discard;
    vec4 c = texture(uTexture, vUv) * uTint;
    if (uRound > 0.5) c.a *= smoothstep(0.5, 0.47, length(vUv - 0.5));
    fragColor = c;
}
)";

}  // namespace engine::shaders
