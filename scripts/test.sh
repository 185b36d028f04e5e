#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and checks everything CI checks:
#   format     the C++ sources follow .clang-format (scripts/check-format.sh);
#   build      every target (library, programs, workbench, tests, benchmarks)
#              built with warnings as errors, and the whole test suite run;
#   build-asan the library, programs, workbench and tests built under
#              AddressSanitizer and UndefinedBehaviorSanitizer, and the whole
#              test suite run again there (leaks included).
# Every step runs even when an earlier one fails; the exit status is 1 if any
# failed, and the summary at the end names them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVON_WERROR=ON &&
    cmake --build build -j "$jobs" &&
    ctest --test-dir build -j "$jobs" --output-on-failure
}

# -O1 keeps the sanitized build quick to compile and its stacks readable; no
# -Werror here, as GCC 12 under -fsanitize=address warns falsely inside
# <regex>. The programs the tests start are this tree's sanitized ones. The
# fuzz test is left out: it builds its own sanitized fuzzer with clang, which
# the release tree's run already does. Leak suppressions: see ZelvonHelpers.
sanitized() {
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DZELVON_SANITIZE=ON -DZELVON_BUILD_BENCH=OFF &&
    cmake --build build-asan -j "$jobs" &&
    UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan -j "$jobs" --output-on-failure -E '^fuzz_readgame$'
}

failed=()
step() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  if "$@"; then
    echo "=== $name: passed in $((SECONDS - start)) s"
  else
    echo "=== $name: FAILED after $((SECONDS - start)) s"
    failed+=("$name")
  fi
}

step format bash scripts/check-format.sh
step build release
step build-asan sanitized

if ((${#failed[@]})); then
  echo "=== failed: ${failed[*]}"
  exit 1
fi
echo "=== all checks passed"
