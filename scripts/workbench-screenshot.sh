#!/usr/bin/env bash
# Takes the README's picture of the workbench: starts it on the market-entry
# tree on an X server of its own and saves its main window as
# docs/workbench.png. Needs the workbench built (scripts/workbench.sh or
# scripts/test.sh) and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/workbench.png}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$(dirname "$out")"
HOME=$home GSETTINGS_BACKEND=memory tests/gui/common/xvfb-run-test.sh bash -c '
  build/src/tools/zelvon examples/entry.efg & program=$!
  window=$(timeout 20 xdotool search --sync --name "^Zelvon - ")
  sleep 3 # the splash picture goes
  import -window "$window" "$0"
  kill "$program"' "$out"
echo "saved $out"
