#!/usr/bin/env bash
# Installs what is missing, builds and starts Tessaly; arguments go to the program (e.g. --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec "${TESSALY_BUILD_DIR:-build}/tessaly" "$@"
