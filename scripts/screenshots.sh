#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots/ under a virtual display: the
# main dialog after a run on a folder of generated icons, the sheet preview
# of that run, the About box and the help viewer. Builds what it needs in build-shots (or $BUILD).
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-shots}
out=docs/screenshots

cmake -S . -B "$build" -G Ninja -DTILORA_GUI=ON -DTILORA_TESTS=ON > /dev/null
cmake --build "$build" --target tilora_shots -j "${JOBS:-2}"

# A fixed, readable place: its path shows in the dialog.
work=${TMPDIR:-/tmp}/tilora-screenshots
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# One picture per process: wxGTK's screen reads go stale after the first.
for scene in main preview about help; do
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tests/app/tilora_shots" "$scene" "$work" "$out/$scene.png"
  echo "$out/$scene.png"
done
