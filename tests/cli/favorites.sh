# ppde favorite read/write, favorites list, profile read and devicelists.
. "$(dirname "$0")/lib.bash"

# Favorites written and read back; Roman text survives.
printf '{"Copies": 2, "Title": "Café"}' | ppde favorite write "$work/a.pfj" --comment "für Proofs" --script roman
expect_eq "round trip" '{"version":2,"iotType":13,"encoding":3,"comment":"für Proofs","options":{"Copies":"2","Title":"Café"}}' \
  "$(ppde favorite read "$work/a.pfj")"
expect_eq "bytes" "$(printf '2\n13\n3\nComment=f\xfcr Proofs\nCopies=2\t\tTitle=Caf\xe9\t\t' | od -c)" "$(od -c < "$work/a.pfj")"
printf '{"A": "x"}' | ppde favorite write "$work/j.pfj" --script japanese
expect_eq "japanese code" '0' "$(sed -n 3p "$work/j.pfj")"
printf '{"A": "x"}' | ppde favorite write "$work/o.pfj" --script other
expect_eq "other script, ASCII" "$(printf '2\n13\n0\nComment=\nA=x\t\t' | od -c)" "$(od -c < "$work/o.pfj")"
# Text outside the script's encoding goes out in one that holds it, or is refused by name.
printf '{"Title": "高品質"}' | ppde favorite write "$work/k.pfj" --comment "校正 Müller" --script roman
expect_eq "japanese on roman" '{"version":2,"iotType":13,"encoding":2,"comment":"校正 Müller","options":{"Title":"高品質"}}' \
  "$(ppde favorite read "$work/k.pfj")"
printf '{"A": "1", "Title": "ok 🙂"}' > "$work/emoji.json"
expect_status "no encoding holds it" 1 ppde favorite write "$work/e.pfj" --script roman < "$work/emoji.json"
expect_eq "no encoding holds it: why" "ppde: $work/e.pfj: the option \"Title\" holds characters that no favorite file encoding stores together with the rest of the favorite" "$(cat "$work/err")"
expect_eq "no encoding holds it: no file" "no" "$(test -e "$work/e.pfj" && echo yes || echo no)"
# Keys and comments longer than reading takes whole are refused, not written cut.
c255=$(printf 'c%.0s' $(seq 255)); k128=$(printf 'k%.0s' $(seq 128))
printf '{"A": "1"}' | ppde favorite write "$work/c.pfj" --comment "$c255" --script roman
expect_eq "255-byte comment reads back" "$c255" "$(ppde favorite read "$work/c.pfj" | jq -r .comment)"
expect_status "256-byte comment" 1 sh -c "printf '{\"A\": \"1\"}' | ppde favorite write '$work/c2.pfj' --comment '${c255}c' --script roman"
expect_eq "256-byte comment: why" "ppde: $work/c2.pfj: the comment is longer than 255 bytes in the favorite file" "$(cat "$work/err")"
printf '{"%s": "1"}' "$k128" | ppde favorite write "$work/k1.pfj" --script roman
expect_eq "128-byte key reads back" "$k128" "$(ppde favorite read "$work/k1.pfj" | jq -r '.options | keys[0]')"
printf '{"%sk": "1"}' "$k128" > "$work/longkey.json"
expect_status "129-byte key" 1 ppde favorite write "$work/k2.pfj" --script roman < "$work/longkey.json"
expect_eq "129-byte key: why" "ppde: $work/k2.pfj: the option \"${k128}k\" has a name longer than 128 bytes" "$(cat "$work/err")"
expect_eq "refused: no files" "no" "$(test -e "$work/c2.pfj" -o -e "$work/k2.pfj" && echo yes || echo no)"
printf '2\n13\n' > "$work/o.pfj"
# A file the reader rejects (no options line, another device type) is an error, not an empty favorite.
expect_status "header only is refused" 1 ppde favorite read "$work/o.pfj"
expect_eq "header only: why" "ppde: $work/o.pfj: not a favorite file" "$(cat "$work/err")"
printf '2\n12\n0\nComment=\nA=1\t\t' > "$work/foreign.pfj"
expect_status "foreign file is refused" 1 ppde favorite read "$work/foreign.pfj"
expect_eq "foreign file: nothing printed" "" "$(cat "$work/out")"
printf '[1, 2]' > "$work/list.json"
expect_status "options must be an object" 1 ppde favorite write "$work/b.pfj" < "$work/list.json"
expect_status "unknown script" 2 ppde favorite write "$work/b.pfj" --script klingon < "$work/list.json"
expect_status "unwritable" 1 sh -c "printf '{\"A\": 1}' | ppde favorite write '$work/no/such/dir/x.pfj'"

