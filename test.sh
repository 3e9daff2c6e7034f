#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12, as root or with sudo), builds everything,
# runs every test, then the logic tests again under AddressSanitizer and UBSan: ./test.sh
set -euo pipefail
cd "$(dirname "$0")"

. scripts/paquets.sh
installer_paquets $PAQUETS_CONSTRUCTION xvfb valgrind

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

cmake -S . -B build-sanitizers -DCMAKE_BUILD_TYPE=Debug -DAVEC_SANITIZERS=ON -DAVEC_BENCHMARK=OFF >/dev/null
cmake --build build-sanitizers -j"$jobs"
(cd build-sanitizers && ctest --output-on-failure -j"$jobs" -L logique --timeout 300)
