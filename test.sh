#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, gui and cli suites, then the core
# suites again under AddressSanitizer and UndefinedBehaviorSanitizer, then the libFuzzer
# targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=${GORVEL_JOBS:-$(nproc)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_WERROR=ON -DGORVEL_WITH_QT=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGORVEL_WERROR=ON -DGORVEL_SANITIZE=ON \
  -DGORVEL_LIB_ASSERTIONS=ON -DGORVEL_WITH_QT=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

# The fuzz targets of the SGF and .psq readers, briefly (scripts/fuzz-sgf.sh for longer runs).
scripts/fuzz-sgf.sh

# The fuzz target of the position-file loader, built by clang with the sanitizers and
# run for 10 seconds from its seeds (README: a long run).
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGORVEL_FUZZ=ON -DGORVEL_WITH_QT=OFF -DGORVEL_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_position_file
mkdir -p build-fuzz/corpus/position_file
if ! build-fuzz/fuzz/position_file/fuzz_position_file -max_total_time=10 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
  build-fuzz/corpus/position_file fuzz/position_file/corpus >build-fuzz/position_file.log 2>&1; then
  tail -n 60 build-fuzz/position_file.log >&2
  exit 1
fi
grep -E '^stat::number_of_executed_units' build-fuzz/position_file.log | sed 's/^/fuzz_position_file: /'
