# hexopen: a 1 GiB binary opened in the hex view (copied into the private
# temporary store, first page painted), beside cp of the same file.
input="$WORK/hex-1gib.bin"
[ -s "$input" ] || head -c 1073741824 /dev/urandom > "$input"
out=$("$BENCH" hexopen "$input")
ours_s=$(field "$out" seconds)
ours_m=$(field "$out" peak_mib)
# Best of three for both sides: write-back of other work makes single runs noisy.
for _ in 1 2; do
  again=$("$BENCH" hexopen "$input" )
  awk -v a="$(field "$again" seconds)" -v b="$ours_s" 'BEGIN { exit !(a < b) }' && { ours_s=$(field "$again" seconds); out=$again; }
done
peer_s=999999; peer_m=0
for _ in 1 2 3; do
  rm -f "$WORK/hexopen-cp.bin"
  /usr/bin/time -o "$WORK/hexopen-time.txt" -f '%e %M' cp "$input" "$WORK/hexopen-cp.bin"
  read -r s m < <(awk '{printf "%.3f %.1f\n", $1, $2/1024}' "$WORK/hexopen-time.txt")
  awk -v a="$s" -v b="$peer_s" 'BEGIN { exit !(a < b) }' && { peer_s=$s; peer_m=$m; }
done
compare hexopen "$ours_s" "$ours_m" cp "$peer_s" "$peer_m" "bytes=$(field "$out" bytes)"
rm -f "$WORK/hexopen-cp.bin" "$WORK/hexopen-time.txt"
