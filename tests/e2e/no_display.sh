#!/usr/bin/env bash
# No display for the game: the dialog runs on our Xvfb (Qt's -display), but
# DISPLAY names a server that does not exist. Opening the display fails with
# the DirectX() report on stderr, status 1, and no unpacked tree is left.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
dead=
for n in $(seq $((7000 + RANDOM % 1000)) 8999); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] && ! DISPLAY=:$n xdotool getmouselocation >/dev/null 2>&1; then
    dead=:$n
    break
  fi
done
[[ -n $dead ]] || e2e_fail "found no unused display number"

e2e_launch env DISPLAY="$dead" "$E2E_GAME/corvane" -display "$DISPLAY"
e2e_wait_dialog >/dev/null
xdotool key Return
e2e_wait_exit 20
e2e_expect_status 1
e2e_expect_report DirectX
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
