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
