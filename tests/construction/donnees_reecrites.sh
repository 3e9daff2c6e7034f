#!/usr/bin/env bash
# Builds the data target of a fresh configuration into a temporary directory, then checks the
# build's rules on the image files: a deleted file is written again with the same bytes and alone,
# a file newer than the generator (a picture of the user's own) is left alone, and every file is
# written again once the generator is newer than it.
#   donnees_reecrites.sh SOURCE_DIR CMAKE GENERATOR CXX_COMPILER
set -euo pipefail
source_dir=$1 cmake=$2 generateur=$3 compilateur=$4

tmp=$(mktemp -d "${TMPDIR:-/tmp}/donnees_reecrites_XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP
build=$tmp/build data=$tmp/data journal=$tmp/journal

echec() {
  echo "FAIL: $*" >&2
  exit 1
}

construire() {
  timeout 120 "$cmake" --build "$build" --target donnees -j"$(nproc)" >"$journal" 2>&1 ||
    { cat "$journal" >&2; echec "building donnees"; }
}

# The instant of a file's last change, to the nanosecond.
instant() {
  stat -c %y "$1"
}

timeout 90 "$cmake" -S "$source_dir" -B "$build" -G "$generateur" -DCMAKE_CXX_COMPILER="$compilateur" \
  -DCMAKE_BUILD_TYPE=Release -DDOSSIER_DONNEES="$data" -DAVEC_TESTS=OFF -DAVEC_BENCHMARK=OFF >"$journal" 2>&1 ||
  { cat "$journal" >&2; echec "configuring"; }
construire
generer=$(find "$build" -type f -name generer_images -perm -u+x | head -n 1)
[ -n "$generer" ] || echec "no generer_images in $build"
for f in grand_ecran.bmp kit_de_tiles.bmp images/tank.bmp images/player/hero_r3.bmp; do
  [ -s "$data/$f" ] || echec "$f not written by the first build"
done
cp "$data/kit_de_tiles.bmp" "$tmp/kit_de_tiles.bmp"
cp "$data/images/tank.bmp" "$tmp/tank.bmp"
avant=$(instant "$data/grand_ecran.bmp")

# A deleted file comes back with the same bytes, and nothing else is written.
rm "$data/kit_de_tiles.bmp"
construire
[ -f "$data/kit_de_tiles.bmp" ] || echec "kit_de_tiles.bmp not written again"
cmp "$tmp/kit_de_tiles.bmp" "$data/kit_de_tiles.bmp" || echec "kit_de_tiles.bmp written again with other bytes"
[ "$(instant "$data/grand_ecran.bmp")" = "$avant" ] || echec "grand_ecran.bmp written again though it was there"

# A picture of the user's own, newer than the generator, is kept.
printf 'le mien' >"$data/images/tank.bmp"
[ "$data/images/tank.bmp" -nt "$generer" ] || echec "the user's file is not newer than the generator"
construire
[ "$(cat "$data/images/tank.bmp")" = "le mien" ] || echec "images/tank.bmp, newer than the generator, was replaced"

# A generator newer than the files (as when it is rebuilt) writes every one of them again.
touch "$generer"
construire
cmp "$tmp/tank.bmp" "$data/images/tank.bmp" || echec "images/tank.bmp not written again after the generator"
[ "$(instant "$data/grand_ecran.bmp")" != "$avant" ] || echec "grand_ecran.bmp not written again after the generator"
[ "$data/grand_ecran.bmp" -nt "$generer" ] || echec "grand_ecran.bmp still older than the generator"

echo "ok"
