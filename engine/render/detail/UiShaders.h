#pragma once
// The UI pass's shaders, without their version line: the desktop build puts
// kDesktopVersion in front, the phone build kEsVersion.

namespace tiptoe::detail {

constexpr const char* kDesktopVersion = "#version 330 core\n";
constexpr const char* kEsVersion = "#version 300 es\nprecision mediump float;\n";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Filled rectangles skip the texture: on a software rasteriser a texture fetch is
// much of a flat panel's cost, and the panels cover a good part of the screen.
constexpr const char* kUiPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace tiptoe::detail
