#!/usr/bin/env bash
# Installs the Debian packages one of Tilora's make commands needs, only those
# missing, and says what it installs before it does. Works as root, and
# through sudo otherwise; without either it names the packages to install and
# stops.
#
#   scripts/install-deps.sh cli    building and running tilora-cli (make run)
#   scripts/install-deps.sh gui    the above and the dialog (make gui, make install)
#   scripts/install-deps.sh test   everything: the tests, the Windows build under
#                                  Wine, the map tests' clients, the package (the default)
set -euo pipefail

profile=${1:-test}
cli=(
  g++ make cmake ninja-build pkg-config
  patch         # applies NanoSVG's patches (cmake/NanoSvg.cmake)
  libspng-dev zlib1g-dev
  nlohmann-json3-dev
)
gui=(libwxgtk3.2-dev)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  openbox       # a window manager for the tests of where windows open
  x11-utils     # xprop: which window the window manager has in front
  dbus-x11      # the desktop file chooser reads its settings through a session bus
  imagemagick python3-pil
  clang libclang-rt-14-dev
  time
  adwaita-icon-theme librsvg2-bin  # the SVG tests on an installed icon theme, beside rsvg-convert
  dpkg-dev      # dpkg-shlibdeps works out the package's dependencies
  groff-base man-db bsdutils
  # tilora-cli for Windows (make windows) and its tests under Wine; GoogleTest
  # is built from googletest's sources (pulled in by libgtest-dev)
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64
  # the real clients of the maps beside the sheet (tests/maps): the browser
  # for the stylesheet and, with PixiJS from npm, the atlas
  chromium nodejs
)
case $profile in
cli) packages=("${cli[@]}") ;;
gui) packages=("${cli[@]}" "${gui[@]}") ;;
test)
  packages=("${cli[@]}" "${gui[@]}" "${test[@]}")
  # npm comes with some builds of nodejs; Debian's own is a package of its own.
  command -v npm > /dev/null || packages+=(npm)
  ;;
*)
  echo "usage: $0 [cli|gui|test]" >&2
  exit 2
  ;;
esac

# One query for them all: a package it does not list as installed is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx -- "$p" <<< "$installed" || missing+=("$p")
done

after=true
[ "$profile" = test ] && after="$(dirname "$0")/install-test-clients.sh"
if [ ${#missing[@]} -eq 0 ]; then
  exec "$after"
fi

if [ "$(id -u)" -eq 0 ]; then
  run=(env)
elif command -v sudo > /dev/null; then
  # sudo resets the environment: the setting must be passed through it.
  run=(sudo env)
else
  echo "install-deps.sh: not root and no sudo; as root, run: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "install-deps.sh: installing the ${#missing[@]} Debian packages the $profile build lacks: ${missing[*]}"
"${run[@]}" apt-get update -qq
"${run[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
"$after"
