#!/usr/bin/env bash
# Sets up, builds and starts the program: ./run.sh [position-file]
# The program runs in the caller's folder, so that a relative file name and the file
# dialogs' first folder are the caller's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(
  cd "$here"
  scripts/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_WERROR=ON -DGORVEL_WITH_QT=ON >/dev/null
  cmake --build build --target gorvel -j"$(nproc)"
)
exec "$here/build/gorvel" "$@"
