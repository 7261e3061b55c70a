#!/usr/bin/env bash
# Builds the Debian package of gorvel and installs it: scripts/install-package.sh
# The package is built in build-package/ without the tests; apt-get installs it with
# the packages it depends on. `apt-get remove gorvel` removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVEL_TESTS=OFF \
  -DGORVEL_WITH_QT=ON >/dev/null
cmake --build build-package --target package -j"$(nproc)"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build-package/CPackConfig.cmake)
deb=$PWD/build-package/package/gorvel_${version}_$(dpkg --print-architecture).deb

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "$deb"
