#include "engine/render/gl/gl_shaders.h"

namespace cb::gl {

std::string shaderHeader(ShaderDialect dialect) {
  if (dialect == ShaderDialect::Es30) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

// Scenery and figures: flat shading from one directional light, procedural surface
// patterns, and fog into the horizon colour for depth.
// Lighting is worked out per vertex (every face is flat), and so are the fog's depth and
// each pattern's coordinates, which interpolate exactly: the fragment stage only adds the
// surface's pattern. Each kind of surface carries only the values its pattern reads: a
// software rasteriser interpolates every one of them for every pixel.
// One body, compiled once per kind of surface (a line defining BUILDING, ASPHALT, PAVING,
// SHADOW or FIGURE goes before it), so no pixel runs the pattern code of another kind: a software
// rasteriser pays for every instruction of a branch it does not take.
const char* const kSceneVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFogDistance;
#if defined(FIGURE)
uniform vec3 uEye;
uniform vec3 uFill;
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aSurface;
#if defined(SHADOW)
out float vOpacity;
#else
out float vFog;
#if defined(BUILDING)
out vec3 vColor;
out vec3 vLight;
out vec2 vCell;
flat out vec2 vAlong;
flat out float vWall;
#else
out vec3 vLit;
#if defined(ASPHALT) || defined(PAVING)
out vec2 vGround;
#endif
#endif
#endif
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
#if defined(SHADOW)
  vOpacity = aColor.r;  // a shadow's colour carries its opacity
#else
  // A little light from the sky above and bounced off the street keeps shaded walls legible.
  float sun = max(dot(aNormal, uLightDirection), 0.0);
  float sky = 0.8 + 0.2 * aNormal.y;
  vec3 away = normalize(vec3(-uLightDirection.x, 0.0, -uLightDirection.z) + vec3(1e-4));
  float bounce = max(dot(aNormal, away), 0.0) * 0.3;
  vec3 light = uAmbient * sky + uLightColor * (sun + bounce);
#if defined(FIGURE)
  light += uFill * max(dot(aNormal, normalize(uEye - aPosition)), 0.0);
#endif
  vFog = -(uView * vec4(aPosition, 1.0)).z / uFogDistance;
#if defined(BUILDING)
  vLight = light;
  vAlong = vec2(-aNormal.z, aNormal.x);
  vWall = abs(aNormal.y) < 0.5 ? 1.0 : 0.0;
  // A window per bay and storey: the face's own axes, affine over a flat face.
  vCell = vec2(dot(aPosition.xz, vAlong) / 2.8, (aPosition.y - 1.0) / 3.3);
  vColor = vWall < 0.5 ? aColor * 0.8 : aColor;  // roofs a shade darker
#else
  vLit = aColor * light;
#if defined(ASPHALT)
  vGround = aPosition.xz * 4.0;
#elif defined(PAVING)
  vGround = aPosition.xz / 1.6;
#endif
#endif
#endif
}
)";

const char* const kSceneFragment = R"(
uniform vec3 uHorizon;
uniform float uWindowGlow;
uniform float uDetail;  // 0: plain surfaces, the cheaper picture of the low quality
#if defined(SHADOW)
in float vOpacity;
#else
in float vFog;
#if defined(BUILDING)
in vec3 vColor;
in vec3 vLight;
in vec2 vCell;
flat in vec2 vAlong;
flat in float vWall;
#else
in vec3 vLit;
#if defined(ASPHALT) || defined(PAVING)
in vec2 vGround;
#endif
#endif
#endif
out vec4 fragColor;

// A hash without a sine: a software rasteriser works a sine out as a long polynomial.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

// 1 inside [lo, hi] of a repeating cell coordinate, softened over about a pixel (`perPixel`
// is cells per pixel's reciprocal: one divide per axis rather than one per edge).
float band(float x, float perPixel, float lo, float hi) {
  float f = fract(x);
  return clamp((f - lo) * perPixel + 0.5, 0.0, 1.0) * clamp((hi - f) * perPixel + 0.5, 0.0, 1.0);
}

