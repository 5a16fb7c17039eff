#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

run_packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm-dev
  libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev libcairo2-dev fonts-dejavu-core)
# xvfb and xauth: the window under a virtual display (xvfb-run); the window tests themselves
# use SDL's offscreen driver, which needs only Mesa's EGL and drivers above. xdotool: the
# window e2e test clicks and drags in the game's window on an Xvfb display from outside.
# libembree-dev: only the ray-cast benchmark links it, as the yardstick the BVH is measured by.
# emscripten and chromium: the browser build (cmake --preset web) and the browser it is tried in.
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool
  libembree-dev emscripten chromium)

packages=("${run_packages[@]}")
if [[ "${1:-run}" == "test" ]]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
# npm runs the browser test's Playwright install; a Node.js from elsewhere may bring its own.
if [[ "${1:-run}" == "test" ]] && ! command -v npm >/dev/null; then missing+=(npm); fi
if [[ ${#missing[@]} -eq 0 ]]; then exit 0; fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
