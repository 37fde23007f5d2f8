#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use (a CUPS server with a
# cups-pdf queue as default printer), runs every test and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
scripts/build.sh

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
started_cups=0
cleanup() {
  if [ "$started_cups" = 1 ]; then
    $SUDO pkill -x cupsd || true
  fi
}
trap cleanup EXIT

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  $SUDO mkdir -p /run/cups
  $SUDO cupsd
  started_cups=1
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi
lpstat -p PDF >/dev/null 2>&1 ||
  $SUDO lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
$SUDO lpadmin -d PDF
lpoptions -d PDF >/dev/null

export TESSALY_TEST_CUPS=1
export TESSALY_CUPS_PDF_DIR=${TESSALY_CUPS_PDF_DIR:-$( [ "$(id -u)" -eq 0 ] && echo /root/PDF || echo "$HOME/PDF")}
ctest --test-dir "${TESSALY_BUILD_DIR:-build}" --output-on-failure -j 2
