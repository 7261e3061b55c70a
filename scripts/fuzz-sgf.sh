#!/usr/bin/env bash
# Builds the fuzz targets of the record readers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz-sgf/ and runs each from its seed corpus:
# fuzz_sgf (SGF) and fuzz_psq (.psq). Arguments go to libFuzzer, for both targets;
# without any they run for 9 and 6 seconds:
#   scripts/fuzz-sgf.sh                       # the short run of ./test.sh
#   scripts/fuzz-sgf.sh -max_total_time=3600  # a long run by hand, an hour each
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S fuzz/sgf -B build-fuzz-sgf -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz-sgf -j"$(nproc)" >/dev/null

# New inputs go to a scratch folder; the seed corpora in the tree stay as committed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# target, seconds when no arguments are given, dictionary, seed corpus.
run() {
  local target=$1 seconds=$2 dict=$3 seeds=$4
  shift 4
  if [ $# -eq 0 ]; then
    set -- -max_total_time="$seconds"
  fi
  # A single input that takes over 5 seconds counts as a hang; a finding is written to
  # build-fuzz-sgf/ as crash-* (or timeout-*), and the run fails with libFuzzer's report.
  mkdir -p "$work/$target"
  if ! build-fuzz-sgf/"$target" -timeout=5 -rss_limit_mb=2048 -dict="$dict" \
    -artifact_prefix=build-fuzz-sgf/ "$@" "$work/$target" "$seeds" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$work/$target.log" | sed "s/^/$target: /"
}

run fuzz_sgf 9 fuzz/sgf/sgf.dict fuzz/sgf/corpus "$@"
run fuzz_psq 6 fuzz/sgf/psq.dict fuzz/sgf/corpus-psq "$@"
