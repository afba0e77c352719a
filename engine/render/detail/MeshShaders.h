#pragma once
// The world pass's shaders, built by the renderer once per variant (the #defines
// FOG, TEXTURED and FLAT go in front).

namespace tiptoe::detail {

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
uniform samplerBuffer uInstances;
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
#if TEXTURED
out vec2 vUv;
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
  vec4 iRow0 = texelFetch(uInstances, at);
  vec4 iRow1 = texelFetch(uInstances, at + 1);
  vec4 iRow2 = texelFetch(uInstances, at + 2);
  vec4 iColor = texelFetch(uInstances, at + 3);
  vec4 iExtra = texelFetch(uInstances, at + 4);
  vec4 p = vec4(aPos, 1.0);
  vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  vec3 light = vec3(1.0);
  if (iExtra.z > 0.5) {
    // Inverse transpose of a rotation-and-scale matrix without building it: divide
    // by each axis' squared scale.
    // rows holds the matrix' rows as its columns, so v * rows is the matrix times v.
    mat3 rows = mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz);
    vec3 scale2 = max(iRow0.xyz * iRow0.xyz + iRow1.xyz * iRow1.xyz + iRow2.xyz * iRow2.xyz, vec3(1e-8));
    vec3 n = normalize((aNormal / scale2) * rows);
    light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  }
  vColor = vec4(iColor.rgb * light, iColor.a);
#if TEXTURED
  vUv = aUv * iExtra.xy;
#endif
#if FOG != 0
  vFog = distance(world.xyz, uEye) * uFogLine.x + uFogLine.y;
#endif
  gl_Position = uViewProj * world;
}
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
#if FOG == 1
  c.rgb = mix(uFogColor, c.rgb, clamp(vFog, 0.0, 1.0));
#elif FOG == 2
  c.rgb = mix(uFogColor, c.rgb, exp(-vFog));
#endif
  fragColor = c;
}
)";

}  // namespace tiptoe::detail
