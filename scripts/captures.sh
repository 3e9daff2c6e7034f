#!/usr/bin/env bash
# Takes the README's screenshots from real runs under Xvfb and rewrites docs/*.png with them: each
# program runs in data/, keys are typed into it, and the screen is read back with xwd and cut to
# the program's surface. Like ./run.sh it installs what is missing (Debian 12, as root or with
# sudo: the build's packages and xvfb xdotool x11-apps imagemagick), configures build/ when there
# is none and builds the programs and their images in data/. Usage: scripts/captures.sh
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/paquets.sh
installer_paquets $PAQUETS_CONSTRUCTION xvfb xdotool x11-apps imagemagick

[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target panorama mosaique carte grille balade foule patrouille donnees >/dev/null
mkdir -p docs

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true' EXIT
read -r -t 10 numero <&3
export DISPLAY=:$numero

# capture NAME BINARY WxH+X+Y KEYS...: KEYS are "hold:KEY:SECONDS" or "tap:KEY" or "wait:SECONDS".
capture() {
  local nom=$1 binaire=$2 geometrie=$3
  shift 3
  [ -x "$binaire" ] || { echo "$0: no $binaire" >&2; exit 1; }
  (cd data && exec "../$binaire") &
  local pid=$!
  sleep 1
  for action in "$@"; do
    IFS=: read -r quoi touche duree <<<"$action"
    case $quoi in
      hold) xdotool keydown "$touche"; sleep "$duree"; xdotool keyup "$touche" ;;
      tap) xdotool key "$touche" ;;
      wait) sleep "$touche" ;;
    esac
  done
  sleep 0.3
  xwd -root -silent | /usr/bin/convert xwd:- -crop "$geometrie" +repage "docs/$nom.png"
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  echo "docs/$nom.png"
}

capture panorama build/decor_viewers/panorama 640x480+0+0 hold:Right:1 hold:Down:0.8
capture mosaique build/decor_viewers/mosaique 640x480+192+144 hold:Right:0.6
capture carte build/decor_viewers/carte 640x480+192+144 hold:Right:0.5 hold:Down:0.5
capture grille build/decor_viewers/grille 1024x768+0+0
capture balade build/player_scene/balade 640x480+192+144 tap:Right tap:Right tap:Down tap:Down
capture foule build/player_scene/foule 640x480+192+144 tap:space wait:2 tap:Left
capture patrouille build/tank_radar/patrouille 640x480+192+144 hold:Up:0.3 hold:Right:0.1 wait:1.5
exit 0
