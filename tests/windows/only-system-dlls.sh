#!/usr/bin/env bash
# The Windows program must run from its folder alone: it may import only
# DLLs that every Windows has.
#
#   only-system-dlls.sh PROGRAM.exe
set -u
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM.exe" >&2; exit 2; }
imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no imports read from $1" >&2; exit 1; }
echo "$imports"
others=$(echo "$imports" | grep -viE '^(kernel32|msvcrt|ucrtbase|shell32|user32|advapi32|api-ms-win-.*)\.dll$')
if [ -n "$others" ]; then
    echo "imports beyond the system's DLLs:" >&2
    echo "$others" >&2
    exit 1
fi
