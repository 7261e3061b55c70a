#!/usr/bin/env bash
# Builds the fuzz target of the SGF reader with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz-sgf/ and runs it from the seed corpus.
# Arguments go to libFuzzer; without any it runs for 15 seconds:
#   scripts/fuzz-sgf.sh                       # the short run of ./test.sh
#   scripts/fuzz-sgf.sh -max_total_time=3600  # a long run by hand
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S fuzz/sgf -B build-fuzz-sgf -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz-sgf -j"$(nproc)" >/dev/null

# New inputs go to a scratch folder; the seed corpus in the tree stays as committed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -eq 0 ]; then
  set -- -max_total_time=15
fi
# A single input that takes over 5 seconds counts as a hang; a finding is written to
# build-fuzz-sgf/ as crash-* (or timeout-*), and the run fails with libFuzzer's report.
mkdir -p "$work/new"
if ! build-fuzz-sgf/fuzz_sgf -timeout=5 -rss_limit_mb=2048 -dict=fuzz/sgf/sgf.dict \
  -artifact_prefix=build-fuzz-sgf/ "$@" "$work/new" fuzz/sgf/corpus >"$work/log" 2>&1; then
  tail -n 60 "$work/log" >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$work/log" | sed 's/^/fuzz_sgf: /'
