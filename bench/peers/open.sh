# open: a 100 MB, 2-million-line UTF-8 file under a .cpp name through the
# program's own open path (main window offscreen, highlighter by extension,
# until painted) beside a bare QsciScintilla loading and showing the same
# bytes; open-engine is our editor control alone on the same bytes.
editor_big_file() { # the shared input of open and replaceall; "old" on every other line
  local f="$WORK/editor-100mb.txt"
  [ -s "$f" ] || awk 'BEGIN { for (i = 0; i < 2000000; i++)
      if (i % 2) printf "%08d the quick brown fox jumps over old dogs\n", i;
      else printf "%08d caf\xc3\xa9 na\xc3\xafve text, nothing to see here\n", i }' >"$f"
  echo "$f"
}
input=$(editor_big_file)
ln -f "$input" "$WORK/editor-100mb.cpp" 2>/dev/null || cp "$input" "$WORK/editor-100mb.cpp"
bare=$("$BENCH" open-bare "$input")
bare_extra="(bare type_ms_per_char $(field "$bare" type_ms_per_char))"
ours=$("$BENCH" open "$WORK/editor-100mb.cpp")
# CPU seconds of the load: wall time on a shared machine is mostly waiting.
compare open-cpu "$(field "$ours" cpu_seconds)" "$(field "$ours" peak_mib)" "bare QsciScintilla" \
  "$(field "$bare" cpu_seconds)" "$(field "$bare" peak_mib)" \
  "wall=$(field "$ours" seconds)s/$(field "$bare" seconds)s highlighter=$(field "$ours" highlighter) lines=$(field "$ours" lines) first_char_ms=$(field "$ours" first_char_ms) type_ms_per_char=$(field "$ours" type_ms_per_char) move_ms=$(field "$ours" move_ms) undo_ms=$(field "$ours" undo_ms) $bare_extra"
ours=$("$BENCH" open-engine "$input")
compare open-engine-cpu "$(field "$ours" cpu_seconds)" "$(field "$ours" peak_mib)" "bare QsciScintilla" \
  "$(field "$bare" cpu_seconds)" "$(field "$bare" peak_mib)" \
  "lines=$(field "$ours" lines) first_char_ms=$(field "$ours" first_char_ms) type_ms_per_char=$(field "$ours" type_ms_per_char) move_ms=$(field "$ours" move_ms) undo_ms=$(field "$ours" undo_ms)"