# The favorite folder of a bundle's product.
b="$work/P.plugin/Contents"
mkdir -p "$b/Resources"
printf '{"CFBundleName": "Press PDE"}' > "$work/info.json"
ppde plist cat "$work/info.json" --xml > "$b/Info.plist"
printf '{"Press PDE": {"productFolderName": "Press9000", "subFolderName": "PDE"}}' > "$work/misc.json"
ppde plist cat "$work/misc.json" --xml > "$b/Resources/miscellaneous.plist"
export XDG_CONFIG_HOME="$work/config"
folder="$XDG_CONFIG_HOME/HALVERN/Press9000/PDE/favorite"
mkdir -p "$folder/dir.pfj"
cp "$work/a.pfj" "$folder/a.pfj"
touch "$folder/.hidden.pfj" "$folder/b.PFJ"
expect_eq "list" "{\"folder\":\"$folder\",\"favorites\":[\"$folder/a.pfj\"]}" "$(ppde favorites list --bundle "$work/P.plugin")"
expect_eq "bundle from the environment" "$folder" "$(PPDE_BUNDLE="$work/P.plugin" ppde favorites list | jq -r .folder)"
expect_status "list without product information" 1 ppde favorites list --bundle "$work"
expect_status "list with a missing bundle" 1 env PPDE_BUNDLE="$work/none.plugin" ppde favorites list
expect_eq "names the missing bundle" "ppde: $work/none.plugin: No such file or directory" "$(cat "$work/err")"
rm -r "$folder"
expect_eq "a folder not made yet" "{\"folder\":\"$folder\",\"favorites\":[]}" "$(ppde favorites list --bundle "$work/P.plugin" 2>"$work/err")"
expect_eq "quiet about it" "" "$(cat "$work/err")"

# Profiles.
printf 'Gamma=2=3\r\nName=sRGB\nLast=end' > "$work/p.cps"
expect_eq "profile" '{"Gamma":"2=3","Name":"sRGB","Last":"end"}' "$(ppde profile read "$work/p.cps")"
expect_status "missing profile" 1 ppde profile read "$work/none.cps"

# Device lists.
printf '[["true", "doubleStitch"], ["true", "zFold"], ["false", "zFold"], ["true", "offset"]]' > "$work/devices.json"
printf '[["10"], ["9"], ["10"]]' > "$work/stackers.json"
printf '[["2"], ["1"], ["6"]]' > "$work/feeders.json"
ppde devicelists --device-list "$work/devices.json" --stacker-list "$work/stackers.json" --feeder-list "$work/feeders.json" > "$work/d.json"
expect_eq "staple" '{"shown":true,"removed":["TopLeftCorner","TopRightCorner","BottomLeftCorner","BottomRightCorner","MixSizeCorner","SaddleInside","SaddleOutside","Saddle","TopCenter","BottomCenter","LeftCenter","RightCenter","TopEdge4","BottomEdge4","LeftEdge4","RightEdge4"]}' \
  "$(python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["staple"], separators=(",",":"), ensure_ascii=False))' "$work/d.json")"
expect_eq "rest" '{"punch": {"shown": false, "removed": []}, "fold": {"shown": false, "removed": []}, "offset": {"shown": true}, "outputTray": ["Auto", "Stackertray2", "Stackertray", "Stackertray2", "Autochange"], "inputSlot": ["AutoSelect", "Tray2", "Tray1", "TrayStk"]}' \
  "$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
