# replaceall: 1 million "old" replaced by "new" in the 100 MB file of open.sh,
# through the editor's search engine (load, replace as one undo step, write
# the text) beside sed doing the same to a file.
input="$WORK/editor-100mb.txt"
[ -s "$input" ] || awk 'BEGIN { for (i = 0; i < 2000000; i++)
    if (i % 2) printf "%08d the quick brown fox jumps over old dogs\n", i;
    else printf "%08d caf\xc3\xa9 na\xc3\xafve text, nothing to see here\n", i }' >"$input"
# CPU seconds of the processes (start-up, read, replace, write; ours
# without its one-undo-step check): wall time on a shared machine is mostly waiting.
ours=$("$BENCH" replaceall "$input")
peer=$(peer_cpu sh -c "sed 's/old/new/g' '$input' > '$WORK/editor-sed.out'")
sed 's/old/new/g' "$input" > "$WORK/editor-sed.out"
same=$(cmp -s "$input.out" "$WORK/editor-sed.out" && echo same || echo DIFFERENT)
compare replaceall-cpu "$(field "$ours" cpu_seconds)" "$(field "$ours" peak_mib)" "sed" ${peer} \
  "wall=$(field "$ours" seconds)s memory_vs_file=$(awk -v m="$(field "$ours" peak_mib)" -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.2fx", m * 1048576 / b }') replaced=$(field "$ours" replaced) replace_seconds=$(field "$ours" replace_seconds) one_undo_step=$(field "$ours" one_undo_step) output=$same"
rm -f "$input.out"
