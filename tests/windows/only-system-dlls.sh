#!/usr/bin/env bash
# The Windows programs must run from their folder alone: they may import
# only DLLs that every Windows has. The dialog (--gui) also uses the system's
# window, drawing, common control and shell DLLs.
#
#   only-system-dlls.sh [--gui] PROGRAM.exe
set -u
allowed='kernel32|msvcrt|ucrtbase|shell32|user32|advapi32|api-ms-win-.*'
if [ "${1:-}" = --gui ]; then
    allowed="$allowed|gdi32|comctl32|comdlg32|ole32|oleaut32|oleacc|uxtheme|shlwapi|version|winspool"
    shift
fi
[ $# -eq 1 ] || { echo "usage: $0 [--gui] PROGRAM.exe" >&2; exit 2; }
imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no imports read from $1" >&2; exit 1; }
echo "$imports"
others=$(echo "$imports" | grep -viE "^($allowed)\\.(dll|drv)\$")
if [ -n "$others" ]; then
    echo "imports beyond the system's DLLs:" >&2
    echo "$others" >&2
    exit 1
fi
