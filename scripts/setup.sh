#!/usr/bin/env bash
# Installs what Tessaly needs to build, run and test on Debian 12; quick when all is there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-qpa-plugins
  libcups2-dev libsane-dev libmagick++-6.q16-dev libmagickcore-6.q16-6-extra libturbojpeg0-dev libjpeg62-turbo-dev libgif-dev
  libsodium-dev libzip-dev
  libtag1-dev libdiscid-dev
  fonts-liberation2 fonts-dejavu-core xdg-utils
)
case "${1:-}" in
  # fonts-wqy-microhei: the text tests print Chinese and Japanese, which no font of the base set holds.
  --test) PACKAGES+=(cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils sane-utils procps python3 xvfb
                     xauth imagemagick desktop-file-utils appstream shared-mime-info fonts-wqy-microhei) ;;
  # The benchmarks' baselines (djpeg, img2pdf, ImageMagick's convert, scanimage), /usr/bin/time for
  # peak memory, and the CUPS server of the print benchmark.
  --bench) PACKAGES+=(cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils sane-utils procps python3
                      imagemagick libjpeg-turbo-progs img2pdf time) ;;
  --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev) ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
