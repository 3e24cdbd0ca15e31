# replaceinfiles: our replace-in-files engine on one copy of a tree beside
# `grep -rlZ -I -F WORD DIR | xargs -0 sed -i 's/WORD/NEW/g'` on another
# copy; afterwards the two trees must be byte for byte the same. Trees:
# /usr/include and the generated tree of findinfiles.sh (FINDINFILES_FILES
# files; made by that peer, or here when missing). Whole processes are
# timed (ours: the engine-only driver; it writes every changed file through
# safe save, which syncs each file to disk; sed does not).
BENCH_FILES="$(dirname "$BENCH")/calamint-bench-files"
rif_files="${FINDINFILES_FILES:-100000}"
rif_generated="$WORK/findinfiles-tree-$rif_files"
if [ ! -e "$rif_generated/.complete" ]; then
  rm -rf "$rif_generated"
  "$BENCH_FILES" findinfiles-tree "$rif_generated" "$rif_files" >/dev/null && touch "$rif_generated/.complete"
fi

rif_line() { # TREE WORD NEW
  local src=$1 word=$2 new=$3 ours peer same
  rm -rf "$WORK/rif-ours" "$WORK/rif-sed"
  cp -a "$src" "$WORK/rif-ours"
  cp -a "$src" "$WORK/rif-sed"
  ours=$(timed "" "$BENCH_FILES" replaceinfiles "$WORK/rif-ours" "$word" "$new")
  local report
  report=$(cat "$WORK/timed.out")
  peer=$(timed "" sh -c "LC_ALL=C grep -rlZ -I -F '$word' '$WORK/rif-sed' | xargs -0 sed -i 's/$word/$new/g'")
  same=$(diff -rq --no-dereference "$WORK/rif-ours" "$WORK/rif-sed" >/dev/null 2>&1 && echo same || echo DIFFERENT)
  awk -v t="$src" -v o="$ours" -v p="$peer" -v files="$(field "$report" changed_files)" \
    -v n="$(field "$report" replacements)" -v s="$same" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    split(o, a, " "); split(p, b, " ");
    printf "replaceinfiles %s ours: %.3fs cpu %.3fs %.1f MiB | grep+sed: %.3fs cpu %.3fs | ratio=%.2fx cpu_ratio=%.2fx changed_files=%s replacements=%s trees=%s load_avg=%s\n",
      t, a[1], a[2], a[3], b[1], b[2], (b[1] > 0) ? a[1] / b[1] : 0, (b[2] > 0) ? a[2] / b[2] : 0, files, n, s, load }'
  rm -rf "$WORK/rif-ours" "$WORK/rif-sed"
}

rif_line "${FINDINFILES_DIR:-/usr/include}" uint32_t u32_value
rif_line "$rif_generated" uint32_t u32_value
rm -f "$WORK/timed.out"
