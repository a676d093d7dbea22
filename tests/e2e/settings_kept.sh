#!/usr/bin/env bash
# The dialog's choices are kept from one start to the next: a start with
# "Windowed" checked, then a start with nothing but Enter opens the game in
# an 800x600 window again. The player has a fresh home of its own and no XDG
# folders set, so the settings go to ~/.config/corvane/corvane.conf.
source "$(dirname "$0")/lib.sh"

home=$E2E_WORK/home
mkdir -m 700 "$home"
settings=$home/.config/corvane/corvane.conf
start_game() {
  e2e_launch env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home" \
    "$E2E_GAME/corvane"
}

# window_size ID: the window's width x height.
window_size() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  e2e_geometry "$1"
  echo "${WIDTH}x$HEIGHT"
}

e2e_start_xvfb 1024x768
e2e_copy_game
cd "$E2E_WORK"

# To the "Options" page, past the players, "Partnerships" and "Slow
# animation" to "Windowed", check it, start.
start_game
e2e_wait_dialog >/dev/null
xdotool key --delay 60 Right Right Right Right Right Right Tab Tab Tab Tab space Return
game=$(e2e_wait_window Corvane 20)
[[ $(window_size "$game") == 800x600 ]] || e2e_fail "the first start is not in a window: $(window_size "$game")"
e2e_escape
[[ -f $settings ]] || e2e_fail "no settings in $settings; the home holds: $(cd "$home" && find . | tr '\n' ' ')"
grep -qx 'windowed=true' "$settings" || e2e_fail "the settings do not keep Windowed: $(tr '\n' ' ' <"$settings")"

start_game
e2e_wait_dialog >/dev/null
xdotool key Return
game=$(e2e_wait_window Corvane 20)
[[ $(window_size "$game") == 800x600 ]] || e2e_fail "Enter alone opened $(window_size "$game"), not the 800x600 window"
e2e_escape
[[ ! -e $XDG_CONFIG_HOME ]] || e2e_fail "the game wrote to \$XDG_CONFIG_HOME while it was not set"
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
