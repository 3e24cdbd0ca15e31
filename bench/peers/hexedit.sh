# hexedit: 10,000 random one-byte inserts and deletes spread over a 1 GiB
# binary, saved (through safe save, synced) to a new file, beside cp of the
# same file and dd conv=fsync. Every output is a real file in $WORK; whole
# processes on every side, best of HEX_RUNS (2) runs each.
input="$WORK/hex-1gib.bin"
[ -s "$input" ] || head -c 1073741824 /dev/urandom > "$input"
ours_out="$WORK/hexedit-ours.bin"
peer_out="$WORK/hexedit-peer.bin"
ours="" line="" same=WRONG
for ((i = 0; i < ${HEX_RUNS:-2}; i++)); do
  t=$(timed "$ours_out" "$BENCH" hexedit "$input" "$ours_out") || break
  # As many inserts as deletes: the same length, and a different content.
  if [ $i -eq 0 ] && [ "$(stat -c %s "$ours_out")" = "$(stat -c %s "$input")" ] \
     && ! cmp -s "$ours_out" "$input"; then
    same=plausible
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
hex_compare hexedit "$ours" "$cp_t" "$dd_t" \
  "output=$same load=$(field "$line" load)s edit=$(field "$line" edit)s save=$(field "$line" save)s"
rm -f "$ours_out" "$peer_out" "$WORK/timed.out"
