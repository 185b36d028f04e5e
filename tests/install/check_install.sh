#!/usr/bin/env bash
# Installs a build into a temporary prefix and builds a user's program
# against the installed copy twice: by find_package(Zelvon) and by
# pkg-config. Each program must read a game and print its number of players.
#
# Usage: check_install.sh CMAKE BUILD_DIR CXX VERSION GAME PLAYERS [CXXFLAGS]
set -euo pipefail
cmake=$1 build=$2 cxx=$3 version=$4 game=$5 players=$6 cxxflags=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a step quietly; on failure shows its output and fails.
step() {
  local what=$1
  shift
  "$@" > "$work/step.log" 2>&1 || { cat "$work/step.log" >&2; fail "$what"; }
}

# The program, run without the build tree on the library path, must print
# the number of players of the game.
expect_players() {
  local how=$1 got
  shift
  got=$(env -u LD_LIBRARY_PATH "$@" < "$game") || fail "$how: the program failed"
  [[ $got == "$players" ]] || fail "$how: printed '$got', expected '$players'"
}

step "cmake --install" "$cmake" --install "$build" --prefix "$prefix"

# find_package(Zelvon): the package of the prefix, with the build's version.
step "configuring by find_package(Zelvon)" "$cmake" -S "$here/consumer" -B "$work/cmake" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_PREFIX_PATH="$prefix"
grep -q "Zelvon $version in $prefix/" "$work/step.log" ||
  { cat "$work/step.log" >&2; fail "find_package did not find version $version in $prefix"; }
step "building by find_package(Zelvon)" "$cmake" --build "$work/cmake"
expect_players "find_package" "$work/cmake/players"

# pkg-config: the file of the prefix alone.
export PKG_CONFIG_PATH=$(echo "$prefix"/lib*/pkgconfig) PKG_CONFIG_LIBDIR=
[[ $(pkg-config --modversion zelvon) == "$version" ]] || fail "pkg-config --modversion zelvon"
# shellcheck disable=SC2046,SC2086
step "building by pkg-config" "$cxx" -std=c++17 $cxxflags -o "$work/players" \
  "$here/consumer/players.cc" $(pkg-config --cflags --libs zelvon)
expect_players "pkg-config" LD_LIBRARY_PATH="$(pkg-config --variable=libdir zelvon)" "$work/players"
echo "the installed copy builds by find_package(Zelvon) and by pkg-config"
