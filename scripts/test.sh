#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use, runs every test and stops
# what it started. Printing tests get a private CUPS server of their own (own configuration folder
# and socket, cups-pdf queue `PDF` as its default), so the machine's printers stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
scripts/build.sh

# shellcheck source=scripts/cups-server.sh
source scripts/cups-server.sh

export TESSALY_TEST_CUPS=1
ctest --test-dir "${TESSALY_BUILD_DIR:-build}" --output-on-failure -j 2
