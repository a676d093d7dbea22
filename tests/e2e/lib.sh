# Shared by the end-to-end tests (sourced): an Xvfb of the test's own, a copy
# of the game in a fresh folder, xdotool to drive it and ImageMagick to look
# at the screen. Every wait polls with a deadline instead of sleeping a fixed
# time. On failure the screenshots and logs are kept in $E2E_ARTIFACTS.
#
# From the caller's environment: CORVANE_EXE, CORVANE_PAK (the built program
# and its archive), E2E_ARTIFACTS (where a failed test, or any test when
# E2E_KEEP is set, leaves its screenshots and logs).

set -euo pipefail

# /usr/local/bin may hold stand-ins; the tests want ImageMagick itself.
CONVERT=${E2E_CONVERT:-/usr/bin/convert}
IMPORT=${E2E_IMPORT:-/usr/bin/import}

E2E_NAME=${E2E_NAME:-$(basename "$0" .sh)}
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/corvane-e2e.XXXXXX")
E2E_GAME=$E2E_WORK/game   # the program folder of the copy under test
E2E_SHOTS=$E2E_WORK/shots
mkdir -p "$E2E_GAME" "$E2E_SHOTS"
# The game keeps settings, statistics and the pictures made for a screen in
# the player's folders: the test's own, so that nothing reaches those of the person running it and every test
# starts as a first start does.
E2E_HOME=$E2E_WORK/player
mkdir -m 700 "$E2E_HOME"
export HOME=$E2E_HOME XDG_CONFIG_HOME=$E2E_HOME/.config XDG_DATA_HOME=$E2E_HOME/.local/share \
  XDG_CACHE_HOME=$E2E_HOME/.cache XDG_STATE_HOME=$E2E_HOME/.local/state
# Qt's runtime folder (and the game's, where it uses one) inside the test's
# folder, not the system's temporary folder.
mkdir -m 700 "$E2E_WORK/xdg-runtime"
export XDG_RUNTIME_DIR=$E2E_WORK/xdg-runtime
xvfb_pid=
helper_pids=() # servers a test starts on its Xvfb (a compositor), stopped before it
game_pid=
game_status=
other_pids=() # more games of a test, ended with it
OX=0 # top-left corner of the game's 800x600 picture on the screen
OY=0
KN=1 # the scale the table is drawn at, KN/KD screen pixels per table pixel
KD=1

# e2e_s V: a table length or position V in screen pixels, rounded.
e2e_s() { echo $(((2 * $1 * KN + KD) / (2 * KD))); }

# e2e_scale NUM DEN SCREEN_X SCREEN_Y SCREEN_W SCREEN_H: the table drawn at
# NUM/DEN, centred in the given area of the screen (a window or the screen).
e2e_scale() {
  KN=$1
  KD=$2
  OX=$(($3 + ($5 - $(e2e_s 800)) / 2))
  OY=$(($4 + ($6 - $(e2e_s 600)) / 2))
  e2e_log "table at $KN/$KD from $OX,$OY"
}

e2e_log() { printf '[%s %s] %s\n' "$(date +%T.%3N)" "$E2E_NAME" "$*" >&2; }

e2e_fail() {
  e2e_log "FAIL: $*"
  exit 1
}

