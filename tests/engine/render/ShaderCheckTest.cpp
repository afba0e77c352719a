// The world and UI shaders compile for the desktop (GLSL 3.30) and for the phone
// build (GLSL ES 3.00), checked offline by glslang's reference compiler, so a shader
// change that only a phone's driver would refuse fails here first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/detail/MeshShaders.h"
#include "engine/render/detail/UiShaders.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

class ShaderCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
    }
    dir_ = fs::temp_directory_path() / ("tiptoe-shaders-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The compiler's verdict and messages on one shader; `stage` is vert or frag.
  bool compiles(const std::string& name, const std::string& stage, const std::string& source, std::string& log) {
    const fs::path file = dir_ / (name + "." + stage);
    std::ofstream(file) << source;
    const fs::path out = dir_ / (name + ".log");
    const int rc = std::system(("glslangValidator " + file.string() + " > " + out.string() + " 2>&1").c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return rc == 0;
  }
  fs::path dir_;
};

TEST_F(ShaderCheck, EveryWorldVariantCompilesForDesktopAndPhone) {
  for (const std::string version : {"#version 330 core", "#version 300 es"}) {
    for (int fog = 0; fog < 3; ++fog) {
      for (int variant = 0; variant < 8; ++variant) {
        const bool textured = variant & 1, flat = variant & 2, material = variant & 4;
        if (material && (textured || !flat)) continue;  // never built
        const std::string defines = detail::meshDefines(version, fog, textured, flat, material);
        const std::string name = "mesh" + std::to_string(fog) + std::to_string(variant) + (version.find("es") != std::string::npos ? "es" : "");
        std::string log;
        EXPECT_TRUE(compiles(name, "vert", defines + detail::kMeshVertex, log)) << version << " " << name << "\n" << log;
        EXPECT_TRUE(compiles(name, "frag", defines + detail::kMeshFragment, log)) << version << " " << name << "\n" << log;
      }
    }
  }
}

TEST_F(ShaderCheck, TheUiAndSkyShadersCompileForDesktopAndPhone) {
  for (const char* version : {detail::kDesktopVersion, detail::kEsVersion}) {
    std::string log;
    EXPECT_TRUE(compiles("sky", "vert", version + std::string(detail::kSkyVertex), log)) << version << log;
    EXPECT_TRUE(compiles("sky", "frag", version + std::string(detail::kSkyFragment), log)) << version << log;
    EXPECT_TRUE(compiles("ui", "vert", version + std::string(detail::kUiVertex), log)) << version << log;
    EXPECT_TRUE(compiles("ui", "frag", version + std::string(detail::kUiFragment), log)) << version << log;
    EXPECT_TRUE(compiles("uiplain", "frag", version + std::string(detail::kUiPlainFragment), log)) << version << log;
  }
}

TEST_F(ShaderCheck, AShaderThePhoneWouldRefuseFails) {
  // Buffer textures are desktop only: the check has to catch one used on ES.
  std::string log;
  EXPECT_FALSE(compiles("bad", "vert", "#version 300 es\nuniform highp samplerBuffer b;\nvoid main() { gl_Position = texelFetch(b, 0); }\n", log));
}

}  // namespace
}  // namespace tiptoe
