#!/usr/bin/env bash
# The data directory as a user meets it, over several build trees that share it: a picture of the
# user's own, put there before the first build or after it with an old date, is kept by every
# build, each naming it; the generator's own files are written when missing, rewritten when its
# drawing changes, and not touched otherwise; a deleted picture comes back generated.
#   donnees_reecrites.sh SOURCE_DIR CMAKE GENERATOR CXX_COMPILER
set -euo pipefail
source_dir=$1 cmake=$2 generateur=$3 compilateur=$4

tmp=$(mktemp -d "${TMPDIR:-/tmp}/donnees_reecrites_XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP
data=$tmp/data journal=$tmp/journal

echec() {
  echo "FAIL: $*" >&2
  exit 1
}

# configurer TREE SOURCES BUILD_TYPE: a build tree of its own on the shared data directory.
configurer() {
  timeout 90 "$cmake" -S "$2" -B "$1" -G "$generateur" -DCMAKE_CXX_COMPILER="$compilateur" \
    -DCMAKE_BUILD_TYPE="$3" -DDOSSIER_DONNEES="$data" -DAVEC_TESTS=OFF -DAVEC_BENCHMARK=OFF >"$journal" 2>&1 ||
    { cat "$journal" >&2; echec "configuring $1"; }
}

# construire TREE: builds the data target; its log stays in $journal.
construire() {
  timeout 120 "$cmake" --build "$1" --target donnees -j"$(nproc)" >"$journal" 2>&1 ||
    { cat "$journal" >&2; echec "building donnees in $1"; }
}

# What the generator said of each file, in order: "PATH: written" or "PATH: kept, ...".
annonces() {
  grep -E ': (written|kept, not written by the generator)$' "$journal" | sed "s|^$data/||" || true
}

# Every file under the data directory with the instant of its last change, to the nanosecond.
instants() {
  (cd "$data" && find . -type f ! -name .generer_images | sort | xargs stat -c '%n %y')
}

# dessins DIR TREE: the files the generator of TREE draws, written into DIR.
dessins() {
  local generer
  generer=$(find "$2" -type f -name generer_images -perm -u+x | head -n 1)
  [ -n "$generer" ] || echec "no generer_images in $2"
  "$generer" "$1" >/dev/null || echec "generer_images $1"
}

# meme_contenu FILE BYTES_FILE WHAT
meme_contenu() {
  cmp -s "$1" "$2" || echec "$3"
}

mon_panorama=$tmp/mon_panorama mon_kit=$tmp/mon_kit
printf 'mon panorama' >"$mon_panorama"
printf 'mes tuiles' >"$mon_kit"
touch -d 2020-01-01 "$mon_kit"
kept_les_deux=$'grand_ecran.bmp: kept, not written by the generator\nkit_de_tiles.bmp: kept, not written by the generator'

# 1. A picture put at its path before the first build is kept; every other file is written.
mkdir -p "$data"
cp "$mon_panorama" "$data/grand_ecran.bmp"
configurer "$tmp/build" "$source_dir" RelWithDebInfo
construire "$tmp/build"
meme_contenu "$data/grand_ecran.bmp" "$mon_panorama" "grand_ecran.bmp, put before the first build, was replaced"
dessins "$tmp/dessins" "$tmp/build"
for f in $(cd "$tmp/dessins" && find . -type f ! -name .generer_images ! -name grand_ecran.bmp); do
  meme_contenu "$data/$f" "$tmp/dessins/$f" "$f not written by the first build"
done
[ "$(annonces | grep -c ': written$')" = 21 ] || { annonces >&2; echec "the first build did not say it wrote 21 files"; }
[ "$(annonces | grep kept)" = "grand_ecran.bmp: kept, not written by the generator" ] ||
  { annonces >&2; echec "the first build did not name grand_ecran.bmp as kept"; }

# 2. One put after it with an old date is kept too, and nothing else is touched.
cp -p "$mon_kit" "$data/kit_de_tiles.bmp"
avant=$(instants)
construire "$tmp/build"
meme_contenu "$data/kit_de_tiles.bmp" "$mon_kit" "kit_de_tiles.bmp, dated 2020, was replaced"
[ "$(annonces)" = "$kept_les_deux" ] || { annonces >&2; echec "the second build did not name exactly the two kept files"; }
[ "$(instants)" = "$avant" ] || echec "the second build touched a file"

# 3. A second build tree on the same data directory, as ./test.sh makes, then a fresh tree once the
#    first is deleted: each keeps both pictures and touches nothing.
for arbre in build-sanitizers build-neuf; do
  [ "$arbre" = build-neuf ] && rm -rf "$tmp/build"
  configurer "$tmp/$arbre" "$source_dir" Debug
  construire "$tmp/$arbre"
  [ "$(annonces)" = "$kept_les_deux" ] || { annonces >&2; echec "$arbre did not name exactly the two kept files"; }
  [ "$(instants)" = "$avant" ] || echec "$arbre touched a file"
done

# 4. A changed drawing (the grass colour, which the tile sheets show) writes again only the
#    generator's own files whose bytes it changes, and keeps the user's, kit_de_tiles.bmp among them.
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./data -cf - . | (mkdir "$tmp/sources" && tar -C "$tmp/sources" -xf -)
dessin=$tmp/sources/generateur/generer_images.cpp
grep -q 'HERBE = {86, 156, 58}' "$dessin" || echec "the grass colour is not in $dessin"
sed -i 's/HERBE = {86, 156, 58}/HERBE = {96, 150, 50}/' "$dessin"
configurer "$tmp/build-change" "$tmp/sources" RelWithDebInfo
construire "$tmp/build-change"
dessins "$tmp/dessins-change" "$tmp/build-change"
changes="" inchanges=0
for f in $(cd "$tmp/dessins" && find . -type f ! -name .generer_images | sort); do
  f=${f#./}
  if cmp -s "$tmp/dessins/$f" "$tmp/dessins-change/$f"; then
    inchanges=$((inchanges + 1))
    [ "$(grep "^./$f " <<<"$(instants)")" = "$(grep "^./$f " <<<"$avant")" ] || echec "$f, drawn the same, was touched"
  elif [ "$f" != grand_ecran.bmp ] && [ "$f" != kit_de_tiles.bmp ]; then
    changes="$changes$f: written"$'\n'
    meme_contenu "$data/$f" "$tmp/dessins-change/$f" "$f, the generator's own, not drawn again"
  fi
done
cmp -s "$tmp/dessins/kit_de_tiles.bmp" "$tmp/dessins-change/kit_de_tiles.bmp" && echec "the change does not reach kit_de_tiles.bmp"
[ -n "$changes" ] && [ "$inchanges" -gt 0 ] || echec "the change should redraw some of the generator's files and not all"
meme_contenu "$data/grand_ecran.bmp" "$mon_panorama" "grand_ecran.bmp replaced after the drawing changed"
meme_contenu "$data/kit_de_tiles.bmp" "$mon_kit" "kit_de_tiles.bmp replaced after the drawing changed"
attendu=$(sort <<<"$changes$kept_les_deux"$'\n' | sed '/^$/d')
[ "$(annonces | sort)" = "$attendu" ] || { annonces >&2; echec "after the change, the build did not say what it wrote and kept"; }

# 5. Deleting one's own pictures brings the generated ones back; then a build has nothing to say.
rm "$data/grand_ecran.bmp" "$data/kit_de_tiles.bmp"
construire "$tmp/build-change"
meme_contenu "$data/grand_ecran.bmp" "$tmp/dessins-change/grand_ecran.bmp" "grand_ecran.bmp not written back once deleted"
meme_contenu "$data/kit_de_tiles.bmp" "$tmp/dessins-change/kit_de_tiles.bmp" "kit_de_tiles.bmp not written back once deleted"
avant=$(instants)
construire "$tmp/build-change"
[ -z "$(annonces)" ] || { annonces >&2; echec "a build with nothing to write said something"; }
[ "$(instants)" = "$avant" ] || echec "a build with nothing to write touched a file"

echo "ok"
