# spell, hunspell: the dictionary speller's scan and the Hunspell check's
# scan beside `hunspell -l -d en_US` on 10 MB of English (the system's
# package copyright texts and change logs). On a letters-only copy the
# unknown words must equal hunspell's, word for word.

if ! command -v hunspell >/dev/null; then
  echo "spell: hunspell not installed (package hunspell)"
  return 0
fi
[ -f "$WORK/spell_en.txt" ] || {
  { find /usr/share/doc -name copyright | LC_ALL=C sort | xargs cat
    find /usr/share/doc -name 'changelog*.gz' | LC_ALL=C sort | xargs zcat
  } 2>/dev/null | head -c 10000000 >"$WORK/spell_en.txt"
  tr -c 'A-Za-z\n' ' ' <"$WORK/spell_en.txt" >"$WORK/spell_letters.txt"
}

peer=$(peer_time hunspell -l -d en_US "$WORK/spell_en.txt")
ours=$("$BENCH" spell "$WORK/spell_en.txt")
compare spell "$(field "$ours" seconds)" "$(field "$ours" peak_mib)" "hunspell -l" ${peer} \
  "unknown_words=$(field "$ours" unknown_words)"

ours=$("$BENCH" hunspell "$WORK/spell_en.txt")
compare hunspell "$(field "$ours" seconds)" "$(field "$ours" peak_mib)" "hunspell -l" ${peer} \
  "unknown_words=$(field "$ours" unknown_words)"

peer=$(peer_time hunspell -l -d en_US "$WORK/spell_letters.txt")
ours=$("$BENCH" hunspell "$WORK/spell_letters.txt" "$WORK/spell_ours.lst")
hunspell -l -d en_US "$WORK/spell_letters.txt" >"$WORK/spell_peer.lst"
compare hunspell-ltr "$(field "$ours" seconds)" "$(field "$ours" peak_mib)" "hunspell -l" ${peer} \
  "unknown_words=$(field "$ours" unknown_words) peer_unknown_words=$(wc -l <"$WORK/spell_peer.lst") $(cmp -s "$WORK/spell_ours.lst" "$WORK/spell_peer.lst" && echo same || echo DIFFERENT)"
