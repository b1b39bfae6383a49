#!/usr/bin/env bash
# Installs the Debian packages Tilora needs to build, test and package, only
# those missing. Works as root, and through sudo otherwise; without either it
# names the packages to install and stops.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  patch         # applies NanoSVG's two patches (cmake/NanoSvg.cmake)
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev
  libspng-dev zlib1g-dev
  xvfb xauth
  openbox       # a window manager for the tests of where windows open
  x11-utils     # xprop: which window the window manager has in front
  dbus-x11      # the desktop file chooser reads its settings through a session bus
  imagemagick python3-pil
  clang libclang-rt-14-dev
  time
  adwaita-icon-theme librsvg2-bin  # the SVG tests on an installed icon theme, beside rsvg-convert
  dpkg-dev      # dpkg-shlibdeps works out the package's dependencies
  nlohmann-json3-dev
  groff-base man-db bsdutils
  # tilora-cli for Windows (make windows) and its tests under Wine; GoogleTest
  # is built from googletest's sources (pulled in by libgtest-dev)
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64
  # the real clients of the maps beside the sheet (tests/maps): the browser
  # for the stylesheet and, with PixiJS from npm, the atlas
  chromium nodejs
)
# npm comes with some builds of nodejs; Debian's own is a package of its own.
command -v npm > /dev/null || packages+=(npm)
clients="$(dirname "$0")/install-test-clients.sh"

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exec "$clients"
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
echo "Installing: ${missing[*]}"
"${run[@]}" apt-get update -qq
"${run[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
"$clients"
