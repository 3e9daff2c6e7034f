# Sourced by the scripts that build: the Debian 12 packages the build needs, and their install.
PAQUETS_CONSTRUCTION="liballegro4-dev cmake g++ pkg-config libgtest-dev libbenchmark-dev libx11-dev libxtst-dev"

# Installs the packages named, when any is missing (as root, or with sudo).
installer_paquets() {
  dpkg -s "$@" >/dev/null 2>&1 && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$@"
}
