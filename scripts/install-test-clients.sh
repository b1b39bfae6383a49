#!/usr/bin/env bash
# Installs the npm packages the map tests drive their real clients with
# (tests/maps/clients/package.json: PixiJS loads the atlas, playwright-core
# drives Chromium), unless the pinned versions are there already. No lock
# file is written: it would record where the packages were downloaded from.
set -euo pipefail
dir="$(cd "$(dirname "$0")/.." && pwd)/tests/maps/clients"
if ! command -v npm > /dev/null || ! command -v node > /dev/null; then
  echo "install-test-clients.sh: node or npm is missing; the map tests that need them will be skipped" >&2
  exit 0
fi
# Every dependency at its pinned version already: nothing to fetch.
if (cd "$dir" && node -e '
  const deps = require("./package.json").dependencies;
  for (const [name, version] of Object.entries(deps)) {
    try { if (require(`./node_modules/${name}/package.json`).version !== version) process.exit(1); }
    catch { process.exit(1); }
  }') 2> /dev/null; then
  exit 0
fi
echo "Installing the map tests' clients into $dir/node_modules"
(cd "$dir" && npm install --no-package-lock --no-audit --no-fund --ignore-scripts --loglevel=error)
