#!/usr/bin/env bash
# The program's command line without any display: --help and --version
# answer on stdout with status 0, a wrong word is two lines on stderr and
# status 2, and a start with no display to open is the one line "corvane: no
# display: ..." and status 1, where Qt would abort. Each case runs in a
# folder of its own with core files allowed, and must leave it empty: no
# case may end on a signal or write a core file.
source "$(dirname "$0")/lib.sh"

version=${CORVANE_VERSION:?the project version}
e2e_copy_game
mkdir -m 700 "$E2E_WORK/runtime"
# A display number nobody serves, and a Wayland socket nobody listens on.
dead=
for n in $(seq $((7000 + RANDOM % 1000)) 8999); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    dead=:$n
    break
  fi
done
[[ -n $dead ]] || e2e_fail "found no unused display number"

# case | environment (NAME=VALUE ...) | arguments | status | stdout | stderr
# stdout and stderr: "help" (the usage, every option), "version", "empty",
# or a pattern for the whole of it (grep -E on one line, "$dead" replaced).
readonly CASES="
help              |                                       | --help             | 0 | help    | empty
help_short        |                                       | -h                 | 0 | help    | empty
help_first        |                                       | --help --fast      | 0 | help    | empty
version           |                                       | --version          | 0 | version | empty
unknown_option    |                                       | --fast             | 2 | empty   | ^corvane: unknown option '--fast'\\\\nTry 'corvane --help' for more information\\.\\\\n$
stray_argument    |                                       | four               | 2 | empty   | ^corvane: unexpected argument 'four'\\\\nTry 'corvane --help' for more information\\.\\\\n$
missing_value     |                                       | --verbose -display | 2 | empty   | ^corvane: option '-display' needs a value\\\\nTry 'corvane --help' for more information\\.\\\\n$
no_display        |                                       |                    | 1 | empty   | ^corvane: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\\\\n$
no_display_qt     | QT_QPA_PLATFORM=xcb                   | --verbose          | 1 | empty   | ^corvane: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\\\\n$
dead_x            | DISPLAY=DEAD                          |                    | 1 | empty   | ^corvane: no display: the X display \"DEAD\" does not answer, and WAYLAND_DISPLAY is not set\\\\n$
dead_wayland      | WAYLAND_DISPLAY=wayland-e2e           |                    | 1 | empty   | ^corvane: no display: DISPLAY is not set, and the Wayland display \"wayland-e2e\" does not answer\\\\n$
dead_both         | DISPLAY=DEAD WAYLAND_DISPLAY=wayland-e2e | -platform wayland | 1 | empty | ^corvane: no display: the X display \"DEAD\" does not answer, and the Wayland display \"wayland-e2e\" does not answer\\\\n$
"

# The help names every option, each at the start of its line.
help_ok() {
  local text=$1 option
  [[ $text == "Usage: corvane [OPTION]..."$'\n'* ]] || return 1
  for option in "-h, --help" "--version" "--verbose" "-display NAME" "-platform NAME" "-style NAME" "-reverse"; do
    grep -qE "^ +$(sed 's/[.]/\\./g' <<<"$option")( |$)" <<<"$text" || return 1
  done
}

# matches WANT FILE: the file's whole text is as WANT says (line breaks
# written as \n for a pattern).
matches() {
  local want=$1 file=$2 text
  text=$(cat "$file"; echo x)
  text=${text%x}
  case $want in
    empty) [[ -z $text ]] ;;
    help) help_ok "$text" ;;
    version) [[ $text == "corvane $version"$'\n' ]] ;;
    *) printf '%s' "$text" | awk 'BEGIN { ORS = "\\n" } { print }' | grep -qE "${want//DEAD/$dead}" ;;
  esac
}

while IFS='|' read -r name environment arguments status out err; do
  name=$(xargs <<<"$name")
  [[ -n $name ]] || continue
  environment=${environment//DEAD/$dead}
  read -r -a env_words <<<"$environment"
  read -r -a arg_words <<<"$arguments"
  status=$(xargs <<<"$status")
  out=$(xargs <<<"$out")
  err=$(sed 's/^ *//; s/ *$//' <<<"$err")
  folder=$E2E_WORK/case-$name
  mkdir "$folder"
  got=0
  (
    cd "$folder" || exit 99
    ulimit -c unlimited 2>/dev/null
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
      XDG_RUNTIME_DIR="$E2E_WORK/runtime" "${env_words[@]}" "$E2E_GAME/corvane" "${arg_words[@]}" \
      >"$E2E_WORK/$name.out.log" 2>"$E2E_WORK/$name.err.log"
  ) || got=$?
  e2e_log "$name: status $got, stderr: $(head -c 200 "$E2E_WORK/$name.err.log" | tr '\n' '|')"
  ((got < 128)) || e2e_fail "$name: ended on signal $((got - 128))"
  [[ -z $(ls -A "$folder") ]] || e2e_fail "$name: left [$(ls -A "$folder" | tr '\n' ' ')] in its folder"
  [[ $got == "$status" ]] || e2e_fail "$name: status $got, expected $status"
  matches "$out" "$E2E_WORK/$name.out.log" || e2e_fail "$name: stdout is not $out: $(cat -A "$E2E_WORK/$name.out.log")"
  matches "$err" "$E2E_WORK/$name.err.log" || e2e_fail "$name: stderr is not $err: $(cat -A "$E2E_WORK/$name.err.log")"
done <<<"$CASES"
e2e_expect_folder "$E2E_GAME" corvane res126.pak
[[ -z $(ls -A "$E2E_WORK/runtime") ]] || e2e_fail "the runtime folder holds [$(ls -A "$E2E_WORK/runtime")]"
e2e_log "passed"
