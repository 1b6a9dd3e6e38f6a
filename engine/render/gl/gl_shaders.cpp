#include "engine/render/gl/gl_shaders.h"

namespace cb::gl {

std::string shaderHeader(ShaderDialect dialect) {
  if (dialect == ShaderDialect::Es30) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

// Scenery and figures: flat shading from one directional light, procedural surface
// patterns, and fog into the horizon colour for depth.
// Lighting is worked out per vertex (every face is flat), fog from the view depth, which
// interpolates exactly: the fragment stage only adds the surface's pattern. Fill rate is
// what a software rasteriser runs out of first.
const char* const kSceneVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aSurface;
out vec3 vWorld;
out vec3 vColor;
out vec3 vLight;
out float vDepth;
flat out float vSurface;
flat out vec2 vAlong;
flat out float vWall;
void main() {
  vWorld = aPosition;
  vColor = aColor;
  vSurface = aSurface;
  // A little light from the sky above and bounced off the street keeps shaded walls legible.
  float sun = max(dot(aNormal, uLightDirection), 0.0);
  float sky = 0.8 + 0.2 * aNormal.y;
  vec3 away = normalize(vec3(-uLightDirection.x, 0.0, -uLightDirection.z) + vec3(1e-4));
  float bounce = max(dot(aNormal, away), 0.0) * 0.3;
  vLight = uAmbient * sky + uLightColor * (sun + bounce);
  vAlong = vec2(-aNormal.z, aNormal.x);
  vWall = abs(aNormal.y) < 0.5 ? 1.0 : 0.0;
  vDepth = -(uView * vec4(aPosition, 1.0)).z;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One body, compiled once per kind of surface (a line defining BUILDING, ASPHALT, PAVING
// or SHADOW goes before it), so no pixel runs the pattern code of another kind: a software
// rasteriser pays for every instruction of a branch it does not take.
const char* const kSceneFragment = R"(
uniform vec3 uHorizon;
uniform float uFogDistance;
uniform float uWindowGlow;
uniform float uDetail;  // 0: plain surfaces, the cheaper picture of the low quality
in vec3 vWorld;
in vec3 vColor;
in vec3 vLight;
in float vDepth;
flat in float vSurface;
flat in vec2 vAlong;
flat in float vWall;
out vec4 fragColor;

// A hash without a sine: a software rasteriser works a sine out as a long polynomial.
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

// 1 inside [lo, hi] of a repeating cell coordinate, softened over about a pixel.
float band(float x, float w, float lo, float hi) {
  float f = fract(x);
  return clamp((f - lo) / w + 0.5, 0.0, 1.0) * clamp((hi - f) / w + 0.5, 0.0, 1.0);
}

void main() {
#if defined(SHADOW)
  fragColor = vec4(0.0, 0.0, 0.02, vColor.r);  // vColor.r is the shadow's opacity
#else
  // Past the fog's reach everything is the horizon's colour: no pattern to work out.
  float d = vDepth / uFogDistance;
  if (d >= 1.0) {
    fragColor = vec4(uHorizon, 1.0);
    return;
  }
  vec3 base = vColor;
  float glow = 0.0;
#if defined(BUILDING)
  if (vWall > 0.5 && uDetail > 0.5) {
    // A window per bay and storey, above a ground storey of shop fronts.
    vec2 cell = vec2(dot(vWorld.xz, vAlong) / 2.8, (vWorld.y - 1.0) / 3.3);
    vec2 w = max(fwidth(cell), vec2(1e-4));
    float win = band(cell.x, w.x, 0.22, 0.78) * band(cell.y, w.y, 0.28, 0.80) * step(0.0, cell.y);
    float h = hash(floor(cell) + vAlong * 7.0);
    vec3 glass = mix(vec3(0.16, 0.22, 0.30), uHorizon, 0.35 + 0.35 * h);
    float lit = uWindowGlow * step(0.45, h);
    glass = mix(glass, vec3(1.0, 0.82, 0.50), lit);
    base = mix(base * (1.0 - 0.12 * band(cell.y, w.y, 0.93, 1.0)), glass, win);
    glow = win * lit;
  } else if (vWall < 0.5) {
    base *= 0.8;  // roofs
  }
#elif defined(ASPHALT)
  base *= 0.96 + 0.04 * hash(floor(vWorld.xz * 4.0));
#elif defined(PAVING)
  vec2 slab = vWorld.xz / 1.6;
  vec2 w = max(fwidth(slab), vec2(1e-4));
  base *= 1.0 - 0.14 * (1.0 - band(slab.x, w.x, 0.05, 1.0) * band(slab.y, w.y, 0.05, 1.0));
#endif
  vec3 color = mix(base * vLight, base, glow);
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

const char* const kUiFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  // Rects skip the texture fetch: large translucent panels are most of the interface's cost.
  if (vUv.x < 0.0) {
    fragColor = vColor;
    return;
  }
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace cb::gl
