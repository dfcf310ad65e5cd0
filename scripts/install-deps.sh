#!/usr/bin/env bash
# Installs every Debian package Quillfen needs to build, test and play.
# Safe to run again; needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 mesa-utils
  libglm-dev libbullet-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core
  libstb-dev libtinygltf-dev libcpp-httplib-dev libsndfile1-dev libimgui-dev
  python3 sox
  clang libclang-rt-14-dev
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
