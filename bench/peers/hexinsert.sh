# hexinsert: one byte inserted at offset 0 of a 1 GiB binary and saved to a
# new file, beside cp of the same file. Our save syncs to disk (safe save);
# cp does not, so a dd with fsync is shown for reference.
input="$WORK/hex-1gib.bin"
[ -s "$input" ] || head -c 1073741824 /dev/urandom > "$input"
out=$("$BENCH" hexinsert "$input" "$WORK/hexinsert-ours.bin")
ours_s=$(field "$out" seconds)
ours_m=$(field "$out" peak_mib)
# The check: the output is X followed by the input.
if [ "$(head -c 1 "$WORK/hexinsert-ours.bin")" = X ] && cmp -s -i 1:0 "$WORK/hexinsert-ours.bin" "$input"; then
  same=correct
else
  same=WRONG
fi
# Best of three for both sides: write-back of other work makes single runs noisy.
for _ in 1 2; do
  again=$("$BENCH" hexinsert "$input" "$WORK/hexinsert-ours.bin")
  awk -v a="$(field "$again" seconds)" -v b="$ours_s" 'BEGIN { exit !(a < b) }' && { ours_s=$(field "$again" seconds); out=$again; }
done
peer_s=999999; peer_m=0
for _ in 1 2 3; do
  rm -f "$WORK/hexinsert-cp.bin"
  /usr/bin/time -o "$WORK/hexinsert-time.txt" -f '%e %M' cp "$input" "$WORK/hexinsert-cp.bin"
  read -r s m < <(awk '{printf "%.3f %.1f\n", $1, $2/1024}' "$WORK/hexinsert-time.txt")
  awk -v a="$s" -v b="$peer_s" 'BEGIN { exit !(a < b) }' && { peer_s=$s; peer_m=$m; }
done
/usr/bin/time -o "$WORK/hexinsert-time.txt" -f '%e' dd if="$input" of="$WORK/hexinsert-cp.bin" bs=1M conv=fsync status=none
durable=$(cat "$WORK/hexinsert-time.txt")
compare hexinsert "$ours_s" "$ours_m" cp "$peer_s" "$peer_m" \
  "output=$same load=$(field "$out" load)s insert=$(field "$out" insert)s save=$(field "$out" save)s dd_fsync=${durable}s"
rm -f "$WORK/hexinsert-ours.bin" "$WORK/hexinsert-cp.bin" "$WORK/hexinsert-time.txt"