e2e_cleanup() {
  local status=$1 pid
  set +e
  for pid in "$game_pid" "${other_pids[@]}"; do
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  local helper
  for helper in "${helper_pids[@]}"; do
    kill "$helper" 2>/dev/null
    wait "$helper" 2>/dev/null
  done
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  if { ((status != 0)) || [[ -n ${E2E_KEEP:-} ]]; } && [[ -n ${E2E_ARTIFACTS:-} ]]; then
    local keep=$E2E_ARTIFACTS/$E2E_NAME shot
    rm -rf "$keep"
    mkdir -p "$keep"
    cp -r "$E2E_SHOTS" "$keep/" 2>/dev/null
    for shot in "$keep"/shots/*.bmp; do
      [[ -e $shot ]] && "$CONVERT" "$shot" "${shot%.bmp}.png" && rm -f "$shot"
    done
    cp "$E2E_WORK"/*.log "$keep/" 2>/dev/null
    ls -laR "$E2E_WORK" >"$keep/work-listing.txt" 2>&1
    e2e_log "screenshots and logs kept in $keep"
    for f in "$E2E_WORK"/game.err.log; do
      [[ -s $f ]] && { e2e_log "the game's stderr:"; cat -v "$f" >&2; }
    done
  fi
  # Read-only folders (the installed copy) must be writable to be removed.
  chmod -R u+w "$E2E_WORK" 2>/dev/null
  rm -rf "$E2E_WORK"
}
trap 'e2e_cleanup $?' EXIT
# Stopped from outside (Ctrl-C, a time-out): still clean up.
trap 'e2e_log "stopped"; exit 1' INT TERM HUP
# A command that fails outside a condition ends the test: say which.
set -o errtrace
trap 'e2e_log "failed (status $?) at ${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND"' ERR

now_ms() { date +%s%3N; }

# ---- the X server -----------------------------------------------------------

# e2e_start_xvfb [WIDTHxHEIGHT]: a server for this test alone, on a display
# number drawn at random from a wide range. Not the lowest free number, as
# Xvfb would choose: a test that kills its server (lost_display) leaves a
# game that may still open its display, and must not find there the server
# another test has just started on the same number.
e2e_start_xvfb() {
  local size=${1:-800x600} number= deadline try
  command -v Xvfb >/dev/null || e2e_fail "Xvfb is missing (Debian package xvfb)"
  command -v xdotool >/dev/null || e2e_fail "xdotool is missing"
  [[ -x $CONVERT && -x $IMPORT ]] || e2e_fail "ImageMagick is missing ($CONVERT, $IMPORT)"
  for try in {1..20}; do
    number=$((10000 + (RANDOM * 32768 + RANDOM) % 20000))
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    : >"$E2E_WORK/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
      3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
    xvfb_pid=$!
    deadline=$(($(now_ms) + 20000))
    # Xvfb writes the number once it listens; it ends if the number is taken.
    until [[ -s $E2E_WORK/display ]]; do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      (($(now_ms) < deadline)) || e2e_fail "Xvfb did not answer on :$number within 20 s"
      sleep 0.05
    done
    [[ -s $E2E_WORK/display ]] && break
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  [[ -n $xvfb_pid ]] || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
  export DISPLAY=:$number
  # Nothing of the test may reach the desktop of the person running it.
  unset WAYLAND_DISPLAY XAUTHORITY
  export QT_QPA_PLATFORM=xcb
  export SDL_AUDIODRIVER=${E2E_AUDIODRIVER:-dummy}
  e2e_log "Xvfb $size on $DISPLAY"
}

# Whether the test's X server still runs, and what it said: for a failure
# that may come from the server rather than the game.
e2e_server_state() {
  if [[ -z $xvfb_pid ]]; then
    echo "no X server started"
  elif kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb $xvfb_pid on $DISPLAY still runs"
  else
    echo "Xvfb $xvfb_pid on $DISPLAY has ended: $(tail -n 5 "$E2E_WORK/xvfb.log" | tr '\n' ' ')"
  fi
}

# ---- the game ---------------------------------------------------------------

# The program and its archive, copied into the fresh program folder.
e2e_copy_game() {
  cp "$CORVANE_EXE" "$E2E_GAME/corvane"
  cp "$CORVANE_PAK" "$E2E_GAME/res126.pak"
}

# e2e_launch COMMAND...: starts the game in the background; its output goes
# to logs outside the program folder.
e2e_launch() {
  "$@" >"$E2E_WORK/game.out.log" 2>"$E2E_WORK/game.err.log" &
  game_pid=$!
  e2e_log "started $* (pid $game_pid)"
}

# True while the game's process lives (a zombie counts as ended).
e2e_game_running() {
  local stat
  stat=$(cat "/proc/$game_pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# e2e_wait_exit SECONDS: waits for the game to end; sets game_status.
e2e_wait_exit() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while e2e_game_running; do
    if (($(now_ms) >= deadline)); then
      e2e_shot still-running >/dev/null
      e2e_fail "the game did not end within $1 s"
    fi
    sleep 0.05
  done
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=
  e2e_log "the game ended with status $game_status"
}

e2e_expect_status() {
  [[ $game_status == "$1" ]] || e2e_fail "exit status $game_status, expected $1"
}

# e2e_expect_folder DIR NAME...: DIR holds exactly the entries NAME...
e2e_expect_folder() {
  local dir=$1 have want
  shift
  have=$(cd "$dir" && ls -A | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [[ $have == "$want" ]] || e2e_fail "$dir holds [$have], expected [$want]"
}

# e2e_archive_without ARCHIVE FILE...: the game's archive written to ARCHIVE
# from the asset tree without the FILEs (relative to the tree).
e2e_archive_without() {
  local archive=$1 file
  shift
  rm -rf "$E2E_WORK/tree"
  cp -r "$CORVANE_ASSET_TREE" "$E2E_WORK/tree"
  for file in "$@"; do
    rm "$E2E_WORK/tree/$file"
  done
  "$CORVANE_PAK_TOOL" create "$archive" --from "$E2E_WORK/tree" 2>"$E2E_WORK/pak.log"
}

# ---- windows ----------------------------------------------------------------

# The mapped top-level windows, one id a line. (xdotool cannot match the
# names SDL gives its windows, so windows are listed and named one by one.)
e2e_visible_windows() {
  local root
  root=$(xdotool search --maxdepth 0 --classname '' 2>/dev/null | head -n 1) || true
  xdotool search --onlyvisible --maxdepth 1 --classname '' 2>/dev/null | grep -vx "${root:-none}" || true
}

# e2e_windows_named NAME: the ids of the mapped top-level windows of that
# exact name, one a line.
e2e_windows_named() {
  local id
  for id in $(e2e_visible_windows); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
  done
  return 0
}

# e2e_window_named NAME [WIDTHxHEIGHT]: the id of a mapped top-level window
# of that exact name (and size), if there is one.
e2e_window_named() {
  local id name size
  for id in $(e2e_visible_windows); do
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ $name == "$1" ]] || continue
    if [[ -n ${2:-} ]]; then
      size=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | awk -F= '/^WIDTH/{w=$2}/^HEIGHT/{h=$2}END{print w "x" h}')
      [[ $size == "$2" ]] || continue
    fi
    echo "$id"
    return 0
  done
  return 1
}

# e2e_wait_window NAME SECONDS [WIDTHxHEIGHT]: prints the window's id. A
# window may be replaced soon after it appears (SDL makes the game window
# anew for its renderer): the one that counts is still there half a second
# later.
e2e_wait_window() {
  local deadline=$(($(now_ms) + $2 * 1000)) id
  until id=$(e2e_window_named "$1" "${3:-}") && sleep 0.5 \
    && [[ $(e2e_window_named "$1" "${3:-}") == "$id" ]]; do
    e2e_game_running || e2e_fail "the game ended before a window \"$1\" appeared"
    if (($(now_ms) >= deadline)); then
      e2e_shot no-window >/dev/null
      e2e_fail "no window \"$1\" within $2 s"
    fi
    sleep 0.1
  done
  echo "$id"
}

# e2e_point X Y: moves the pointer to X, Y on the screen.
e2e_point() {
  local try
  for try in 1 2 3; do
    xdotool mousemove "$1" "$2" && return 0
    sleep 0.2
  done
  e2e_fail "the pointer did not move to $1, $2"
}

# Sets WINDOW, X, Y, WIDTH, HEIGHT for window $1.
e2e_geometry() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$1") || e2e_fail "window $1 is gone"
  eval "$shell"
}

# Points at the middle of window $1 and gives it the keyboard, as a click
# would on a desktop (Xvfb has no window manager to do it).
e2e_focus() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  e2e_geometry "$1"
  e2e_point $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  xdotool windowfocus --sync "$1"
}

# e2e_wait_dialog: waits for the options dialog, painted and ready for keys;
# prints its id.
e2e_wait_dialog() {
  local id a b deadline WINDOW X Y WIDTH HEIGHT SCREEN
  id=$(e2e_wait_window "Corvane (Freeware)" 20)
  e2e_focus "$id"
  # Painted: two pictures of it in a row agree, and it is not black. Judged
  # on the dialog's own place, which on a large screen is a small part of it.
  e2e_geometry "$id"
  local OX=$X OY=$Y KN=1 KD=1
  deadline=$(($(now_ms) + 10000))
  a=$(e2e_signature "$(e2e_shot dialog)" 0 0 "$WIDTH" "$HEIGHT")
  while :; do
    sleep 0.2
    b=$(e2e_signature "$(e2e_shot dialog)" 0 0 "$WIDTH" "$HEIGHT")
    [[ $a == "$b" ]] && (($(e2e_rgb "$(e2e_last_shot)" 0 0 "$WIDTH" "$HEIGHT" | awk '{print $1+$2+$3}') > 30)) && break
    (($(now_ms) < deadline)) || e2e_fail "the dialog did not settle"
    a=$b
  done
  echo "$id"
}

# ---- pictures ---------------------------------------------------------------

# e2e_shot LABEL: a screenshot of the whole screen; prints its file. Taken as
# BMP, which costs nothing to write and read (PNG's compression is most of a
# screenshot's time); the shots kept after a failure are made PNGs.
e2e_shot() {
  local file=$E2E_SHOTS/$(date +%H%M%S.%3N)-$1.bmp try
  for try in 1 2 3; do
    "$IMPORT" -silent -window root "$file" 2>>"$E2E_WORK/import.log" && break
    ((try < 3)) || e2e_fail "no screenshot: $(tail -n 3 "$E2E_WORK/import.log"); $(e2e_server_state)"
    sleep 0.2
  done
  echo "$file" >"$E2E_WORK/last-shot"
  echo "$file"
}

e2e_last_shot() { cat "$E2E_WORK/last-shot"; }

# e2e_geometry_of X Y W H: the crop geometry of a region of the game picture
# (table coordinates, the picture at OX, OY on the screen).
e2e_geometry_of() {
  echo "$(e2e_s "$3")x$(e2e_s "$4")+$((OX + $(e2e_s "$1")))+$((OY + $(e2e_s "$2")))"
}

# The region X Y W H of a screenshot.
e2e_crop() {
  "$CONVERT" "$1" -crop "$(e2e_geometry_of "${@:2:4}")" +repage "${@:6}"
}

# What a pixel must be to count as a card face's ivory white, and as the
# keyboard highlight's gold.
readonly FACE_FX='r>0.7 && g>0.7 && b>0.6'
readonly GOLD_FX='r>0.6 && g>0.45 && b<0.5 && r>b+0.3'
# Mostly card face: the share of face pixels, in percent.
readonly FACE_SHARE=60

# e2e_regions SHOT MEASURE X Y W H [MEASURE X Y W H...]: one line a region,
# all from one reading of SHOT. MEASURE is face or gold (the share of the
# region's pixels in percent) or sig (a signature of its pixels).
e2e_regions() {
  local shot=$1 args=()
  shift
  while (($# >= 5)); do
    args+=(\( mpr:shot -crop "$(e2e_geometry_of "${@:2:4}")" +repage)
    case $1 in
      face) args+=(-fx "$FACE_FX" -format '%[fx:round(100*mean)]\n') ;;
      gold) args+=(-fx "$GOLD_FX" -format '%[fx:round(100*mean)]\n') ;;
      sig) args+=(-format '%#\n') ;;
      *) e2e_fail "no measure $1" ;;
    esac
    args+=(-write info:- \) +delete)
    shift 5
  done
  "$CONVERT" "$shot" -write mpr:shot "${args[@]}" null:
}

# e2e_edge_contrast SHOT X Y W H: the largest brightness step (0..255) between
# two neighbouring pixels of the region: how hard its sharpest edge is.
e2e_edge_contrast() {
  e2e_crop "$@" -colorspace Gray \( +clone -roll +1+0 \) -compose difference -composite \
    -crop +1+0 +repage -format '%[fx:round(255*maxima)]' info:
}

# e2e_rgb SHOT X Y W H: the mean red, green and blue (0..255) of the region.
e2e_rgb() {
  e2e_crop "$@" -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:
}

# e2e_face_share SHOT X Y W H: percentage of the region in a card face's
# ivory white.
e2e_face_share() {
  e2e_regions "$1" face "${@:2}"
}

e2e_signature() {
  e2e_regions "$1" sig "${@:2}"
}

# The dark green cloth: green well above red and blue, and dark.
e2e_is_cloth() {
  e2e_rgb "$@" | awk '{ exit !($2 >= $1 + 40 && $2 >= $3 + 20 && $2 < 170) }'
}

# A card back: dark blue.
e2e_is_back() {
  e2e_rgb "$@" | awk '{ exit !($3 >= $2 + 20 && $3 >= $1 + 30 && $3 < 200) }'
}

# Mostly card face.
e2e_is_face() {
  (($(e2e_face_share "$@") >= FACE_SHARE))
}

# e2e_expect WHAT DESCRIPTION SHOT X Y W H: fails unless e2e_is_WHAT holds.
e2e_expect() {
  local what=$1 description=$2
  shift 2
  "e2e_is_$what" "$@" || e2e_fail "$description: region $2,$3 ${4}x$5 is not $what (mean RGB $(e2e_rgb "$@"), face $(e2e_face_share "$@")%) in $(basename "$1" .bmp)"
}

# ---- playing ----------------------------------------------------------------

# Layout of the 800x600 table: the human's ten cards start at x 175, 33 apart,
# 102 by 153 at y 420; the human's card lands at (355, 245) plus a jitter of
# at most (19, 15). The strip just above the hand row is covered by that
# card whatever the jitter, and by no other seat's card.
readonly SPOT_STRIP=(374 389 82 8)
# A card lands within 8 px of its place, so the human's may stop with its
# lower edge a few rows above that strip; the strip above it then shows it.
readonly SPOT_STRIP_ABOVE=(374 381 82 8)

# e2e_human_card_on_table SHOT BEFORE: the human's card is on its table spot
# in SHOT (BEFORE: a screenshot from before the play, where the strip above
# may already hold another seat's card).
e2e_human_card_on_table() {
  local spot above
  { read -r spot && read -r above; } < <(e2e_regions "$1" face "${SPOT_STRIP[@]}" face "${SPOT_STRIP_ABOVE[@]}")
  ((spot >= FACE_SHARE)) && return 0
  ((above >= FACE_SHARE)) && ! e2e_is_face "$2" "${SPOT_STRIP_ABOVE[@]}"
}
# The right edge of the tenth card: there only while the hand is full and
# laid out for play (during the deal the row starts further left).
readonly FULL_HAND_EDGE=(560 430 12 130)
# Where the pointer waits: over no region the tests look at.
readonly POINTER_X=590 POINTER_Y=300

# e2e_wait_human_turn SECONDS: waits until the full hand is shown and the
# picture has not changed for longer than the pause after a computer's card
# (1.35 s): then the game waits for the human. Prints the last screenshot.
e2e_wait_human_turn() {
  local deadline=$(($(now_ms) + $1 * 1000)) since last= sig face shot prev=
  e2e_point $((OX + $(e2e_s $POINTER_X))) $((OY + $(e2e_s $POINTER_Y)))
  since=$(now_ms)
  while :; do
    e2e_game_running || e2e_fail "the game ended while waiting for the human's turn"
    shot=$(e2e_shot wait-turn)
    # The clock in the bottom row may change while we wait.
    { read -r sig && read -r face; } < <(e2e_regions "$shot" sig 0 0 800 560 face "${FULL_HAND_EDGE[@]}")
    if [[ $sig == "$last" ]] && ((face >= FACE_SHARE)); then
      if (($(now_ms) - since >= 2600)); then
        echo "$shot"
        return 0
      fi
    else
      last=$sig
      since=$(now_ms)
    fi
    (($(now_ms) < deadline)) || e2e_fail "no human's turn within $1 s"
    [[ -n $prev ]] && rm -f "$prev"
    prev=$shot
    sleep 0.2
  done
}

# Clicks every card of the human's full hand from right to left, one click
# every few frames so that each is seen where it was made.
e2e_click_hand() {
  local args=() i x
  for i in 9 8 7 6 5 4 3 2 1 0; do
    x=$((175 + 33 * i + 16))
    ((i == 9)) && x=$((175 + 33 * i + 60))
    args+=(mousemove $((OX + $(e2e_s $x))) $((OY + $(e2e_s 500))) click 1 sleep 0.05)
  done
  xdotool "${args[@]}"
}

# e2e_click_hand_watched: e2e_click_hand with screenshots taken beside it;
# prints them in the order taken.
e2e_click_hand_watched() {
  local list=$E2E_WORK/watched stop=$E2E_WORK/watched.stop watcher
  : >"$list"
  rm -f "$stop"
  (until [[ -e $stop ]]; do e2e_shot played >>"$list"; done) &
  watcher=$!
  e2e_click_hand
  : >"$stop"
  wait "$watcher"
  rm -f "$stop"
  cat "$list"
}

# e2e_play_card TURN_SHOT: plays a card of the human's full hand (illegal
# cards ignore the click, so one round of clicks plays exactly one legal
# card) and waits until it lies on the table; prints that screenshot. The
# pointer goes back where it was in TURN_SHOT, so the hand row differs from
# it only by the cards that left. A round that a busy machine made too fast
# for the game, leaving the hand as it was, is repeated. The card that ends
# a trick rests on the table for only 1.35 s, which a busy machine's round of
# clicks can outlast: then a screenshot taken during the round shows it.
e2e_play_card() {
  local turn=$1 round deadline shot hand watched
  local -r row=(170 420 410 155)
  e2e_expect cloth "the human's table spot before the click" "$turn" "${SPOT_STRIP[@]}"
  hand=$(e2e_signature "$turn" "${row[@]}")
  for round in 1 2 3; do
    watched=$(e2e_click_hand_watched)
    e2e_point $((OX + $(e2e_s $POINTER_X))) $((OY + $(e2e_s $POINTER_Y)))
    deadline=$(($(now_ms) + 4000))
    while (($(now_ms) < deadline)); do
      shot=$(e2e_shot played)
      if e2e_human_card_on_table "$shot" "$turn" && [[ $(e2e_signature "$shot" "${row[@]}") != "$hand" ]]; then
        echo "$shot"
        return 0
      fi
      sleep 0.1
    done
    if [[ $(e2e_signature "$shot" "${row[@]}") != "$hand" ]]; then
      for shot in $watched; do
        if e2e_human_card_on_table "$shot" "$turn"; then
          e2e_log "the card was seen on the table only during the round of clicks"
          echo "$shot"
          return 0
        fi
      done
      e2e_fail "a card left the human's hand but was not seen on the table"
    fi
    e2e_log "round $round of clicks played no card"
  done
  e2e_fail "no card of the human's reached the table"
}

# e2e_expect_sharp_hand SHOT: the hardest edge among the rank indices of the
# human's full hand is at least as hard as a heart's index in the 1x picture
# shown 1:1 (a spade's is harder, a club's softer: ten cards nearly always
# hold a heart or a spade).
readonly SHARP_EDGE=150
e2e_expect_sharp_hand() {
  local i best=0 c
  for i in 0 1 2 3 4 5 6 7 8 9; do
    c=$(e2e_edge_contrast "$1" $((175 + 33 * i + 2)) 422 28 40)
    ((c > best)) && best=$c
  done
  e2e_log "hardest edge of the hand's corners: $best"
  ((best >= SHARP_EDGE)) || e2e_fail "the card corners are soft: hardest edge $best < $SHARP_EDGE in $(basename "$1" .bmp)"
}

# e2e_gold_share SHOT X Y W H: percentage of the region in the keyboard
# highlight's gold.
e2e_gold_share() {
  e2e_regions "$1" gold "${@:2}"
}

# Just above the human's hand row, where the top of the highlight lies, and
# the least share of gold its frame gives there (around the strip of one
# card that its neighbour leaves).
readonly HIGHLIGHT_STRIP=(172 417 393 2)
readonly HIGHLIGHT_GOLD=3
# Right of the human's hand, below the right seat's, and below the sheet's
# title: cloth and card backs in play, the score page's paper on the sheet.
readonly SHEET_PATCH=(580 420 40 80)
readonly SHEET_TITLE_PATCH=(300 60 200 30)

# e2e_play_hand_by_keys SECONDS: plays the rest of the hand with the keyboard
# and waits for the score sheet; prints its screenshot. Right is pressed
# until the highlight first shows; from then on it starts on a card the
# human may play at each turn, and Return is pressed only while it shows, so
# no Return can reach the score sheet and start the next hand.
e2e_play_hand_by_keys() {
  local deadline=$(($(now_ms) + $1 * 1000)) shot played=0 shown= patch title gold
  while :; do
    e2e_game_running || e2e_fail "the game ended during the hand"
    [[ -n $shown ]] || xdotool key Right
    sleep 0.3
    shot=$(e2e_shot by-keys)
    { read -r patch && read -r title && read -r gold; } \
      < <(e2e_regions "$shot" face "${SHEET_PATCH[@]}" face "${SHEET_TITLE_PATCH[@]}" gold "${HIGHLIGHT_STRIP[@]}")
    if ((patch >= FACE_SHARE && title >= FACE_SHARE)); then
      e2e_log "score sheet after $played cards played by keys"
      echo "$shot"
      return 0
    fi
    if ((gold >= HIGHLIGHT_GOLD)); then
      shown=1
      xdotool key Return
      played=$((played + 1))
      sleep 0.5
    fi
    (($(now_ms) < deadline)) || e2e_fail "no score sheet within $1 s ($played cards played by keys)"
    [[ -n ${E2E_KEEP_SHOTS:-} ]] || rm -f "$shot"
  done
}

# e2e_escape: Escape to the game window; the game must end with status 0.
e2e_escape() {
  xdotool key Escape
  e2e_wait_exit 15
  e2e_expect_status 0
}

# e2e_dismiss_report BOX FUNCTION: Return in the message box BOX ends the
# game with status 1, and its stderr holds the failure report of FUNCTION.
e2e_dismiss_report() {
  e2e_shot message-box >/dev/null
  e2e_focus "$1"
  xdotool key Return
  e2e_wait_exit 10
  e2e_expect_status 1
  e2e_expect_report "$2"
}

# e2e_expect_report FUNCTION: the game's stderr holds the failure report of
# FUNCTION: its heading, CR LF, "Error Number: " and a number, CR LF, and a
# description.
e2e_expect_report() {
  local err re
  err=$(cat "$E2E_WORK/game.err.log")
  re="Error in function $1\\(\\) "$'\r\n'"Error Number: -?[0-9]+"$'\r\n'"[^"$'\r\n'"]+"
  [[ $err =~ $re ]] || e2e_fail "no report of $1() on stderr: $(cat -v "$E2E_WORK/game.err.log")"
  e2e_log "report: $(printf '%s' "${BASH_REMATCH[0]}" | tr '\r\n' '  ')"
}
