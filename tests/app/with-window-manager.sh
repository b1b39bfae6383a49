#!/bin/sh
# Runs a test program under openbox on the display at hand (xvfb-run's), with
# a work area that leaves a margin at the top, as a desktop's panel would.
#   with-window-manager.sh MARGIN PROGRAM [ARG...]
margin=$1
shift
config=$(mktemp "${TMPDIR:-/tmp}/tilora-openbox.XXXXXX") || exit 2
cat >"$config" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$margin</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <placement><policy>Smart</policy></placement>
  <focus><focusNew>no</focusNew></focus>
</openbox_config>
XML
openbox --config-file "$config" >/dev/null 2>&1 &
wm=$!
TILORA_TEST_WINDOW_MANAGER=openbox TILORA_TEST_WORK_AREA_MARGIN=$margin "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$config"
exit $status
