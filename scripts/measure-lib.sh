# Figures of a running process, for the measuring scripts (sourced after
# tests/e2e/lib.sh).

# utime + stime of the whole process in clock ticks (fields 14 and 15,
# counted after the parenthesised command name, which may hold spaces);
# threads that ended are included.
process_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat") || return 1
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

# "NS SWITCHES": nanoseconds on CPU and context switches, summed over the
# process's threads now.
thread_totals() {
  local task ns=0 sw=0 run v n
  for task in /proc/"$1"/task/*; do
    read -r run _ <"$task/schedstat" 2>/dev/null || continue
    v=$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status" 2>/dev/null) || continue
    ns=$((ns + run))
    sw=$((sw + v))
  done
  echo "$ns $sw"
}

# idle_figures PID SECONDS: prints "CPU_PERCENT WAKEUPS_PER_SECOND".
idle_figures() {
  local ns0 sw0 ns1 sw1 t0 t1
  read -r ns0 sw0 < <(thread_totals "$1")
  t0=$(now_ms)
  sleep "$2"
  read -r ns1 sw1 < <(thread_totals "$1")
  t1=$(now_ms)
  awk -v ns=$((ns1 - ns0)) -v sw=$((sw1 - sw0)) -v ms=$((t1 - t0)) \
    'BEGIN { printf "%.3f %.1f\n", 100 * ns / 1e6 / ms, sw / (ms / 1000) }'
}

peak_rss_mib() {
  awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}

# wait_screen_still WIDTH HEIGHT SECONDS PERCENT: waits (at most 90 s) until
# the top PERCENT of the screen has not changed for SECONDS.
wait_screen_still() {
  local h=$(($2 * $4 / 100)) last= sig since deadline=$(($(now_ms) + 90000)) shot
  since=$(now_ms)
  while :; do
    shot=$(e2e_shot still)
    sig=$(e2e_signature "$shot" 0 0 "$1" "$h")
    rm -f "$shot"
    if [[ $sig == "$last" ]]; then
      (($(now_ms) - since >= $3 * 1000)) && return 0
    else
      last=$sig
      since=$(now_ms)
    fi
    (($(now_ms) < deadline)) || e2e_fail "the screen did not settle"
    sleep 0.2
  done
}
