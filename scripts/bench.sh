#!/usr/bin/env bash
# Builds Release and runs every benchmark in bench/. The benchmarks run the program and their
# baselines as whole processes; the printing one prints to a private CUPS server started here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
BUILD=${TESSALY_BENCH_BUILD_DIR:-build-release}
targets=(tessaly)
for src in bench/bench_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
TESSALY_BUILD_DIR=$BUILD TESSALY_BUILD_TYPE=Release scripts/build.sh "${targets[@]}"

# shellcheck source=scripts/cups-server.sh
source scripts/cups-server.sh

export TESSALY_BINARY=$PWD/$BUILD/tessaly
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
