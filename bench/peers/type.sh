# type: 200 characters typed through key events at the start, the middle and
# the end of a 100 MB C++ file, in a shown editor with its highlighter,
# beside the same in a 200 KB C++ file. Goal: the medians match, no stall.

type_gen() { # BYTES: C++-like source of about BYTES bytes, unique numbered lines
  awk -v want="$1" 'BEGIN { srand(31); size = 0; i = 0;
    while (size < want) {
      r = rand();
      if (r < 0.1) line = sprintf("// %d: note on the loop below", i);
      else if (r < 0.2) line = sprintf("static const char* s%d = \"text %d\";", i, i);
      else if (r < 0.3) line = "}";
      else line = sprintf("    for (int k = 0; k < %d; ++k) sum_%d += v[k] * %d;", i % 100, i % 50, i);
      print line; size += length(line) + 1; i++
    } }'
}

[ -s "$WORK/type-100mb.cpp" ] || type_gen 104857600 >"$WORK/type-100mb.cpp"
[ -s "$WORK/type-200kb.cpp" ] || type_gen 204800 >"$WORK/type-200kb.cpp"
big=$("$BENCH" type "$WORK/type-100mb.cpp")
small=$("$BENCH" type "$WORK/type-200kb.cpp")
for spot in start middle end; do
  awk -v s="$spot" -v bm="$(field "$big" ${spot}_median_ms)" -v bx="$(field "$big" ${spot}_max_ms)" \
      -v sm="$(field "$small" ${spot}_median_ms)" -v sx="$(field "$small" ${spot}_max_ms)" 'BEGIN {
    printf "type-%-7s 100 MB: median %6.2f ms max %7.2f ms | 200 KB: median %6.2f ms max %7.2f ms | ratio median %.2fx\n",
           s, bm, bx, sm, sx, (sm > 0) ? bm / sm : 0 }'
done
echo "type         typed=$(field "$big" typed)/$(field "$small" typed) highlighter=$(field "$big" highlighter) load+type seconds $(field "$big" seconds)/$(field "$small" seconds) peak_mib $(field "$big" peak_mib)/$(field "$small" peak_mib)"
