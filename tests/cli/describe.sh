# ppde describe: one control of a UI description, built offscreen.
. "$(dirname "$0")/lib.bash"

b="$PPDE_SOURCE_DIR/tests/data/controls/Controls.plugin"
ui="$b/Contents/Resources/UI.plist"
describe() { ppde describe --ui "$ui" --bundle "$b" "$@" 2>/dev/null; }

out=$(describe --control JobName)
expect_eq "frame" "[0,0,400,72]" "$(jq -c .frame <<<"$out")"
expect_eq "keyword and value" '"JobName" "Report"' "$(jq -c '.keyword, .value' <<<"$out" | paste -sd' ')"
expect_eq "roles in build order" '["titleText","text","button"]' "$(jq -c '[.views[].role]' <<<"$out")"
expect_eq "field frame" "[24,24,257,24]" "$(jq -c '.views[1].frame' <<<"$out")"
expect_eq "button title localised" '"Browse..."' "$(jq -c '.views[2].title' <<<"$out")"
expect_eq "max digits" "12" "$(jq -c '.views[1].maxDigit' <<<"$out")"

out=$(describe --control Density --width 300)
expect_eq "slider ticks" "3" "$(jq '.views[] | select(.role=="slider") | .tickMarks' <<<"$out")"
expect_eq "tick labels x" "[48,143,238]" "$(jq -c '[.views[] | select(.role=="sliderLavelTextArray") | .frame[0]]' <<<"$out")"

out=$(describe --control Staple --height 200)
expect_eq "children" '["StapleCount","StapleSide","StapleNote"]' "$(jq -c '[.children[].keyword]' <<<"$out")"
expect_eq "children disabled by the enable choice" "false" "$(jq '.children[0].views[0].enabled' <<<"$out")"
out=$(describe --control Staple --height 200 --languages de-DE)
expect_eq "ww children in German" '["StapleNote"]' "$(jq -c '[.children[].keyword]' <<<"$out")"

out=$(describe --control Media)
expect_eq "popup items" '["A4","-","Letter","Legal"]' "$(jq -c '.views[] | select(.role=="popupButton") | .items' <<<"$out")"

expect_status "picture" 0 ppde describe --ui "$ui" --bundle "$b" --control Duplex --height 120 --png "$work/duplex.png"
expect_eq "png written" "PNG" "$(head -c 4 "$work/duplex.png" | tail -c 3)"

expect_status "unknown control" 1 ppde describe --ui "$ui" --control Nope
expect_eq "one line" 1 "$(wc -l < "$work/err")"
expect_status "missing file" 1 ppde describe --ui "$work/none.plist" --control X
expect_status "bad width" 2 ppde describe --ui "$ui" --control JobName --width -5
expect_status "usage" 2 ppde describe --control JobName
# Four levels that each list the next control thirty times would build 30^4
# children; the tree stops at its limit and the tool says so.
python3 - "$work/tree.json" <<'PY'
import json, sys
levels = {}
for i in range(5):
    c = {"mainKeyword": "K%d" % i, "control_type": "CheckBox", "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}]}
    if i < 4:
        c["other_controls"] = ["L%d" % (i + 1)] * 30
    levels["L%d" % i] = c
json.dump(levels, open(sys.argv[1], "w"))
PY
ppde plist cat "$work/tree.json" --xml > "$work/tree.plist"
expect_status "tree past the child limit" 1 timeout 20 ppde describe --ui "$work/tree.plist" --control L0
expect_eq "says why" "ppde: $work/tree.plist: L0: the control tree would hold more than 1000 child controls" "$(grep '^ppde:' "$work/err")"
finish
