# findall: whole-word, any-case occurrences of "old" in the 100 MB file of
# open.sh, counted through the editor's search engine (load, then Find Next
# until nothing is found) beside grep counting occurrences (-o, not lines).
input="$WORK/editor-100mb.txt"
[ -s "$input" ] || awk 'BEGIN { for (i = 0; i < 2000000; i++)
    if (i % 2) printf "%08d the quick brown fox jumps over old dogs\n", i;
    else printf "%08d caf\xc3\xa9 na\xc3\xafve text, nothing to see here\n", i }' >"$input"
ours=$("$BENCH" findall "$input" OLD)
peer=$(peer_time sh -c "grep -o -i -w OLD '$input' | wc -l")
grepped=$(grep -o -i -w OLD "$input" | wc -l)
compare findall "$(field "$ours" seconds)" "$(field "$ours" peak_mib)" "grep-o-i-w" ${peer} \
  "found=$(field "$ours" found) grep_found=$grepped search_seconds=$(field "$ours" search_seconds)"
