#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks
# need (the workbench tests run on Xvfb; import takes screenshots of it;
# scripts/check-format.sh runs clang-format 14).
# Idempotent: apt-get runs only when something is missing. With --bench also
# the outside solvers that some benchmarks compare with (python3-scipy for
# HiGHS, bench/poker/highs_lp.py).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgmp-dev
  liblrs-dev lrslib
  clang libclang-rt-14-dev clang-format-14
  libwxgtk3.2-dev libtinyxml-dev
  xvfb xauth xdotool fonts-dejavu-core
  imagemagick
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(python3-scipy)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
