# journal: 10,000 single-character edits spread over a 100 MB document with
# the recovery journal on, beside the same edits with it off.
# Goal: within 1.1x, and the record on disk under 1 MB.
input="$WORK/journal-100mb.txt"
if [ ! -s "$input" ]; then
  yes 'Calamint journal benchmark: a line of text that is neither short nor long.' | head -c 104857600 > "$input"
fi
on=$("$BENCH" journal "$input" on)
off=$("$BENCH" journal "$input" off)
awk -v on_s="$(field "$on" edit_seconds)" -v off_s="$(field "$off" edit_seconds)" \
    -v on_c="$(field "$on" edit_cpu_seconds)" -v off_c="$(field "$off" edit_cpu_seconds)" \
    -v rec="$(field "$on" record_bytes)" -v hash="$(field "$on" hash_seconds)" \
    -v ok="$(field "$on" edited)/$(field "$off" edited)" 'BEGIN {
  printf "journal      on: %.3f s (cpu %.3f s) | off: %.3f s (cpu %.3f s) | ratio %.2fx (cpu %.2fx) | record %d bytes | hash on a worker %.2f s | edited=%s\n",
         on_s, on_c, off_s, off_c, (off_s > 0) ? on_s / off_s : 0, (off_c > 0) ? on_c / off_c : 0, rec, hash, ok }'
