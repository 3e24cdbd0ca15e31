# save: writing a 100 MB document through the safe-save path, beside cp.
# Our figure includes the fsync that makes the save durable; cp's does not,
# so a dd with fsync is shown beside it.
input="$WORK/save-100mb.txt"
if [ ! -s "$input" ]; then
  yes 'Calamint save benchmark: a line of UTF-8 text with é, ü and ✓ in it.' | head -c 104857600 > "$input"
fi
out=$("$BENCH" save "$input" "$WORK/save-ours.txt")
ours_s=$(field "$out" seconds)
ours_m=$(field "$out" peak_mib)
cmp -s "$input" "$WORK/save-ours.txt" && same=identical || same=DIFFERENT
# Timed with -o: the figures must not share stderr with the command.
/usr/bin/time -o "$WORK/save-time.txt" -f '%e %M' cp "$input" "$WORK/save-cp.txt"
read -r peer_s peer_m < <(awk '{printf "%.3f %.1f\n", $1, $2/1024}' "$WORK/save-time.txt")
# A durable copy for reference: what cp costs with the same fsync.
/usr/bin/time -o "$WORK/save-time.txt" -f '%e' dd if="$input" of="$WORK/save-cp.txt" bs=1M conv=fsync status=none
durable=$(cat "$WORK/save-time.txt")
compare save "$ours_s" "$ours_m" cp "$peer_s" "$peer_m" "output=$same dd_fsync=${durable}s"
rm -f "$WORK/save-ours.txt" "$WORK/save-cp.txt" "$WORK/save-time.txt"
