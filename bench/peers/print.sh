# print: a 3 MB C++ file to PDF through our print engine (highlighted,
# header and footer) beside enscript piped into ps2pdf.

print_gen() { # a C++ source of about 3 MB
  awk 'BEGIN { srand(11); size = 0; i = 0;
    while (size < 3 * 1024 * 1024) {
      r = rand();
      if (r < 0.05) line = sprintf("#include \"module_%d.h\"", i % 500);
      else if (r < 0.20) line = sprintf("    // note %d: keep the order of the calls", i);
      else if (r < 0.30) line = sprintf("static const char* name_%d = \"value %d\";", i, i);
      else if (r < 0.40) line = sprintf("int function_%d(const std::vector<int>& v, double x) {", i);
      else if (r < 0.45) line = "}";
      else line = sprintf("    for (int k = 0; k < %d; ++k) total += v[k] * 0x%X + %d.5e-3;", i % 100, i, i % 7);
      print line; size += length(line) + 1; i++
    } }'
}

if command -v enscript >/dev/null && command -v ps2pdf >/dev/null; then
  [ -f "$WORK/print.cpp" ] || print_gen >"$WORK/print.cpp"
  ours=$(/usr/bin/time -f 'TIME %e %M' "$BENCH" print "$WORK/print.cpp" "$WORK/print-ours.pdf" 2>&1)
  read -r peer_s peer_mib < <(peer_time sh -c "enscript -q -p - '$WORK/print.cpp' | ps2pdf - '$WORK/print-peer.pdf'")
  ours_s=$(awk '/^TIME/ {print $2}' <<<"$ours")
  ours_mib=$(awk '/^TIME/ {printf "%.1f", $3/1024}' <<<"$ours")
  compare print "$ours_s" "$ours_mib" "enscript|ps2pdf" "$peer_s" "$peer_mib" "pages=$(field "$ours" pages)"
else
  echo "print: needs enscript and ps2pdf (scripts/setup)"
fi
