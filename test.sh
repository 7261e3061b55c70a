#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, gui and cli suites, then the core
# suites again under AddressSanitizer and UndefinedBehaviorSanitizer, then the libFuzzer
# targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_WERROR=ON -DGORVEL_WITH_QT=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGORVEL_WERROR=ON -DGORVEL_SANITIZE=ON \
  -DGORVEL_LIB_ASSERTIONS=ON -DGORVEL_WITH_QT=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

# The libFuzzer targets (fuzz/), built by clang with the sanitizers, each run for a few
# seconds from its seeds in fuzz/corpus/ (README: a long run).
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGORVEL_FUZZ=ON -DGORVEL_WITH_QT=OFF -DGORVEL_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  seeds=fuzz/corpus/${name#fuzz_}
  found=build-fuzz/corpus/${name#fuzz_}
  mkdir -p "$found"
  echo "fuzzing $name for 10 s"
  if ! "build-fuzz/fuzz/$name" -max_total_time=10 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$found" $( [ -d "$seeds" ] && echo "$seeds" ) >"build-fuzz/$name.log" 2>&1; then
    tail -n 60 "build-fuzz/$name.log"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || true
done
