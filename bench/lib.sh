# Shared helpers for bench/peers/*.sh (sourced by bench/run).
# BENCH is the driver, WORK a scratch folder kept between peers.

# field LINE KEY: prints the value of KEY=value in a task line.
field() { sed -n "s/.*[ ]$2=\([^ ]*\).*/\1/p" <<<"$1"; }

# peer_time CMD...: runs a peer command, prints "seconds peak_mib".
peer_time() {
  local f
  f=$(mktemp)
  /usr/bin/time -o "$f" -f '%e %M' "$@" >/dev/null 2>&1
  awk 'END {printf "%.3f %.1f\n", $1, $2/1024}' "$f"
  rm -f "$f"
}

# peer_cpu CMD...: runs a peer command, prints "cpu_seconds peak_mib"
# (user plus system time of the whole process, children included).
peer_cpu() {
  local f
  f=$(mktemp)
  /usr/bin/time -o "$f" -f '%U %S %M' "$@" >/dev/null 2>&1
  awk 'END {printf "%.3f %.1f\n", $1 + $2, $3/1024}' "$f"
  rm -f "$f"
}

# ours_cpu CMD...: runs a calamint-bench task, prints its result line with
# whole_cpu=<user+sys of the whole process, start-up included>.
ours_cpu() {
  local f out
  f=$(mktemp)
  out=$(/usr/bin/time -o "$f" -f '%U %S' "$@" 2>/dev/null)
  echo "$out whole_cpu=$(awk 'END {printf "%.3f", $1 + $2}' "$f")"
  rm -f "$f"
}

# compare TASK OURS_SEC OURS_MIB PEER_NAME PEER_SEC PEER_MIB [EXTRA]
compare() {
  awk -v t="$1" -v os="$2" -v om="$3" -v pn="$4" -v ps="$5" -v pm="$6" -v ex="$7" 'BEGIN {
    rs = (ps > 0) ? os / ps : 0; rm = (pm > 0) ? om / pm : 0;
    printf "%-12s ours: %8.3fs %8.1f MiB | %s: %8.3fs %8.1f MiB | ratio time %.2fx memory %.2fx %s\n",
           t, os, om, pn, ps, pm, rs, rm, ex }'
}

# timed OUT CMD...: removes OUT (unless empty), runs CMD (the whole process), prints
# "wall_seconds cpu_seconds peak_mib"; CMD's stdout is left in $WORK/timed.out.
timed() {
  local out=$1 f
  shift
  f=$(mktemp)
  [ -z "$out" ] || rm -f "$out"
  if ! /usr/bin/time -o "$f" -f '%e %U %S %M' "$@" >"$WORK/timed.out" 2>/dev/null; then
    rm -f "$f"
    echo "0 0 0"
    return 1
  fi
  awk 'END {printf "%.3f %.3f %.1f\n", $1, $2 + $3, $4/1024}' "$f"
  rm -f "$f"
}

# faster A B: true when the first field of A is smaller than that of B.
faster() { awk -v a="${1%% *}" -v b="${2%% *}" 'BEGIN { exit !(a < b) }'; }

# hex_compare TASK OURS CP DD EXTRA: OURS, CP and DD (optional) are
# "wall cpu mib" from timed; prints the line with both ratios and the load.
hex_compare() {
  local -a o c d
  read -r -a o <<<"$2"
  read -r -a c <<<"$3"
  read -r -a d <<<"${4:-}"
  local more="cpu_ours=${o[1]}s cpu_cp=${c[1]}s"
  if [ ${#d[@]} -eq 3 ]; then
    more="$more $(awk -v o="${o[0]}" -v w="${d[0]}" -v cpu="${d[1]}" \
      'BEGIN { printf "dd_fsync=%.3fs cpu_dd=%.3fs ratio_dd %.2fx", w, cpu, (w > 0) ? o / w : 0 }')"
  fi
  compare "$1" "${o[0]}" "${o[2]}" cp "${c[0]}" "${c[2]}" "$more $5 load_avg=$(cut -d' ' -f1 /proc/loadavg)"
}

# The load: other processes' share of the machine while a task ran.
# The 1-minute load average also counts our own benchmark processes (a
# run of tasks pushes it towards 1 on an idle machine), so each task
# measures the others directly: busy CPU time of the whole machine from
# /proc/stat less the CPU time of our own children, over the wall time.
LOAD_LIMIT=0.5

# busy_ticks: busy clock ticks of all CPUs since boot.
busy_ticks() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8 + $9; exit }' /proc/stat; }

# own_ticks: clock ticks used by this shell's finished children.
own_ticks() { awk '{ print $16 + $17 }' "/proc/$$/stat"; }

# print_load_banner: the load average before anything starts.
print_load_banner() {
  local avg
  read -r -a avg </proc/loadavg
  echo "load average before the run: ${avg[0]} ${avg[1]} ${avg[2]} (1, 5, 15 min; $(nproc) cores)"
  if awk -v l="${avg[0]}" -v m="$LOAD_LIMIT" 'BEGIN { exit !(l > m) }'; then
    echo "the machine is busy (load above $LOAD_LIMIT): figures measured meanwhile end with LOADED"
  fi
}

# load_mark_start: remembers the counters before a task.
load_mark_start() {
  LOAD_T0=$(date +%s.%N)
  LOAD_BUSY0=$(busy_ticks)
  LOAD_OWN0=$(own_ticks)
  LOAD_AVG0=$(cut -d' ' -f1 /proc/loadavg)
}

# load_mark_lines: copies a task's output, each line followed by the load
# the others put on the machine meanwhile (in cores), marked LOADED above
# the limit.
load_mark_lines() {
  local wall busy own hz
  wall=$(awk -v a="$LOAD_T0" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  busy=$(($(busy_ticks) - LOAD_BUSY0))
  own=$(($(own_ticks) - LOAD_OWN0))
  hz=$(getconf CLK_TCK)
  awk -v w="$wall" -v b="$busy" -v o="$own" -v hz="$hz" -v avg="$LOAD_AVG0" -v m="$LOAD_LIMIT" '
    BEGIN { others = (w > 0) ? (b - o) / hz / w : 0; if (others < 0) others = 0 }
    NF == 0 { next }
    { mark = (others > m) ? " LOADED" : "";
      printf "%s load_others=%.2f load_avg=%s%s\n", $0, others, avg, mark }'
}