del d["staple"]
for k in ("outputTray", "inputSlot"): d[k] = [i[1] for i in d[k]]
print(json.dumps(d))' "$work/d.json")"
expect_eq "nothing known" '{"staple":{"shown":false,"removed":[]},"punch":{"shown":false,"removed":[]},"fold":{"shown":false,"removed":[]},"offset":{"shown":false},"outputTray":null,"inputSlot":null}' \
  "$(ppde devicelists)"
printf '[]' > "$work/empty.json"
expect_eq "empty lists keep the items" 'null null' \
  "$(ppde devicelists --stacker-list "$work/empty.json" --feeder-list "$work/empty.json" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(json.dumps(d["outputTray"]), json.dumps(d["inputSlot"]))')"
expect_status "unreadable list" 1 ppde devicelists --device-list "$work/none.json"

# The favorite health check: what a favorite asks for that the press and its
# server (the data sets in the PPD) no longer offer.
resources="$PPDE_BUNDLE_DIR/Contents/Resources"
printf '{"StapleMode": "TopLeftCorner", "OutputTray": "Stackertoptray2", "NWInputSlot": "Tray2", "ColorMode": "Gray",
         "SpTonerPatternNameFront": "ClearSpot_Logo.tif", "SpTonerCalibrationBack": "Clear_Front_2026-12.cal",
         "SpTonerPlateReplaceSpotNameFront": "DIC 156,Retired Gold"}' |
  ppde tag to-tag --table "$resources/ConvertTable.plist" | ppde favorite write "$work/Proofs.pfj"
check() { ppde favorite check "$work/Proofs.pfj" --bundle "$PPDE_BUNDLE_DIR" --languages en "$@"; }
expect_eq "sample press" '{"favorite":"Proofs","unavailable":[{"keyword":"OutputTray","value":"Stackertoptray2","reason":"the press has no such output tray"},{"keyword":"SpTonerCalibrationBack","value":"Clear_Front_2026-12.cal","reason":"the server no longer has this calibration file"},{"keyword":"SpTonerPlateReplaceSpotNameFront","value":"Retired Gold","reason":"the spot-colour library no longer has this colour"}]}' \
  "$(check)"
# Months later the stapler is gone: the same favorite now asks for it too.
printf '[["false", "singleTop"], ["false", "singleBottom"], ["true", "offset"]]' > "$work/nostapler.json"
ppde serverdata embed --ppd "$resources/ProductionPress.ppd" --name DeviceList --data "$work/nostapler.json" -o "$work/later.ppd"
expect_eq "stapler removed" '["StapleMode=TopLeftCorner (the press has no finisher for it)","OutputTray"]' \
  "$(check --ppd "$work/later.ppd" | jq -c '[.unavailable[0:2][] | if .keyword == "OutputTray" then .keyword else "\(.keyword)=\(.value) (\(.reason))" end]')"
# A PPD without data sets says nothing about the press: nothing is reported.
expect_eq "no data sets" '[]' "$(check --ppd "$PPDE_SOURCE_DIR/product/ProductionPressPDE/Resources/ProductionPress.ppd" | jq -c .unavailable)"
expect_eq "in Japanese" 'この機械にはこの排出トレイがありません' "$(ppde favorite check "$work/Proofs.pfj" --bundle "$PPDE_BUNDLE_DIR" --languages ja | jq -r '.unavailable[0].reason')"
expect_status "foreign favorite" 1 ppde favorite check "$work/foreign.pfj" --bundle "$PPDE_BUNDLE_DIR"
expect_eq "foreign favorite: why" "ppde: $work/foreign.pfj: not a favorite file" "$(cat "$work/err")"
expect_status "not a PPD" 1 check --ppd "$work/nostapler.json"
expect_status "check with a missing bundle" 1 env PPDE_BUNDLE="$work/none.plugin" ppde favorite check "$work/Proofs.pfj"

