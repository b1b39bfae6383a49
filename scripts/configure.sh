#!/usr/bin/env bash
# Configures a build folder with CMake only when it needs it, so that a make
# command with nothing to build returns at once (Ninja itself configures again
# when a CMakeLists.txt changes).
#
#   scripts/configure.sh BUILD [-DNAME=VALUE ...] [-- -DNAME=VALUE ...]
#
# The settings before "--" must hold in the folder: any that the folder's
# cache holds otherwise configures it again with them. Those after "--" are
# used only for a new folder, and leave an existing one as it is.
set -euo pipefail

build=$1
shift
required=()
fresh=()
seen_dash=0
for arg in "$@"; do
  if [ "$arg" = -- ]; then
    seen_dash=1
  elif [ $seen_dash -eq 0 ]; then
    required+=("$arg")
  else
    fresh+=("$arg")
  fi
done

cache=$build/CMakeCache.txt
current=1
if [ ! -f "$build/build.ninja" ] || [ ! -f "$cache" ]; then
  current=0
else
  for setting in "${required[@]}"; do
    name=${setting#-D}
    name=${name%%=*}
    value=${setting#*=}
    grep -qx -- "$name:[A-Z]*=$value" "$cache" || current=0
  done
fi
[ $current -eq 1 ] && exit 0

if [ -f "$cache" ]; then
  echo "configure.sh: configuring $build again with ${required[*]}"
  settings=("${required[@]}")
else
  echo "configure.sh: configuring the new build folder $build"
  settings=(-G Ninja "${required[@]}" "${fresh[@]}")
  mkdir -p "$build"
fi
# CMake's own report is in the log; shown only when it fails.
cmake -S . -B "$build" "${settings[@]}" > "$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
