# diff: our engine beside `diff --minimal`: two 200,000-line files with
# about 10,000 scattered edits, two unrelated 50,000-line files, 200,000
# all-distinct numbered lines with 10,000 scattered edits, long lines, many
# repeated lines, and versions of this repository's own sources (a real
# tree with few changes, twice). Equal changed-line counts are the check; CPU time
# of the whole processes is compared (ours: the engine-only driver, which
# loads no widget library).
BENCH_DIFF="$(dirname "$BENCH")/calamint-bench-diff"

diff_gen_lines() { # SEED COUNT: source-like lines, some of them common
  awk -v seed="$1" -v n="$2" 'BEGIN { srand(seed);
    split("{ } return; break; else end", common, " ");
    for (i = 0; i < n; i++) {
      r = rand();
      if (r < 0.10) print "";
      else if (r < 0.25) print "    " common[int(rand() * 6) + 1];
      else printf "    value_%d = compute(%d, \"%s\", %d);\n", int(rand() * 100000), i % 977, substr("abcdefghijklmnopqrstuvwxyz", int(rand() * 20) + 1, 6), int(rand() * 1000)
    } }'
}

diff_gen_edits() { # SEED FILE: about 1 edit in 20 lines (modify, delete or insert)
  awk -v seed="$1" 'BEGIN { srand(seed) } {
    r = rand();
    if (r < 0.025) printf "    edited_%d = %d;\n", NR, int(rand() * 1000000);
    else if (r < 0.0375) next;
    else if (r < 0.05) { print; printf "    inserted_%d();\n", NR }
    else print }' "$2"
}

diff_pair() { # NAME A B [RUNS]: CPU seconds per run, over RUNS runs of each side
  local runs=${4:-1} ours ours_s ours_m peer peer_s peer_m ours_cl peer_cl
  # CPU seconds of the whole processes: wall time on a shared machine is mostly waiting.
  ours=$(ours_cpu sh -c 'i=0; while [ $i -lt "$1" ]; do "$2" "$3" "$4" >"$5"; i=$((i + 1)); done; cat "$5"' \
    sh "$runs" "$BENCH_DIFF" "$2" "$3" "$WORK/diff_ours.out")
  ours_s=$(awk -v s="$(field "$ours" whole_cpu)" -v n="$runs" 'BEGIN { printf "%.4f", s / n }')
  ours_m=$(field "$ours" peak_mib)
  ours_cl=$(field "$ours" changed_lines)
  peer=$(peer_cpu sh -c 'i=0; while [ $i -lt "$1" ]; do diff --minimal "$2" "$3"; i=$((i + 1)); done' \
    sh "$runs" "$2" "$3")
  peer_s=$(awk -v s="${peer% *}" -v n="$runs" 'BEGIN { printf "%.4f", s / n }')
  peer_m=${peer#* }
  peer_cl=$(diff --minimal "$2" "$3" | grep -c '^[<>]')
  compare "$1" "$ours_s" "$ours_m" "diff --minimal" "$peer_s" "$peer_m" \
    "runs=$runs changed_lines=$ours_cl peer_changed_lines=$peer_cl $([ "$ours_cl" = "$peer_cl" ] && echo same || echo DIFFERENT)"
}

[ -f "$WORK/diff_edit_a.txt" ] || {
  diff_gen_lines 11 200000 >"$WORK/diff_edit_a.txt"
  diff_gen_edits 12 "$WORK/diff_edit_a.txt" >"$WORK/diff_edit_b.txt"
}
[ -f "$WORK/diff_unrel_a.txt" ] || {
  diff_gen_lines 21 50000 >"$WORK/diff_unrel_a.txt"
  diff_gen_lines 22 50000 >"$WORK/diff_unrel_b.txt"
}
diff_pair diff-edits "$WORK/diff_edit_a.txt" "$WORK/diff_edit_b.txt" 3
diff_pair diff-unrel "$WORK/diff_unrel_a.txt" "$WORK/diff_unrel_b.txt"

[ -f "$WORK/diff_distinct_a.txt" ] || {
  awk 'BEGIN { srand(41); for (i = 0; i < 200000; i++) printf "%06d %s\n", i, substr("lorem ipsum dolor sit amet consectetur", int(rand() * 20) + 1, 12) }' >"$WORK/diff_distinct_a.txt"
  diff_gen_edits 42 "$WORK/diff_distinct_a.txt" >"$WORK/diff_distinct_b.txt"
}
[ -f "$WORK/diff_long_a.txt" ] || {
  awk 'BEGIN { srand(51); for (i = 0; i < 20000; i++) { line = sprintf("%d:", i); for (k = 0; k < 40; k++) line = line sprintf(" field_%d", int(rand() * 1000)); print line } }' >"$WORK/diff_long_a.txt"
  diff_gen_edits 52 "$WORK/diff_long_a.txt" >"$WORK/diff_long_b.txt"
}
[ -f "$WORK/diff_repeat_a.txt" ] || {
  awk 'BEGIN { srand(61); split("{ } return; break; else end ;", w, " "); for (i = 0; i < 200000; i++) print "    " w[int(rand() * 7) + 1] }' >"$WORK/diff_repeat_a.txt"
  diff_gen_edits 62 "$WORK/diff_repeat_a.txt" >"$WORK/diff_repeat_b.txt"
}
diff_pair diff-distinct "$WORK/diff_distinct_a.txt" "$WORK/diff_distinct_b.txt" 3
diff_pair diff-long "$WORK/diff_long_a.txt" "$WORK/diff_long_b.txt" 5
diff_pair diff-repeat "$WORK/diff_repeat_a.txt" "$WORK/diff_repeat_b.txt" 3

# Two commits of this repository's sources, concatenated in path order:
# about 41,000 and 44,800 lines, 3,800 of them changed.
if git -C "$root" cat-file -e 723eb74^{commit} 2>/dev/null && git -C "$root" cat-file -e 97bc3c3^{commit} 2>/dev/null; then
  [ -s "$WORK/diff_tree_b.txt" ] || {
    git -C "$root" archive 723eb74 src | tar -xO >"$WORK/diff_tree_a.txt"
    git -C "$root" archive 97bc3c3 src | tar -xO >"$WORK/diff_tree_b.txt"
  }
  diff_pair diff-tree "$WORK/diff_tree_a.txt" "$WORK/diff_tree_b.txt" 10
else
  echo "diff-tree    skipped: the repository's history is not at hand"
fi
# The next stretch of the same history: 44,800 and 50,100 lines, 6,600 changed.
if git -C "$root" cat-file -e 97bc3c3^{commit} 2>/dev/null && git -C "$root" cat-file -e 8b25a25^{commit} 2>/dev/null; then
  [ -s "$WORK/diff_tree2_b.txt" ] || {
    git -C "$root" archive 97bc3c3 src | tar -xO >"$WORK/diff_tree2_a.txt"
    git -C "$root" archive 8b25a25 src | tar -xO >"$WORK/diff_tree2_b.txt"
  }
  diff_pair diff-tree2 "$WORK/diff_tree2_a.txt" "$WORK/diff_tree2_b.txt" 10
else
  echo "diff-tree2   skipped: the repository's history is not at hand"
fi
