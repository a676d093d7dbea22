#!/usr/bin/env bash
# usage: wayland.sh CASE
# The game on Wayland: Weston runs on our Xvfb with two outputs side by side,
# each an X window of 1024x768. Weston opens the dialog on the output the
# pointer is on; the full-screen game must open on that same output, on the
# display system the dialog ran on: Wayland when Qt chose it, also when an X
# display is there too, and X11 when Qt was told to use it.
source "$(dirname "$0")/lib.sh"
case_name=${1:?a case of wayland.sh}

# case | output the pointer is on (1 or 2) | also DISPLAY | QT_QPA_PLATFORM | SDL's driver
readonly CASES="
first_output   | 1 | no  |     | wayland
second_output  | 2 | no  |     | wayland
with_x_display | 2 | yes |     | wayland
told_x11       | 2 | yes | xcb | x11
"
case_row=$(grep -E "^$case_name +\|" <<<"$CASES") || e2e_fail "no case $case_name in wayland.sh"
IFS='|' read -r _ output with_x qt_platform driver <<<"$case_row"
output=$(xargs <<<"$output")
with_x=$(xargs <<<"$with_x")
qt_platform=$(xargs <<<"$qt_platform")
driver=$(xargs <<<"$driver")

readonly OUTPUT_W=1024 OUTPUT_H=768
command -v weston >/dev/null || e2e_fail "weston is missing (Debian package weston)"
e2e_start_xvfb $((2 * OUTPUT_W))x$OUTPUT_H
x_display=$DISPLAY
runtime=$E2E_WORK/runtime
mkdir -m 700 "$runtime"
socket=corvane-e2e

# Weston's own clients (its panel and keyboard) end with it.
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=$socket --output-count=2 \
  --width=$OUTPUT_W --height=$OUTPUT_H --use-pixman --idle-time=0 --no-config \
  --log="$E2E_WORK/weston.log" >/dev/null 2>&1 &
helper_pids+=($!)
e2e_log "weston on $x_display (pid $!)"

# The X window of output N (screen0, screen1), once weston has mapped it.
output_window() {
  local id
  for id in $(e2e_visible_windows); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "Weston Compositor - screen$(($1 - 1))" ]] && echo "$id" && return 0
  done
  return 1
}
deadline=$(($(now_ms) + 20000))
until [[ -S $runtime/$socket ]] && first=$(output_window 1) && second=$(output_window 2); do
  kill -0 "${helper_pids[0]}" 2>/dev/null || e2e_fail "weston ended: $(tail -n 5 "$E2E_WORK/weston.log")"
  (($(now_ms) < deadline)) || e2e_fail "weston gave no socket and two outputs within 20 s"
  sleep 0.1
done
# Without a window manager both lie at 0,0: the second goes to the right,
# and stays there.
at() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  e2e_geometry "$1"
  echo "$X,$Y"
}
deadline=$(($(now_ms) + 10000))
until [[ $(at "$first") == 0,0 && $(at "$second") == $OUTPUT_W,0 ]]; do
  (($(now_ms) < deadline)) || e2e_fail "the outputs are at $(at "$first") and $(at "$second")"
  xdotool windowmove --sync "$first" 0 0 windowmove --sync "$second" $OUTPUT_W 0
  sleep 0.2
done
e2e_log "outputs: window $first at 0,0, window $second at $OUTPUT_W,0"

left=$(((output - 1) * OUTPUT_W))
other=$(((2 - output) * OUTPUT_W))
# Below weston's panel, whose clock may change while we look.
output_region() { echo "$1 40 $OUTPUT_W $((OUTPUT_H - 40))"; }
signature_of() {
  local x y w h
  read -r x y w h <<<"$(output_region "$2")"
  "$CONVERT" "$1" -crop "${w}x${h}+${x}+${y}" +repage -format '%#' info:
}

# The pointer rests on the output the dialog is to open on, and that
# output's window has the X keyboard focus, which weston passes on to its
# active window.
if ((output == 1)); then here_window=$first; else here_window=$second; fi
point_x=$((left + OUTPUT_W / 2 + 10))
point_y=$((OUTPUT_H / 2 + 10))
# Weston places a new window on the output where it last saw the pointer,
# and draws its pointer there: the spot under the X pointer differs from the
# same spot on the other output, whose background is the same.
spot_of() { "$CONVERT" "$1" -crop "24x24+$(($2 - 2))+$((point_y - 2))" +repage -format '%#' info:; }
pointer_shown() { [[ $(spot_of "$1" $point_x) != "$(spot_of "$1" $((point_x - left + other)))" ]]; }
# Weston's desktop fades in: it is ready when two looks agree and weston
# shows its pointer where the X pointer is. Until then the pointer moves
# again, in case weston missed it.
deadline=$(($(now_ms) + 10000))
empty_here=
empty_there=
while :; do
  e2e_point $((point_x - 10)) $((point_y - 10))
  e2e_point $point_x $point_y
  xdotool windowfocus --sync "$here_window"
  sleep 0.3
  before=$(e2e_shot before)
  here=$(signature_of "$before" $left)
  there=$(signature_of "$before" $other)
  shown=no
  pointer_shown "$before" && shown=yes
  [[ $shown == yes && $here == "$empty_here" && $there == "$empty_there" ]] && break
  empty_here=$here
  empty_there=$there
  (($(now_ms) < deadline)) || e2e_fail "weston's desktop did not settle (its pointer shown at $point_x,$point_y: $shown)"
