#!/usr/bin/env bash
# Installs, from Debian's packages and only when missing, what the build, the programs and the
# tests need. Safe to run again: a machine that has everything does not touch apt at all.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6 libgl-dev
  libsqlite3-dev sqlite3 libzip-dev libdeflate-dev zipcmp ziptool zip unzip
  mdbtools-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils fonts-dejavu-core fonts-liberation2
  xdg-utils libxml2-utils eatmydata time
  python3 python3-numpy
)
# time: GNU time, which gives the benchmarks the peak memory of a program they start.
# fonts-liberation2: the documents ask for Arial, which LibreOffice sets in Liberation Sans, of the
# same widths, so that their lines break where a user's word processor breaks them; without it
# DejaVu Sans, wider, pushes the second half of a tabbed line onto a line of its own.
# "fuzz": also clang and its libFuzzer runtime, for scripts/fuzz.sh only.
if [ "${1:-}" = "fuzz" ]; then packages+=(clang libclang-rt-dev); fi
# "walk": a virtual display with a window manager, keys and clicks sent to it, and screenshots,
# to walk the programs' windows as a user would (Xvfb, openbox, xdotool, ImageMagick's import).
if [ "${1:-}" = "walk" ]; then packages+=(xvfb openbox xdotool imagemagick x11-utils); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
