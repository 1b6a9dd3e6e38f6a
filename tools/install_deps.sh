#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop game need. Safe to run
# again: it only installs what is missing.
# Usage: tools/install_deps.sh [PRESET]: the aarch64 preset adds the cross build's lld, qemu's
# user-mode emulator and Debian's arm64 libraries.
set -euo pipefail
preset="${1:-default}"

packages=(
  cmake ninja-build g++ pkgconf
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev libglm-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libxxhash-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core libgl1-mesa-dri libegl-mesa0 libglx-mesa0 xvfb xauth
  python3
  clang-14 libclang-rt-14-dev
)
arm64=false
case "$preset" in
  aarch64)
    arm64=true
    # libjack-dev: the sound library's arm64 half must match the jack the amd64 half took.
    packages+=(lld-14 qemu-user-static
      libc6-dev:arm64 libstdc++-12-dev:arm64 libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libjack-dev:arm64
      libbullet-dev:arm64 librecast-dev:arm64 libsqlite3-dev:arm64 libxxhash-dev:arm64
      libgtest-dev:arm64 libgmock-dev:arm64) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if $arm64 && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