done

game_env=(env -u QT_QPA_PLATFORM -u SDL_VIDEODRIVER)
[[ $with_x == yes ]] || game_env+=(-u DISPLAY)
game_env+=(XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket)
[[ -z $qt_platform ]] || game_env+=(QT_QPA_PLATFORM="$qt_platform")
e2e_copy_game
e2e_launch "${game_env[@]}" "$E2E_GAME/corvane" --verbose

if [[ $qt_platform == xcb ]]; then
  # On the X server itself, over weston's outputs.
  e2e_wait_dialog >/dev/null
else
  # Painted on its output: that output changed and holds still, the other
  # one is as it was.
  deadline=$(($(now_ms) + 20000))
  last=
  here_changed=no
  there_changed=no
  while :; do
    e2e_game_running || e2e_fail "the game ended before its dialog showed"
    shot=$(e2e_shot dialog)
    here=$(signature_of "$shot" $left)
    there=$(signature_of "$shot" $other)
    if [[ $here != "$empty_here" && $here == "$last" ]]; then
      [[ $there == "$empty_there" ]] || e2e_fail "the dialog is not on output $output alone"
      break
    fi
    [[ $here == "$empty_here" ]] || here_changed=yes
    [[ $there == "$empty_there" ]] || there_changed=yes
    last=$here
    (($(now_ms) < deadline)) || e2e_fail "no dialog on output $output within 20 s" \
      "(output $output changed: $here_changed; the other output changed: $there_changed;" \
      "the X pointer: $(xdotool getmouselocation 2>&1))"
    sleep 0.2
  done
fi
e2e_log "the dialog is up"
# Weston may give it the keyboard a little after it shows: Return again
# until the dialog has closed.
for try in 1 2 3 4; do
  [[ $qt_platform == xcb ]] || xdotool windowfocus --sync "$here_window"
  xdotool key Return
  deadline=$(($(now_ms) + 3000))
  until grep -q 'dialog closed' "$E2E_WORK/game.err.log"; do
    e2e_game_running || e2e_fail "the game ended before its dialog closed"
    (($(now_ms) < deadline)) || break
    sleep 0.1
  done
  grep -q 'dialog closed' "$E2E_WORK/game.err.log" && break
  e2e_log "Return $try did not close the dialog"
done

deadline=$(($(now_ms) + 20000))
until grep -q 'first frame presented' "$E2E_WORK/game.err.log"; do
  e2e_game_running || e2e_fail "the game ended before its first frame"
  (($(now_ms) < deadline)) || e2e_fail "no first frame within 20 s"
  sleep 0.1
done
grep -qx "corvane: \[[0-9.]* ms\] video started: $driver" "$E2E_WORK/game.err.log" \
  || e2e_fail "SDL did not start its $driver driver: $(grep 'video started' "$E2E_WORK/game.err.log")"

if [[ $driver == wayland ]]; then
  grep -q "window created on output $output of 2\$" "$E2E_WORK/game.err.log" \
    || e2e_fail "the game did not choose output $output: $(grep 'window created' "$E2E_WORK/game.err.log")"
  # The table fills the dialog's output (1024x768 at 32/25); the other
  # output still shows weston's desktop. The window may show a frame or two
  # where weston first put it, overlapping the other output, before it is
  # made full screen there: what counts is where it settles.
  deadline=$(($(now_ms) + 20000))
  while :; do
    shot=$(e2e_shot table)
    e2e_scale 32 25 $left 0 $OUTPUT_W $OUTPUT_H >/dev/null 2>&1
    why="no table on output $output"
    if e2e_is_cloth "$shot" 560 395 50 20; then
      e2e_scale 32 25 $other 0 $OUTPUT_W $OUTPUT_H >/dev/null 2>&1
      if e2e_is_cloth "$shot" 560 395 50 20; then
        why="the table covers the other output too"
      elif [[ $(signature_of "$shot" $other) != "$empty_there" ]]; then
        why="the other output changed"
      else
        break
      fi
    fi
    (($(now_ms) < deadline)) || e2e_fail "$why (for 20 s)"
    sleep 0.2
  done
  e2e_log "the table is on output $output"
  xdotool key Escape
else
  e2e_focus "$(e2e_wait_window Corvane 20)"
  xdotool key Escape
fi
e2e_wait_exit 15
e2e_expect_status 0
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
