#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots/ under a virtual display: the
# main dialog after a run on a folder of generated icons, the sheet preview
# of that run, the About box and the help viewer; then, under openbox, the
# whole screen as the preview opened, after a click on the dialog and after
# one on the preview (front-*.png). Builds what it needs in build-shots (or $BUILD).
# With --windows, the main dialog of the Windows build under Wine after the
# same run instead.
#   scripts/screenshots.sh [--windows]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-shots}
out=docs/screenshots


# A fixed, readable place: its path shows in the dialog.
work=${TMPDIR:-/tmp}/tilora-screenshots
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# The dialog on Windows: the Windows build's tilora_shots.exe under Wine,
# after the same run as the "main" scene, in Wine's own desktop so the window
# has its Windows frame and caption, taken from the virtual display (wx's
# screen reads see little of Wine's windows). Needs wxWidgets for Windows
# (scripts/build-wxmsw.sh).
if [ "${1:-}" = --windows ]; then
  command -v wine > /dev/null || { echo "screenshots.sh: wine is missing" >&2; exit 1; }
  wx=$(./scripts/build-wxmsw.sh)
  wbuild=${WINDOWS_DIST:-build-windows-dist}  # make windows' folder
  cmake -S . -B "$wbuild" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTILORA_WX_PREFIX="$wx" > /dev/null
  cmake --build "$wbuild" --target tilora_shots -j "${JOBS:-2}"
  export WINEPREFIX=$PWD/$wbuild/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  wine wineboot -i > /dev/null 2>&1
  # The program and its scene's folder under C:\.
  place=$WINEPREFIX/drive_c/tilora-shot
  rm -rf "$place"
  mkdir -p "$place"
  cp "$wbuild/tests/app/tilora_shots.exe" "$place/"
  cat > "$work/shoot.sh" <<SHOOT
wine explorer /desktop=tilora,760x520 'C:\\tilora-shot\\tilora_shots.exe' main 'C:\\tilora-shot\\work' - &
sleep 15
import -window root -crop 760x520+0+0 "$out/windows-main.png"
wineserver -k
SHOOT
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh"
  rm -rf "$place"
  echo "$out/windows-main.png"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DTILORA_GUI=ON -DTILORA_TESTS=ON > /dev/null
cmake --build "$build" --target tilora_shots -j "${JOBS:-2}"

mkdir -p "$out"
# One picture per process: wxGTK's screen reads go stale after the first.
for scene in main preview about help; do
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/app/tilora_shots" "$scene" "$work" "$out/$scene.png"
  echo "$out/$scene.png"
done
# Which window is in front, under a window manager (as the tests run one).
for scene in front-preview front-dialog front-again; do
  xvfb-run -a -s "-screen 0 1280x1024x24" tests/app/with-window-manager.sh 0 \
    "$build/tests/app/tilora_shots" "$scene" "$work" "$out/$scene.png"
  echo "$out/$scene.png"
done
