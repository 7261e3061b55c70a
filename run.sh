#!/usr/bin/env bash
# Sets up, builds and starts the program: ./run.sh [position-file]
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_WERROR=ON -DGORVEL_WITH_QT=ON >/dev/null
cmake --build build --target gorvel -j"$(nproc)"
exec build/gorvel "$@"
