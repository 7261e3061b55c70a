#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, gui and cli suites, then the core
# suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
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

# The fuzz target of the SGF reader, briefly (scripts/fuzz-sgf.sh for longer runs).
scripts/fuzz-sgf.sh
