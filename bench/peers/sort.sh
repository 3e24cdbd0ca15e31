# sort: the line sort engine beside `LC_ALL=C sort` on 1 million
# "word;number;text" lines: the whole line, and the numeric second field.
# Both sorts are stable (sort -s), so ties keep the file's order and the
# outputs must be identical. Both sides are whole processes that read the
# file and write the result to a file; cpu is user plus system time.
input="$WORK/sort-1m.txt"
[ -s "$input" ] || awk 'BEGIN { srand(7);
  split("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu", w, " ");
  for (i = 0; i < 1000000; i++) {
    n = int(rand() * 2000000) - 1000000;
    if (i % 5 == 0) n = n / 100;
    printf "%s%d;%s;%s text %d\n", w[int(rand() * 12) + 1], int(rand() * 1000), n, w[int(rand() * 12) + 1], i % 97 }
}' >"$input"

sort_pair() { # NAME PEER_ARGS -- OUR_ARGS...
  local name=$1 peer_args=$2; shift 2
  local -a o p
  local same
  read -r -a o <<<"$(timed "$input.sorted" "$BENCH" sort "$input" "$@")"
  # shellcheck disable=SC2086
  read -r -a p <<<"$(timed "$WORK/sort-peer.out" env LC_ALL=C sort $peer_args -o "$WORK/sort-peer.out" "$input")"
  same=$(cmp -s "$input.sorted" "$WORK/sort-peer.out" && echo same || echo DIFFERENT)
  compare "$name" "${o[0]}" "${o[2]}" "sort" "${p[0]}" "${p[2]}" \
    "$(awk -v a="${o[1]}" -v b="${p[1]}" 'BEGIN { printf "cpu_ours=%.3fs cpu_sort=%.3fs ratio_cpu %.2fx", a, b, (b > 0) ? a / b : 0 }') output=$same"
  rm -f "$input.sorted" "$WORK/sort-peer.out"
}

sort_pair sort-line "-s"
sort_pair sort-field-n "-s -t; -k2,2n" "-F 1" "-D ;" numeric
