# findinfiles: our find-in-files engine beside ripgrep and grep on the same
# tree, same search, every process writing its result lines to a file:
# /usr/include and a generated tree of source-like text (FINDINFILES_FILES
# files, 100,000 by default, about 1 GB; made once in $WORK). Modes: plain
# text, ignoring case, whole words, and two regular expressions. Equal
# matching-line counts are the check (grep prints one line per binary file
# instead of its lines: those are left out). Whole processes are timed; ours
# is the engine-only driver. Figures: wall and CPU seconds, ratios of wall
# time, and the load average when the line was taken.
BENCH_FILES="$(dirname "$BENCH")/calamint-bench-files"
fif_files="${FINDINFILES_FILES:-100000}"
fif_tree="$WORK/findinfiles-tree-$fif_files"
if [ ! -e "$fif_tree/.complete" ]; then
  rm -rf "$fif_tree"
  "$BENCH_FILES" findinfiles-tree "$fif_tree" "$fif_files" >/dev/null && touch "$fif_tree/.complete"
fi

fif_line() { # TREE LABEL TEXT MODE(plain|-i|-w|-r)
  local tree=$1 label=$2 text=$3 mode=$4 ours rg gr ours_n rg_n gr_n flag
  local -a rflags=(-n --no-ignore --hidden) gflags=(-rn) oflags=()
  case "$mode" in
    plain) rflags+=(-F); gflags+=(-F) ;;
    -i) rflags+=(-F -i); gflags+=(-F -i); oflags+=(-i) ;;
    -w) rflags+=(-F -w); gflags+=(-F -w); oflags+=(-w) ;;
    -r) gflags+=(-E); oflags+=(-r) ;;
  esac
  ours=$(timed "$WORK/fif-ours.out" "$BENCH_FILES" findinfiles "$tree" "$text" "${oflags[@]}" -o "$WORK/fif-ours.out")
  ours_n=$(field "$(cat "$WORK/timed.out")" matched_lines)
  rg=$(timed "" rg "${rflags[@]}" -e "$text" "$tree")
  rg_n=$(wc -l <"$WORK/timed.out")
  gr=$(timed "" env LC_ALL=C grep "${gflags[@]}" -e "$text" "$tree")
  gr_n=$(grep -vc '^Binary file ' "$WORK/timed.out")
  flag=$([ "$ours_n" = "$rg_n" ] && echo same || echo DIFFERENT)
  awk -v l="findinfiles$label" -v t="$tree" -v o="$ours" -v r="$rg" -v g="$gr" -v on="$ours_n" -v rn="$rg_n" \
    -v gn="$gr_n" -v f="$flag" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    split(o, a, " "); split(r, b, " "); split(g, c, " ");
    printf "%s %s ours: %.3fs cpu %.3fs %.1f MiB | rg: %.3fs cpu %.3fs | grep: %.3fs cpu %.3fs | ratio_rg=%.2fx ratio_grep=%.2fx cpu_ratio_rg=%.2fx lines=%s rg_lines=%s grep_lines=%s %s load_avg=%s\n",
      l, t, a[1], a[2], a[3], b[1], b[2], c[1], c[2], (b[1] > 0) ? a[1] / b[1] : 0, (c[1] > 0) ? a[1] / c[1] : 0,
      (b[2] > 0) ? a[2] / b[2] : 0, on, rn, gn, f, load }'
}

if ! command -v rg >/dev/null; then
  echo "findinfiles: rg not installed (scripts/setup installs ripgrep)"
else
  for tree in "${FINDINFILES_DIR:-/usr/include}" "$fif_tree"; do
    # Warm cache for every side: the first reader of a tree would pay its disk reads.
    rg -c --no-ignore --hidden -F warm-up-pass "$tree" >/dev/null 2>&1
    fif_line "$tree" "" uint32_t plain
    fif_line "$tree" "-i" uint32_t -i
    fif_line "$tree" "-w" uint32_t -w
    fif_line "$tree" "-r-uint" 'uint(8|16|32|64)_t' -r
    fif_line "$tree" "-r-std" '\bstd::\w+' -r
  done
fi
rm -f "$WORK/fif-ours.out" "$WORK/timed.out"
