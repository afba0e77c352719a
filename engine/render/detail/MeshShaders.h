#pragma once
// The world pass's shaders, built by the renderer once per variant (the #defines
// FOG, TEXTURED, FLAT and MATERIAL go in front, see meshDefines).
#include <string>

namespace tiptoe::detail {

/// The lines in front of the shader sources: the version line (desktop "#version 330
/// core" or the phone's "#version 300 es"), then the variant.
inline std::string meshDefines(const std::string& version, int fog, bool textured, bool flat, bool material) {
  std::string s = version + "\n";
  if (version.find(" es") != std::string::npos) s += "precision highp float;\nprecision highp int;\nprecision mediump sampler2DArray;\n";
  s += "#define FOG " + std::to_string(fog) + "\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define FLAT " +
       std::to_string(flat ? 1 : 0) + "\n#define MATERIAL " + std::to_string(material ? 1 : 0) + "\n";
  return s;
}

// Lighting is worked out per vertex: on a software rasteriser the fragments are
// what costs, and for flat faces under one directional light the result is the same.
// The shaders are built once per fog mode, with and without a texture, for round and
// for flat faces, so a fragment only does what its batch needs: a mode chosen by a
// uniform would still run every branch on llvmpipe, which evaluates both sides of a
// branch under a mask.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Each draw covers up to a mesh's worth of copies laid end to end in its buffers;
// aCopy says which copy a vertex belongs to, and that copy's placement, colour and
// extras are five texels of the instance buffer from uBase on. A software
// rasteriser pays a fixed cost for every instance of an instanced draw, much more
// than for the few vertices of a small shape, so copies drawn as one go are cheaper.
layout(location = 3) in float aCopy;
// Models paint their parts with vertex colours; primitives are white.
layout(location = 4) in vec4 aColor;
#ifdef GL_ES
// OpenGL ES 3.0 has no buffer textures: there the instances are rows of 1024 texels
// of a float texture.
uniform highp sampler2D uInstances;
vec4 instanceTexel(int i) { return texelFetch(uInstances, ivec2(i % 1024, i / 1024), 0); }
#else
uniform samplerBuffer uInstances;
vec4 instanceTexel(int i) { return texelFetch(uInstances, i); }
#endif
uniform int uBase;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogLine;  // the fog term is distance * x + y
// Flat faces (boxes, planes) have one colour per face: not interpolating it saves
// the rasteriser work on every pixel, and the floor is much of the screen.
#if FLAT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#if TEXTURED || MATERIAL
out vec2 vUv;
#endif
#if MATERIAL
// The layers of a material box's faces (top, sides, bottom) and each layer's repeat
// in metres: planks, tiles and bricks keep their real size on boxes of any size.
uniform float uLayerSize[16];
flat out float vLayer;
#endif
#if FOG != 0
// Linear in the distance, so interpolating it across a triangle gives what the
// fragment would have worked out from the interpolated distance itself.
out float vFog;
#endif
void main() {
  int at = (uBase + int(aCopy)) * 5;
  // The model matrix comes as its top three rows: the bottom one of a placement is
  // always (0, 0, 0, 1).
  vec4 iRow0 = instanceTexel(at);
  vec4 iRow1 = instanceTexel(at + 1);
  vec4 iRow2 = instanceTexel(at + 2);
  vec4 iColor = instanceTexel(at + 3);
  vec4 iExtra = instanceTexel(at + 4);
  vec4 p = vec4(aPos, 1.0);
  vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  // Inverse transpose of a rotation-and-scale matrix without building it: divide
  // by each axis' squared scale.
  // rows holds the matrix' rows as its columns, so v * rows is the matrix times v.
  mat3 rows = mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz);
  vec3 scale2 = max(iRow0.xyz * iRow0.xyz + iRow1.xyz * iRow1.xyz + iRow2.xyz * iRow2.xyz, vec3(1e-8));
  vec3 n = normalize((aNormal / scale2) * rows);
  vec3 light = vec3(1.0);
  if (iExtra.z > 0.5) {
    // Sky from above, bounce from below: faces turned down sit darker than those
    // turned up, so under-sides, ceilings and overhangs read without shadows.
    light = uAmbient * (0.85 + 0.15 * n.y) + uLightColor * max(dot(n, -uLightDir), 0.0);
  }
  vColor = vec4(iColor.rgb * aColor.rgb * light, iColor.a * aColor.a);
#if !MATERIAL
  // What the player aims at glows warm; extra.w is the highlight (material boxes keep
  // their bottom layer there and are never aimed at).
  vColor.rgb = mix(vColor.rgb, vec3(1.0, 0.86, 0.45), 0.45 * iExtra.w);
#endif
#if MATERIAL
  float layer = n.y > 0.7 ? iExtra.x : (n.y < -0.7 ? iExtra.w : iExtra.y);
  vec2 planar = abs(n.y) > 0.7 ? world.xz : (abs(n.x) > abs(n.z) ? world.zy : world.xy);
  vUv = planar / uLayerSize[int(layer)];
  vLayer = layer;
#elif TEXTURED
  vUv = aUv * iExtra.xy;
#endif
#if FOG != 0
  vFog = distance(world.xyz, uEye) * uFogLine.x + uFogLine.y;
#endif
  gl_Position = uViewProj * world;
}
)";

// The sky: a grid over the screen at the far plane, drawn after the opaque meshes
// where nothing covers it, each vertex coloured by the height of its view direction.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr const char* kMeshFragment = R"(
#if FLAT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if MATERIAL
in vec2 vUv;
flat in float vLayer;
uniform sampler2DArray uMaterials;
#endif
#if FOG != 0
in float vFog;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#if TEXTURED
  c *= texture(uTexture, vUv);
#endif
#if MATERIAL
  c *= texture(uMaterials, vec3(vUv, vLayer));
#endif
#if FOG == 1
  c.rgb = mix(uFogColor, c.rgb, clamp(vFog, 0.0, 1.0));
#elif FOG == 2
  c.rgb = mix(uFogColor, c.rgb, exp(-vFog));
#endif
  fragColor = c;
}
)";

}  // namespace tiptoe::detail
