#!/usr/bin/env bash
# Builds and runs the benchmarks: every Google Benchmark program of bench/ and
# gorvel-cli bench with both searches; the reference's total node count is the search's
# signature.
# ./bench.sh [arguments for the Google Benchmark programs, e.g. --benchmark_filter=Search]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_WERROR=ON >/dev/null

targets=(gorvel-cli)
for source in bench/*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build build --target "${targets[@]}" -j"$(nproc)"

for program in "${targets[@]:1}"; do
  echo "== build/$program"
  "build/$program" "$@"
done
echo "== gorvel-cli bench --exhaustive"
build/gorvel-cli bench data/bench --exhaustive
echo "== gorvel-cli bench"
build/gorvel-cli bench data/bench
