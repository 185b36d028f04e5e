#!/usr/bin/env bash
# Builds zelvon-enumpure and solves the bundled entry game: first every pure
# equilibrium of the tree, then only the subgame-perfect one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target zelvon-enumpure > /dev/null
solver=build/src/tools/zelvon-enumpure

echo "\$ zelvon-enumpure < examples/entry.efg"
"$solver" < examples/entry.efg
echo
echo "\$ zelvon-enumpure -q -P < examples/entry.efg"
"$solver" -q -P < examples/entry.efg