void main() {
#if defined(SHADOW)
  fragColor = vec4(0.0, 0.0, 0.02, vOpacity);
#else
  // Past the fog's reach everything is the horizon's colour.
  float d = min(vFog, 1.0);
#if defined(BUILDING)
  vec3 base = vColor;
  // Windows above a ground storey of shop fronts; roofs and the low quality stay plain.
  vec2 cell = vCell;
  vec2 w = 1.0 / max(fwidth(cell), vec2(1e-4));
  float win = band(cell.x, w.x, 0.22, 0.78) * band(cell.y, w.y, 0.28, 0.80) * step(0.0, cell.y);
  win *= vWall * uDetail;
  float h = hash(floor(cell) + vAlong * 7.0);
  vec3 glass = mix(vec3(0.16, 0.22, 0.30), uHorizon, 0.35 + 0.35 * h);
  float lit = uWindowGlow * step(0.45, h);
  glass = mix(glass, vec3(1.0, 0.82, 0.50), lit);
  float ledge = vWall * uDetail * 0.12 * band(cell.y, w.y, 0.93, 1.0);
  base = mix(base * (1.0 - ledge), glass, win);
  float glow = win * lit;
  vec3 color = mix(base * vLight, base, glow);
#elif defined(ASPHALT)
  vec3 color = vLit * (0.96 + 0.04 * hash(floor(vGround)));
#elif defined(PAVING)
  vec2 w = 1.0 / max(fwidth(vGround), vec2(1e-4));
  vec3 color = vLit * (1.0 - 0.14 * (1.0 - band(vGround.x, w.x, 0.05, 1.0) * band(vGround.y, w.y, 0.05, 1.0)));
#else
  vec3 color = vLit;
#endif
  fragColor = vec4(mix(color, uHorizon, d * d), 1.0);
#endif
}
)";

// The sky fills only what nothing else covered: it is drawn last at the far plane.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // The far point is linear across the screen before its divide, so the three corners carry
  // it and no pixel multiplies a matrix.
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Compiled once for the day (a sun, no stars) and once for the night (a line defining
// NIGHT: stars, no sun): a software rasteriser runs both sides of any branch.
const char* const kSkyFragment = R"(
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
in vec4 vFar;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
#if defined(NIGHT)
  // A hash without a sine picks the lit cells: a sine is a long polynomial here.
  vec2 cell = floor(dir.xz / max(dir.y, 0.05) * 60.0);
  vec3 q = fract(vec3(cell.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  float star = step(0.996, fract((q.x + q.y) * q.z));
  color += vec3(0.8) * star * up;
#else
  // The sun's disc and glow, sun^400 and sun^12, by squaring rather than two pows.
  float s = max(dot(dir, uLightDirection), 0.0);
  float s2 = s * s;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float s25 = s8 * s8 * s8 * s;
  float s100 = s25 * s25;
  s100 *= s100;
  float s400 = s100 * s100;
  s400 *= s400;
  color += uLightColor * (s400 * 0.9 + s8 * s4 * 0.12);
#endif
  fragColor = vec4(color, 1.0);
}
)";

// Particles: soft round dots facing the camera, their corners worked out on the CPU.
const char* const kParticleVertex = R"(
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = dot(vUv, vUv);
  fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - r, 0.0, 1.0));
}
)";

// The interface, in screen pixels: plain rects (uv.x < 0) and glyphs from a text atlas.
const char* const kUiVertex = R"(
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs: the atlas's coverage is the alpha. Rects have a program of their own (a line
// defining PLAIN goes before this body): a software rasteriser pays dearly for every texel
// it fetches, and rects cover most of a menu.
const char* const kUiFragment = R"(
#if !defined(PLAIN)
uniform sampler2D uAtlas;
#endif
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
#if defined(PLAIN)
  fragColor = vColor;
#else
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#endif
}
)";

// The scene's target laid over the whole screen: two triangles making one screen-aligned
// rectangle and a plain fetch, the shape a software rasteriser copies and stretches row by
// row without running a shader per pixel.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
  int i = gl_VertexID;
  vec2 p = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : 0.0, i == 2 || i == 4 || i == 5 ? 1.0 : 0.0);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uScene, vUv);
}
)";

}  // namespace cb::gl
