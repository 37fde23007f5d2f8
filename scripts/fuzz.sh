#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan into ./build-fuzz, and runs
# each for SECONDS (default 60), starting from its regression inputs. A crash leaves its input in
# build-fuzz/findings/<target>/: add it to tests/fuzz/regressions/<target>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
scripts/setup.sh --fuzz
BUILD=build-fuzz
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTESSALY_FUZZ=ON "${LAUNCHER[@]}" >/dev/null
targets=(ini header picture templateFile siteList updateDescription)
cmake --build "$BUILD" -j "$(nproc)" $(printf -- '--target fuzz_%s ' "${targets[@]}")
# Qt and ImageMagick keep caches for the whole run; they are no leaks of ours.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus="$BUILD/corpus/$t"
  findings="$BUILD/findings/$t"
  mkdir -p "$corpus" "$findings"
  cp -n tests/fuzz/regressions/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  if ! QT_QPA_PLATFORM=offscreen "$BUILD/tests/fuzz_$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=4096 \
      -max_len=65536 -artifact_prefix="$findings/" "$corpus" 2>"$BUILD/fuzz_$t.log"; then
    echo "fuzz_$t found a fault: $(ls "$findings")"; tail -30 "$BUILD/fuzz_$t.log"; status=1
  else
    tail -2 "$BUILD/fuzz_$t.log"
  fi
done
exit $status
