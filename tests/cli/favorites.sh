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
expect_eq "no encoding: header only" "$(printf '2\n13\n' | od -c)" "$(od -c < "$work/o.pfj")"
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
expect_eq "list" "[\"$folder/a.pfj\"]" "$(ppde favorites list --bundle "$work/P.plugin")"
expect_status "list without product information" 1 ppde favorites list --bundle "$work"
expect_status "list without bundle" 2 env -u PPDE_BUNDLE_DIR ppde favorites list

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
expect_status "check without bundle" 2 env -u PPDE_BUNDLE_DIR ppde favorite check "$work/Proofs.pfj"
finish
