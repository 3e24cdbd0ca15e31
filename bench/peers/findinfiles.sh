# findinfiles: our find-in-files engine over /usr/include beside grep and
# ripgrep searching the same tree for the same fixed string, exact and
# without regard to case. Equal matching-line counts are the check (grep
# prints one line per binary file instead of its lines: those are left out).
tree="${FINDINFILES_DIR:-/usr/include}"
text="${FINDINFILES_TEXT:-include}"
fif_run() { # LABEL FLAG...
  local ours ours_s ours_m ours_n peer peer_n
  ours=$("$BENCH" findinfiles "$tree" "$text" "$@")
  ours_s=$(field "$ours" seconds)
  ours_m=$(field "$ours" peak_mib)
  ours_n=$(field "$ours" matched_lines)
  local gflags="-rn -F" rflags="-n -F --no-ignore --hidden"
  if [ "$1" = "-i" ]; then gflags="-rni -F"; rflags="-n -i -F --no-ignore --hidden"; fi
  # shellcheck disable=SC2086
  peer=$(peer_time env LC_ALL=C grep $gflags "$text" "$tree")
  # shellcheck disable=SC2086
  peer_n=$(LC_ALL=C grep $gflags "$text" "$tree" | grep -vc '^Binary file ')
  compare "findinfiles$1" "$ours_s" "$ours_m" "grep" ${peer} \
    "lines=$ours_n grep_lines=$peer_n $([ "$ours_n" = "$peer_n" ] && echo same || echo DIFFERENT)"
  if command -v rg >/dev/null; then
    # shellcheck disable=SC2086
    peer=$(peer_time rg $rflags "$text" "$tree")
    # shellcheck disable=SC2086
    peer_n=$(rg $rflags "$text" "$tree" | wc -l)
    compare "findinfiles$1" "$ours_s" "$ours_m" "rg" ${peer} \
      "lines=$ours_n rg_lines=$peer_n $([ "$ours_n" = "$peer_n" ] && echo same || echo DIFFERENT)"
  else
    echo "findinfiles$1: rg not installed (scripts/setup installs ripgrep)"
  fi
}
fif_run ""
fif_run -i
