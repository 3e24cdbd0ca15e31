# hexopen: a 1 GiB binary opened in the hex view (copied into the private
# temporary store, first page painted), beside cp of the same file into
# $WORK. Whole processes on both sides, best of HEX_RUNS (2) runs each.
input="$WORK/hex-1gib.bin"
[ -s "$input" ] || head -c 1073741824 /dev/urandom > "$input"
peer_out="$WORK/hexopen-peer.bin"
ours="" line="" cp_t=""
for ((i = 0; i < ${HEX_RUNS:-2}; i++)); do
  t=$(timed "" "$BENCH" hexopen "$input") || break
  if [ -z "$ours" ] || faster "$t" "$ours"; then ours=$t; line=$(cat "$WORK/timed.out"); fi
  t=$(timed "$peer_out" cp "$input" "$peer_out")
  if [ -z "$cp_t" ] || faster "$t" "$cp_t"; then cp_t=$t; fi
done
hex_compare hexopen "$ours" "$cp_t" "" "bytes=$(field "$line" bytes) load=$(field "$line" load)s"
rm -f "$peer_out" "$WORK/timed.out"
