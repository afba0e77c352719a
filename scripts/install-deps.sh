#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop game need.
# Quiet and quick when everything is already there; uses sudo only when not root.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config make
  libbullet-dev librecast-dev libsdl2-dev libasound2-dev libx11-dev libepoxy-dev libglm-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev libvorbis-dev
  libtinygltf-dev glslang-tools
  nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0 sox python3
  fonts-dejavu-core fonts-noto-core fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: missing packages (${missing[*]}) and no sudo to install them" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
