# highlight: style a 20 MB C++ file from scratch with our C++ highlighter
# beside QScintilla's own C++ lexer, both in an offscreen editor.

highlight_gen() { # a C++ source of about 20 MB: comments, strings, preprocessor, code
  awk 'BEGIN { srand(7); size = 0; i = 0;
    while (size < 20 * 1024 * 1024) {
      r = rand();
      if (r < 0.05) line = sprintf("#include \"module_%d.h\"", i % 500);
      else if (r < 0.10) line = sprintf("/* block comment %d\n   spans two lines */", i);
      else if (r < 0.20) line = sprintf("    // note %d: keep the order of the calls", i);
      else if (r < 0.30) line = sprintf("static const char* name_%d = \"value \\\"%d\\\"\";", i, i);
      else if (r < 0.40) line = sprintf("int function_%d(const std::vector<int>& v, double x) {", i);
      else if (r < 0.45) line = "}";
      else line = sprintf("    for (int k = 0; k < %d; ++k) total += v[k] * 0x%X + %d.5e-3; // %d", i % 100, i, i % 7, i);
      print line; size += length(line) + 1; i++
    } }'
}

[ -f "$WORK/highlight.cpp" ] || highlight_gen >"$WORK/highlight.cpp"
ours=$("$BENCH" highlight "$WORK/highlight.cpp")
peer=$("$BENCH" highlight-bare "$WORK/highlight.cpp")
compare highlight "$(field "$ours" seconds)" "$(field "$ours" peak_mib)" \
  "QsciLexerCPP" "$(field "$peer" seconds)" "$(field "$peer" peak_mib)" \
  "bytes=$(field "$ours" bytes) styled=$(field "$ours" styled)/$(field "$peer" styled)"
