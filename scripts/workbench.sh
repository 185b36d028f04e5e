#!/usr/bin/env bash
# Builds the workbench and the solvers it runs, and starts it on a bundled
# example game: the market-entry tree, or the file given (for instance
# examples/stag.nfg). Needs a display.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-examples/entry.efg}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "workbench.sh: no display to show the workbench on" >&2
  exit 1
fi
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target zelvon_program zelvon-enumpure zelvon-enummixed \
  zelvon-lp zelvon-lcp zelvon-liap zelvon-logit > /dev/null
exec build/src/tools/zelvon "$game"
