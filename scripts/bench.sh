#!/usr/bin/env bash
# Builds and runs every benchmark in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
TESSALY_BUILD_DIR=${TESSALY_BUILD_DIR:-build} scripts/build.sh
for b in "${TESSALY_BUILD_DIR:-build}"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
