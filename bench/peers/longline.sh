# longline: one-line files of 50 MB (a JSON dump made here, and the real
# minified jQuery of the system repeated with its line breaks taken out)
# through the program's own open path, then a caret move to the end, three
# typed characters and a save there; beside the same task on the same bytes
# with a line break every 100 characters. Goals: open within 2x of the
# broken-up file, move, type and save under 100 ms each, the save byte-exact.
longline_run() { # NAME ONE_LINE_FILE
  local name=$1 one=$2 broken="$WORK/longline-$1-100.txt" ours peer
  [ -s "$broken" ] || fold -b -w 100 "$one" >"$broken"
  ours=$("$BENCH" longline "$one") || { echo "longline-$name: failed"; return; }
  peer=$("$BENCH" longline "$broken") || { echo "longline-$name: peer failed"; return; }
  compare "longline-$name" "$(field "$ours" open_cpu_seconds)" "$(field "$ours" peak_mib)" "100-col lines" \
    "$(field "$peer" open_cpu_seconds)" "$(field "$peer" peak_mib)" \
    "wall=$(field "$ours" seconds)s/$(field "$peer" seconds)s view=$(field "$ours" view) move_ms=$(field "$ours" move_ms) type_ms_max=$(field "$ours" type_ms_max) save_ms=$(field "$ours" save_ms) byte_exact=$(field "$ours" byte_exact) (peer view=$(field "$peer" view) move_ms=$(field "$peer" move_ms) type_ms_max=$(field "$peer" type_ms_max) save_ms=$(field "$peer" save_ms)) load_avg=$(cut -d' ' -f1 /proc/loadavg)"
}

json="$WORK/longline-dump.json"
[ -s "$json" ] || python3 -c '
import json, random
rng = random.Random(7)
rows = [{"id": i, "name": "user%d" % i, "score": rng.random(), "tags": ["a", "b", str(i % 97)],
         "note": "caf\u00e9 %d" % rng.randint(0, 10**9)} for i in range(420000)]
open("'"$json"'", "w", encoding="utf-8").write(json.dumps({"rows": rows}, ensure_ascii=False, separators=(",", ":")))
'
longline_run json "$json"

jquery=/usr/share/javascript/jquery/jquery.min.js
if [ -s "$jquery" ]; then
  minified="$WORK/longline-jquery.min.js"
  if [ ! -s "$minified" ]; then
    one=$(tr -d '\r\n' <"$jquery")
    while [ "$(stat -c %s "$minified" 2>/dev/null || echo 0)" -lt 50000000 ]; do printf '%s' "$one" >>"$minified"; done
  fi
  longline_run minified "$minified"
else
  echo "longline-minified: skipped ($jquery missing: package libjs-jquery)"
fi
