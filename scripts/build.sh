#!/usr/bin/env bash
# Configures and builds into ./build (or $TESSALY_BUILD_DIR); arguments name the targets (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TESSALY_BUILD_DIR:-build}
LAUNCHER=()
if command -v ccache >/dev/null; then
  # Checkouts side by side share compiled objects; their debug information then names the
  # checkout that compiled an object first.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${TESSALY_BUILD_TYPE:-RelWithDebInfo} "${LAUNCHER[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
