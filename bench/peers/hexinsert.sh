# hexinsert: one byte inserted at offset 0 of a 1 GiB binary and saved
# (through safe save, synced) to a new file, beside cp of the same file and
# dd conv=fsync, which syncs as our save does. Every output is a real file
# in $WORK; whole processes on every side, best of HEX_RUNS (2) runs each.
input="$WORK/hex-1gib.bin"
[ -s "$input" ] || head -c 1073741824 /dev/urandom > "$input"
ours_out="$WORK/hexinsert-ours.bin"
peer_out="$WORK/hexinsert-peer.bin"
ours="" line="" same=WRONG
for ((i = 0; i < ${HEX_RUNS:-2}; i++)); do
  t=$(timed "$ours_out" "$BENCH" hexinsert "$input" "$ours_out") || break
  if [ $i -eq 0 ] && [ "$(head -c 1 "$ours_out")" = X ] && cmp -s -i 1:0 "$ours_out" "$input"; then
    same=correct # X followed by the input
  fi
  if [ -z "$ours" ] || faster "$t" "$ours"; then ours=$t; line=$(cat "$WORK/timed.out"); fi
done
cp_t="" dd_t=""
for ((i = 0; i < ${HEX_RUNS:-2}; i++)); do
  t=$(timed "$peer_out" cp "$input" "$peer_out")
  if [ -z "$cp_t" ] || faster "$t" "$cp_t"; then cp_t=$t; fi
  t=$(timed "$peer_out" dd if="$input" of="$peer_out" bs=1M conv=fsync status=none)
  if [ -z "$dd_t" ] || faster "$t" "$dd_t"; then dd_t=$t; fi
done
hex_compare hexinsert "$ours" "$cp_t" "$dd_t" \
  "output=$same load=$(field "$line" load)s insert=$(field "$line" insert)s save=$(field "$line" save)s"
rm -f "$ours_out" "$peer_out" "$WORK/timed.out"
