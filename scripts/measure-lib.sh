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
    read -r run _ 2>/dev/null <"$task/schedstat" || continue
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

# The process and every process below it, one PID a line.
process_tree() {
  local pids=("$1") i=0 child
  while ((i < ${#pids[@]})); do
    for child in $(cat /proc/"${pids[i]}"/task/*/children 2>/dev/null); do
      pids+=("$child")
    done
    i=$((i + 1))
  done
  printf '%s\n' "${pids[@]}"
}

# utime + stime of the whole tree in clock ticks: each live process with its
# ended threads, and the children it has reaped (cutime + cstime), so that
# every tick is counted once.
tree_ticks() {
  local pid stat sum=0
  for pid in $(process_tree "$1"); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    stat=${stat##*) }
    sum=$((sum + $(awk '{ print $12 + $13 + $14 + $15 }' <<<"$stat")))
  done
  echo "$sum"
}

# "TID NS SWITCHES" for every thread of the tree now.
tree_thread_counters() {
  local pid task run v
  for pid in $(process_tree "$1"); do
    for task in /proc/"$pid"/task/*; do
      read -r run _ 2>/dev/null <"$task/schedstat" || continue
      v=$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status" 2>/dev/null) || continue
      echo "${task##*/} $run $v"
    done
  done
}

# idle_figures over the tree: "CPU_PERCENT WAKEUPS_PER_SECOND". A thread that
# ends meanwhile is left out (its counters go with it); one that starts
# counts from zero.
tree_idle_figures() {
  local before after t0 t1
  before=$(tree_thread_counters "$1")
  t0=$(now_ms)
  sleep "$2"
  after=$(tree_thread_counters "$1")
  t1=$(now_ms)
  awk -v ms=$((t1 - t0)) 'FNR == NR { ns[$1] = $2; sw[$1] = $3; next }
    { dns += $2 - ns[$1]; dsw += $3 - sw[$1] }
    END { printf "%.3f %.1f\n", 100 * dns / 1e6 / ms, dsw / (ms / 1000) }' \
    <(echo "$before") <(echo "$after")
}

# The peak RSS of the processes of the tree, added up (an upper bound of the
# tree's peak: each process's peak may come at another time).
tree_peak_rss_mib() {
  local pid kb=0 v
  for pid in $(process_tree "$1"); do
    v=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || continue
    kb=$((kb + ${v:-0}))
  done
  awk -v kb="$kb" 'BEGIN { printf "%.1f\n", kb / 1024 }'
}

# ticks_percent TICKS SECONDS: the share of one core.
ticks_percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
