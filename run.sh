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

. scripts/paquets.sh
installer_paquets $PAQUETS_CONSTRUCTION

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$programme" donnees

binaire=$(find build -type f -name "$programme" -perm -u+x | head -n 1)
cd data
exec "../$binaire"
