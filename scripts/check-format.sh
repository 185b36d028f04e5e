#!/usr/bin/env bash
# Checks that every C++ source under src/, tests/ and bench/ is laid out as
# .clang-format says; changes nothing. Lists the files that differ and exits 1
# if there are any. To mend a file: clang-format-14 -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

# Layout differs between clang-format versions: the style is kept with 14.
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format not found (bash scripts/install-deps.sh)" >&2
  exit 2
fi

failed=$(mktemp)
trap 'rm -f "$failed"' EXIT
find src tests bench -type f \( -name '*.cc' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -r -n 8 -P "$(nproc)" sh -c '
    for f in "$@"; do
      "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
    done' "$format" >"$failed"

count=$(wc -l <"$failed")
if [ "$count" -ne 0 ]; then
  echo "check-format: $count files differ from .clang-format ($format -i FILE mends one):" >&2
  sort "$failed" | sed 's/^/  /' >&2
  exit 1
fi
echo "check-format: all sources follow .clang-format"