# ppde-print, headless, through the favorites row and its dialogs: save, choose,
# change, rename, comment, look at the tree, export, import under another
# name, delete, name the job. HOME and the trash stay in the work folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
store="$XDG_CONFIG_HOME/HALVERN/ProductionPress/1.0/favorite"
pp() { ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$resources/ProductionPress.ppd" "$@"; }
line() { grep -m1 "$1" "$work/out"; }
expect_status "save" 0 pp --set ColorMode=Gray --save-favorite Proof --comment "grey proofs"
expect_eq "saved" "{\"saved\":\"Proof\",\"path\":\"$store/Proof.pfj\"}" "$(cat "$work/out")"
printf 'dump\n' > "$work/dump.txt"
expect_status "choose, change" 0 pp --favorite Proof --set ColorMode=Color --favorites "$work/dump.txt"
expect_eq "chosen" '{"favorite":"Proof","unavailable":[]}' "$(head -1 "$work/out")"
expect_eq "changed" '"(Changed) Proof" "grey proofs" "document" false' \
  "$(line '"rows"' | jq -r '[.popup, .rows[2].comment, .rows[2].icon, .enabled.name] | map(tojson) | join(" ")')"
expect_status "unknown favorite" 1 pp --favorite Nope --ticket
expect_eq "unknown favorite: one line, nothing sent" "ppde-print: --favorite Nope: there is no favorite of that name|" "$(tail -1 "$work/err")|$(cat "$work/out")"

cat > "$work/walk.txt" <<'SCRIPT'
select Proof
tree
name Proof A
comment second thoughts
ok
select Proof A
export exported/Archive.pfj
import exported/Archive.pfj
select Archive
name Proof B
ok
dump
SCRIPT
mkdir -p "$work/exported"
(cd "$work" && expect_status "walk" 0 pp --favorites "$work/walk.txt")
expect_eq "tree: the changed option marked, its pane expanded" '"Colour" true "Colour Mode: Black and White" "differs"' \
  "$(line '"tree"' | jq -r '.tree[] | select(.text == "Colour") | [.text, .expanded, (.children[] | select(.icon == "differs") | .text), "differs"] | map(tojson) | join(" ")')"
expect_eq "tree: the print time saved at its default is no change" 'false' \
  "$(line '"tree"' | jq -r '.tree[] | select(.text == "Job Options") | .expanded')"
expect_eq "renamed, commented, imported under another name" '["Proof A","second thoughts"] ["Proof B","second thoughts"]' \
  "$(line '"rows"' | jq -c '.rows[2:][] | [.name, .comment]' | tr '\n' ' ' | sed 's/ $//')"
expect_eq "files" "Proof A.pfj Proof B.pfj" "$(cd "$store" && echo *)"
expect_eq "exported file" "second thoughts" "$(ppde favorite read "$work/exported/Archive.pfj" | jq -r .comment)"

# Delete asks first; an unanswered question ends the run with 3 and deletes nothing.
printf 'select Proof B\ndelete\nok\n' > "$work/delete.txt"
expect_status "delete unanswered" 3 pp --favorites "$work/delete.txt" --ticket
expect_eq "question printed, nothing sent" '{"alert":"Do you want to delete the favorite “Proof B”?","buttons":["OK","Cancel"],"answer":null}' "$(cat "$work/out")"
expect_eq "kept" "Proof A.pfj Proof B.pfj" "$(cd "$store" && echo *)"
expect_status "delete" 0 pp --favorites "$work/delete.txt" --answer OK
expect_eq "deleted to the trash" "Proof A.pfj|Proof B.pfj" "$(cd "$store" && echo *)|$(ls "$XDG_DATA_HOME/Trash/files")"
# A refused rename keeps the dialog open: the script goes on and ends with Cancel.
printf 'select Proof A\nname Standard Settings\nok\ndump\n' > "$work/refused.txt"
expect_status "refused rename" 0 pp --favorites "$work/refused.txt" --answer OK
expect_eq "refusal printed" '{"alert":"This name cannot be used for a favorite.","buttons":["OK"],"answer":"OK"}' "$(head -1 "$work/out")"
expect_eq "still open after the refusal" '"Standard Settings"' "$(line '"rows"' | jq -c .fields.name)"
expect_eq "row left as it was" "Proof A.pfj" "$(cd "$store" && echo *)"
# Without a queue there is no printer instance to keep a favorite as.
printf 'select Proof A\ninstance\ndump\n' > "$work/instance.txt"
expect_status "instance without a queue" 0 pp --favorites "$work/instance.txt"
expect_eq "instance refused" '{"refused":"the Save as Printer Instance button is disabled"} false' \
  "$(head -1 "$work/out") $(line '"rows"' | jq -c .enabled.instance)"
printf 'frobnicate\n' > "$work/bad.txt"
expect_status "unknown command" 1 pp --favorites "$work/bad.txt"
expect_eq "unknown command: why" "ppde-print: --favorites: $work/bad.txt:1: unknown command frobnicate" "$(tail -1 "$work/err")"

# The save dialog's refusals: its alert prints, nothing is saved, status 1 (3 unanswered).
for name in "Standard Settings" "a/b" " "; do
  expect_status "refused name [$name]" 1 pp --save-favorite "$name" --answer OK --ticket
  expect_eq "refused name [$name]: nothing sent" 1 "$(grep -c . "$work/out")"
done
expect_status "refusal unanswered" 3 pp --save-favorite "Standard Settings"
expect_status "name of 28 bytes" 1 pp --save-favorite "abcdefghijklmnopqrstuvwxyz12"
expect_eq "name of 28 bytes: why" 'ppde-print: --save-favorite abcdefghijklmnopqrstuvwxyz12: not saved: the favorite name field does not take "abcdefghijklmnopqrstuvwxyz12" (typing it gives "abcdefghijklmnopqrstuvwxyz1")' "$(tail -1 "$work/err")"
# Bytes are counted in the system's encoding: two for a kana on a Japanese system.
kana13=$(printf 'ノ%.0s' $(seq 13))
expect_status "27 bytes in Japanese" 0 env PPDE_LANGUAGES=ja ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$resources/ProductionPress.ppd" --save-favorite "x$kana13"
expect_status "28 bytes in Japanese" 1 env PPDE_LANGUAGES=ja ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$resources/ProductionPress.ppd" --save-favorite "ノ$kana13"
rm -f "$store/x$kana13.pfj"
expect_status "comment of 256 bytes" 1 pp --save-favorite Long --comment "$(printf 'c%.0s' $(seq 256))"
expect_eq "only the one favorite" "Proof A.pfj" "$(cd "$store" && echo *)"
# A save that fails is reported with the system's reason and nothing is sent.
mkdir "$store/Nowhere.pfj"
expect_status "failed save" 1 pp --save-favorite Nowhere --answer OK --ticket
expect_eq "failed save: why" "ppde-print: --save-favorite Nowhere: The favorite “Nowhere” could not be saved. $store/Nowhere.pfj: is a folder" "$(tail -1 "$work/err")"
rmdir "$store/Nowhere.pfj"
# The favorite now asks for what the press no longer has.
pp --set OutputTray=Stackertray2 --save-favorite Stackers >/dev/null 2>&1
expect_eq "health when chosen" '{"favorite":"Stackers","unavailable":[{"keyword":"OutputTray","value":"Stackertray2","reason":"the press has no such output tray"}]}' \
  "$(printf '[["9"]]' > "$work/onestacker.json" && ppde serverdata embed --ppd "$resources/ProductionPress.ppd" --name StackerInfoList --data "$work/onestacker.json" -o "$work/onestacker.ppd" &&
     PPDE_LANGUAGES=en ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$work/onestacker.ppd" --favorite Stackers 2>/dev/null)"

# The job name: typed in its dialog, it reaches the job's entries; an empty one is refused.
expect_status "job name" 0 pp --job-name "input:Run, 5" --ticket
expect_eq "job name in the job" '"Input" "Run%x2C 5"' "$(jq -r '.custom | [.KQSpecificJobName, .JobName] | map(tojson) | join(" ")' "$work/out")"
expect_status "empty job name" 1 pp --job-name input: --answer OK --ticket
expect_eq "empty job name: why" "ppde-print: --job-name input:: not taken: Enter a job name of 1 to 255 characters." "$(tail -1 "$work/err")"
expect_status "bad --job-name" 2 pp --job-name manual
expect_status "--comment alone" 2 pp --comment x
finish
