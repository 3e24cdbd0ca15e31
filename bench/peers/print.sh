# print: a 3 MB C++ file to PDF through our print engine (highlighted,
# header and footer) beside enscript piped into ps2pdf. Both are whole
# processes writing a PDF file; cpu is user plus system time, and the
# line shows both files' pages and sizes.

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
  ours_pdf="$WORK/print-ours.pdf" peer_pdf="$WORK/print-peer.pdf"
  read -r -a o <<<"$(timed "$ours_pdf" "$BENCH" print "$WORK/print.cpp" "$ours_pdf")"
  pages=$(field "$(cat "$WORK/timed.out")" pages)
  read -r -a p <<<"$(timed "$peer_pdf" sh -c "enscript -q -p - '$WORK/print.cpp' | ps2pdf - '$peer_pdf'")"
  size() { awk -v b="$(stat -c %s "$1" 2>/dev/null || echo 0)" 'BEGIN { printf "%.2f", b / 1048576 }'; }
  peer_pages=$(pdfinfo "$peer_pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  compare print "${o[0]}" "${o[2]}" "enscript|ps2pdf" "${p[0]}" "${p[2]}" \
    "$(awk -v a="${o[1]}" -v b="${p[1]}" 'BEGIN { printf "cpu_ours=%.3fs cpu_peer=%.3fs ratio_cpu %.2fx", a, b, (b > 0) ? a / b : 0 }') pages=$pages pdf_mib=$(size "$ours_pdf") peer_pages=${peer_pages:-?} peer_pdf_mib=$(size "$peer_pdf") ratio_size $(awk -v a="$(stat -c %s "$ours_pdf" 2>/dev/null || echo 0)" -v b="$(stat -c %s "$peer_pdf" 2>/dev/null || echo 1)" 'BEGIN { printf "%.2fx", a / b }')"
else
  echo "print: needs enscript and ps2pdf (scripts/setup)"
fi
