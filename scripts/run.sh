#!/usr/bin/env bash
# Installs what is missing, builds and starts Tessaly; arguments go to the program (e.g. --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only the program: the test programs are built by scripts/test.sh.
scripts/build.sh tessaly
exec "${TESSALY_BUILD_DIR:-build}/tessaly" "$@"
