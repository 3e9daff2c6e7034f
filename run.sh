#!/usr/bin/env bash
# Installs what the programs need (Debian 12, as root or with sudo), builds them, generates their
# images into data/ and runs one program there: ./run.sh mosaique
set -euo pipefail
cd "$(dirname "$0")"

programmes="panorama mosaique carte grille balade foule patrouille patrouille_mono"
programme=${1:-}
if [ -z "$programme" ] || ! [[ " $programmes " == *" $programme "* ]]; then
  echo "usage: $0 PROGRAMME   (one of: $programmes)" >&2
  exit 2
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! dpkg -s liballegro4-dev cmake g++ pkg-config libgtest-dev libbenchmark-dev libx11-dev libxtst-dev >/dev/null 2>&1; then
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y \
    liballegro4-dev cmake g++ pkg-config libgtest-dev libbenchmark-dev libx11-dev libxtst-dev
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$programme" donnees

binaire=$(find build -type f -name "$programme" -perm -u+x | head -n 1)
cd data
exec "../$binaire"
