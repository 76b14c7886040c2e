#!/usr/bin/env bash
# Fails when the lines a change touched in C++ sources are not as clang-format (.clang-format) writes them.
# The change is everything since PINBAND_FORMAT_BASE, plus what is not committed yet. By default the base
# is the commit before HEAD; for a merge, the point where its two sides parted, so that a landing is
# checked as a whole.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    reformat the touched lines in place
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${PINBAND_FORMAT_BASE:-}" ]; then
  base="$PINBAND_FORMAT_BASE"
elif git rev-parse --verify --quiet "HEAD^2" >/dev/null; then
  base="$(git merge-base HEAD^1 HEAD^2)"
else
  base="HEAD~1"
fi
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "check-format: no commit $base to compare with" >&2
  exit 2
fi
if [ "${1:-}" = "--fix" ]; then
  git clang-format --extensions h,cpp "$base" || true
  exit 0
fi
diff="$(git clang-format --diff --extensions h,cpp "$base" || true)"
case "$diff" in
  ""|"no modified files to format"*|"clang-format did not modify any files"*)
    echo "check-format: the changed lines since $base are formatted"
    ;;
  *)
    printf '%s\n' "$diff"
    echo "check-format: run scripts/check-format.sh --fix (or clang-format) on the lines above" >&2
    exit 1
    ;;
esac
