# The sample product as the build installs it: a PPD that CUPS accepts, resource
# property lists the panel reads, string tables per language, data sets that
# read back.
. "$(dirname "$0")/lib.bash"

bundle=${PPDE_BUNDLE_DIR:?}
res="$bundle/Contents/Resources"
plugins="$bundle/Contents/PlugIns"

expect_status "cupstestppd accepts the PPD" 0 cupstestppd -q "$res/ProductionPress.ppd"

# The product information names files that exist, under the bundle's own name.
name=$(ppde plist cat "$bundle/Contents/Info.plist" | python3 -c 'import json,sys; print(json.load(sys.stdin)["CFBundleName"])')
info=$(ppde plist cat "$res/miscellaneous.plist")
for key_type in panesTreeFileName:.plist ppdFileName: convertTableFileName:.plist; do
  key=${key_type%%:*}
  file=$(printf '%s' "$info" | python3 -c "import json,sys; print(json.load(sys.stdin)['$name']['$key'])")${key_type#*:}
  expect_eq "$key names a resource" yes "$([ -f "$res/$file" ] && echo yes || echo "no ($file)")"
done

# Every bundle the panes tree names is in the plug-in folder.
for b in $(ppde plist cat "$res/PanesTree.plist" | python3 -c '
import json, sys
def walk(n):
    if "bundleName" in n: print(n["bundleName"].split("+")[0])
    for c in n.get("items", []): walk(c)
walk(json.load(sys.stdin))'); do
  expect_eq "pane bundle $b" yes "$([ -f "$plugins/$b.bundle/Contents/Info.plist" ] && echo yes || echo no)"
done

# Texts by language: the device lists' Japanese keys are translated, the
# decimal-comma languages have their tables.
expect_eq "en tray title" "Automatic" "$(ppde strings "$bundle" "自動選択" --table UI --languages en)"
expect_eq "ja label" "カラーモード" "$(ppde strings "$bundle" "Colour Mode" --table UI --languages ja)"
expect_eq "de label" "Farbmodus" "$(ppde strings "$bundle" "Colour Mode" --table UI --languages de-DE)"
expect_eq "fr pane name" "Papier" "$(ppde strings "$plugins/Page.bundle" panelName --languages fr)"
expect_eq "toner pane name" "特殊トナー" "$(ppde strings "$plugins/SpecialTonerPanePlugIn.bundle" panelName --languages ja)"

# The languages with long texts stack the overlay objects; they also show decimal commas.
describe() { ppde describe --ui "$res/UI.plist" --bundle "$bundle" "$@" 2>/dev/null; }
expect_eq "en: objects in one row" "0 0 0" \
  "$(describe --control SpTonerOverlayModeFront --width 420 --height 120 --languages en | jq -r '[.children[].frame[1]] | map(tostring) | join(" ")')"
expect_eq "de: objects stacked" "0 -24 -48" \
  "$(describe --control SpTonerOverlayModeFront --width 420 --height 120 --languages de-DE | jq -r '[.children[].frame[1]] | map(tostring) | join(" ")')"
expect_eq "fr: decimal comma" "100,0" \
  "$(describe --control Magnification --width 340 --height 48 --languages fr | jq -r '.views[] | select(.role == "text") | .title')"

# Data sets stored in the PPD read back as the producer wrote them.
for src in "$PPDE_SOURCE_DIR"/product/ProductionPressPDE/ServerData/*.json; do
  set_name=$(basename "$src" .json)
  want=$(ppde plist cat "$src")
  expect_eq "data set $set_name" "$want" "$(ppde serverdata read --ppd "$res/ProductionPress.ppd" --name "$set_name" 2>&1)"
done
expect_eq "the PPD carries exactly these sets" \
  "$(ls "$PPDE_SOURCE_DIR"/product/ProductionPressPDE/ServerData/ | sed 's/\.json$//' | sort | tr '\n' ' ')" \
  "$(ppde serverdata names --ppd "$res/ProductionPress.ppd" | python3 -c 'import json,sys; print(" ".join(sorted(json.load(sys.stdin))), end=" ")')"

# The sample's rules as a user meets them (ppde rules over the installed description).
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
session() { ppde rules --ui "$res/UI.plist" --strings "$res/en.lproj" "$@" 2>/dev/null; }
printf 'set OutputTray Stackertray\nanswer Yes\nset StapleMode TopLeftCorner\ndump\n' > "$work/staple.txt"
session --script "$work/staple.txt" > "$work/staple.out"
expect_eq "stapling asks to leave the stacker" \
  '[Staple]:[Top Left]\r[Output Tray]:[Stacker Tray]\r\rDo you want to change to the following settings to enable the selection?\r[Output Tray]:[Finisher Tray]\r' \
  "$(head -1 "$work/staple.out" | jq -r '.alert' | sed -n 's/^The following properties cannot be set at the same time.\r//p' | sed 's/\r/\\r/g')"
expect_eq "yes moves the output" "TopLeftCorner D3finishertray" "$(tail -1 "$work/staple.out" | jq -r '.values.StapleMode + " " + .values.OutputTray')"

printf 'set StapleMode TopLeftCorner\nanswer OK\nset Fold Bifold\ndump\n' > "$work/fold.txt"
session --device-data-ready --script "$work/fold.txt" > "$work/fold.out"
expect_eq "fold refused with the product's texts" \
  "Folding and corner stapling cannot be combined.|Choose a fold after removing the staple." \
  "$(head -1 "$work/fold.out" | jq -r '.alert' | tr '\r' '\n' | sed -n '1p;$p' | paste -sd'|')"
expect_eq "fold stays off" "None" "$(tail -1 "$work/fold.out" | jq -r '.values.Fold')"

printf 'dump\nset ImpositionMode_ImpositionCustomMode Booklet\nset ColorMode Gray\ndump\nset ImpositionMode_ImpositionCustomMode Off\nset StapleMode Saddle\ndump\n' > "$work/booklet.txt"
session --script "$work/booklet.txt" | jq -c 'select(.values) | [.values.DuplexMode, .hidden.ImpositionBooklet_LayoutBaseFile, .hidden.ImpositionNup_NumOfPages, .enabled.RgbColorCorrection, .enabled.CoverPage]' > "$work/booklet.out"
expect_eq "defaults: booklet options hidden, covers off" '["None",true,true,true,false]' "$(sed -n 1p "$work/booklet.out")"
expect_eq "booklet: short-edge duplex, its options shown, covers on; grey disables RGB correction" \
  '["DuplexTumble",false,true,false,true]' "$(sed -n 2p "$work/booklet.out")"
expect_eq "covers stay on while saddle stitching" '["DuplexTumble",true,true,false,true]' "$(sed -n 3p "$work/booklet.out")"

# Item dictionaries: a bi-fold limits the output trays to the finisher's (the
# stacker chosen before moves to the first allowed one); no fold gives them back.
printf 'set OutputTray Stackertray\nset Fold Bifold\ndump\nset Fold None\nset OutputTray Stackertray2\ndump\n' > "$work/trays.txt"
expect_eq "bi-fold output trays" "Auto Stackertray2" "$(session --script "$work/trays.txt" | jq -r 'select(.values) | .values.OutputTray' | paste -sd' ')"

# Number patterns and restorations of several options.
printf 'set MediaTypeWeightValue 350\nanswer Yes\nset DuplexMode DuplexNoTumble\ndump\nanswer Yes\nset PaperType_MediaTypeTabbed OHP_False\nanswer Yes\nset UseSpToner True\ndump\nset Fold Z_TrifoldInside\nanswer OK\nset MediaTypeWeightValue 55\ndump\n' > "$work/weights.txt"
session --device-data-ready --script "$work/weights.txt" | jq -c 'select(.values) | [.values.DuplexMode, .values.MediaTypeWeightValue, .values.PaperType_MediaTypeTabbed, .values.MediaTypeCoatingMaterial, .values.UseSpToner]' > "$work/weights.out"
expect_eq "duplex above 300 g/m2 brings the weight down" '["DuplexNoTumble","300","Plain_False","None","False"]' "$(sed -n 1p "$work/weights.out")"
expect_eq "transparency takes 2-sided off, special toner leaves the transparency" '["None","300","Plain_False","None","True"]' "$(sed -n 2p "$work/weights.out")"
expect_eq "paper below 60 g/m2 refused while letter-folding" '"300"' "$(sed -n 3p "$work/weights.out" | jq -c '.[1]')"

# Every combination a rule forbids is met in both orders: the second choice
# asks or refuses (with no answer queued the session ends with 3), never
# passes silently.
while read -r one other; do
  for order in "$one $other" "$other $one"; do
    set -- $order
    printf 'set %s\nset %s\ndump\n' "${1/=/ }" "${2/=/ }" > "$work/order.txt"
    expect_status "$1 then $2 asks or refuses" 3 session --device-data-ready --script "$work/order.txt"
  done
done <<'PAIRS'
StapleMode=TopLeftCorner OutputTray=Stackertray
StapleMode=SaddleInside OutputTray=BypassTransport
StapleMode=TopLeftCorner PaperType_MediaTypeTabbed=OHP_False
StapleMode=Saddle PaperType_MediaTypeTabbed=OHP_False
DuplexMode=DuplexNoTumble PaperType_MediaTypeTabbed=OHP_False
DuplexMode=DuplexTumble PaperType_MediaTypeTabbed=Label_False
DuplexMode=DuplexTumble MediaTypeWeightValue=350
Punch_PunchHoles=LeftHoles2 Fold=Bifold
StapleMode=MixSizeCorner Fold=Z_TrifoldOutside
MediaTypeWeightValue=55 Fold=C_TrifoldInside
UseSpToner=True PaperType_MediaTypeTabbed=OHP_False
SamplePrintMode=SamplePrint SecPrint=True
PAIRS
# An option a cooperation forces is locked while it holds: the user sees it
# follow and cannot set it against the rule.
printf 'set ImpositionMode_ImpositionCustomMode Booklet\nset NWInputSlot Manual\ndump\nset DuplexMode None\nset AutoTraySettingToBypass False\ndump\n' > "$work/forced.txt"
session --script "$work/forced.txt" | jq -c 'if .values then [.values.DuplexMode, .enabled.DuplexMode, .values.AutoTraySettingToBypass, .enabled.AutoTraySettingToBypass] else .refused end' > "$work/forced.out"
expect_eq "booklet and the bypass feed lock what they force" \
  '["DuplexTumble",false,"True",false] "DuplexMode is disabled" "AutoTraySettingToBypass is disabled" ["DuplexTumble",false,"True",false]' \
  "$(paste -sd' ' "$work/forced.out")"

# ppde lint: the sample is clean; a copy with one fault of each kind reports each
# with its file and control, and fails. Every plug-in gets one line with the
# state its loader reached: the panel's module and each pane plug-in.
expect_status "sample lints clean" 0 ppde lint "$bundle"
expect_eq "no problems printed" "" "$(grep -v ': initialised$' "$work/out")"
expect_eq "the panel's module is initialised" 1 \
  "$(grep -cxF 'Contents/Linux/libProductionPressPDE.so: ProductionPressPDE: initialised' "$work/out")"
for p in "$plugins"/*.bundle; do
  b=$(basename "$p" .bundle)
  grep -qxF "Contents/PlugIns/$b.bundle: $b: initialised" "$work/out" || { echo "FAIL lint states no $b"; failures=$((failures + 1)); }
done

cp -r "$bundle" "$work/Broken.plugin"
broken="$work/Broken.plugin/Contents"
edit_plist() {  # FILE PYTHON-EXPRESSION-ON-d
  ppde plist cat "$1" > "$work/edit.json"
  python3 -c "
import json, sys
d = json.load(open('$work/edit.json'))
$2
json.dump(d, open('$work/edit.json', 'w'))"
  ppde plist cat "$work/edit.json" --xml > "$1"
}
edit_plist "$broken/Resources/UI.plist" '
d["DuplexMode"]["choices"].append({"choice": "Hidden", "text": ""})
d["OffsetMode"]["choices"].append({"choice": "Twice", "text": "On"})
d["ColorMode"]["control_type"] = "ComboBox"
d["Magnification"]["conflict"] = {"__LESS__:abc": {"DuplexMode": {"None": {"restore": "DuplexTumble"}}}}
d["PagePrintOnCenter"]["condition"] = {"True": {"NoSuchKeyword": True}}
d["SamplePrintMode"]["cooperation"] = {"Hold": {"JobPriority": "High"}}
d["JobPriority"]["condition"] = {"High": {"SamplePrintMode": False}}'
edit_plist "$broken/Info.plist" 'd["PMPPDKeysSupported"].append("NoSuchOption")'
edit_plist "$broken/Resources/ConvertTable.plist" 'del d["ColorMode"]["tagKey"]'
edit_plist "$broken/Resources/miscellaneous.plist" '
for info in d.values():
    info["productFolderName"] = "../../x"
    info["subFolderName"] = ".."'
edit_plist "$broken/Resources/ja.lproj/UI.strings" 'del d["Colour Mode"]'
sed -i 's|<string>Magnification</string>|<string>Magnifier</string>|' "$broken/PlugIns/Page.bundle/Contents/Resources/Panel.ui"
python3 -c "print('<ui version=\"4.0\">' + '<widget class=\"QWidget\">' * 200 + '</widget>' * 200 + '</ui>')" \
  > "$broken/PlugIns/Layout.bundle/Contents/Resources/Panel.ui"

expect_status "broken bundle fails" 1 ppde lint "$work/Broken.plugin"
for want in \
  "Contents/Resources/UI.plist: DuplexMode: popup choice 4 has an empty text and no \"separator\"" \
  "Contents/Resources/UI.plist: OffsetMode: a check box needs exactly two choices" \
  "Contents/Resources/UI.plist: ColorMode: unknown control type \"ComboBox\"" \
  "Contents/Resources/UI.plist: Magnification: \"conflict\": malformed pattern \"__LESS__:abc\": no number after \"__LESS__:\"" \
  "Contents/Resources/UI.plist: PagePrintOnCenter: \"condition\" names the keyword \"NoSuchKeyword\" that no control has" \
  "Contents/Resources/UI.plist: JobPriority: rules form a cycle: JobPriority -> SamplePrintMode -> JobPriority" \
  "Contents/Info.plist: PMPPDKeysSupported: \"NoSuchOption\" is not an option of the PPD" \
  "Contents/Resources/ConvertTable.plist: ColorMode: the entry has no tag key" \
  "Contents/Resources/miscellaneous.plist: productFolderName: must be one folder name (no \"/\", not \".\" or \"..\")" \
  "Contents/Resources/miscellaneous.plist: subFolderName: must be one folder name (no \"/\", not \".\" or \"..\")" \
  "Contents/Resources/ja.lproj/UI.strings: ColorMode: no text for \"Colour Mode\"" \
  "Contents/PlugIns/Page.bundle/Contents/Resources/Panel.ui: ppsp_Magnification: names the unknown control \"Magnifier\"" \
  "Contents/PlugIns/Layout.bundle/Contents/Resources/Panel.ui: interface elements nested deeper than 128 levels"; do
  grep -qxF -- "$want" "$work/out" || { echo "FAIL lint misses: $want"; failures=$((failures + 1)); }
done
# Warnings alone (an icon missing, a pane view that names no description) do not fail.
cp -r "$bundle" "$work/Warned.plugin"
rm "$work/Warned.plugin/Contents/Resources/ColorMode_Gray.png"
sed -i 's|<property name="toolTip"><string>Magnification</string></property>||' \
  "$work/Warned.plugin/Contents/PlugIns/Page.bundle/Contents/Resources/Panel.ui"
sed -i 's/^\*DefaultOffsetMode: None/*DefaultOffsetMode: Offset/' "$work/Warned.plugin/Contents/Resources/ProductionPress.ppd"
edit_plist "$work/Warned.plugin/Contents/Resources/UI.plist" '
d["DelayedPrint"]["other_controls"] = ["DelayedPrintTime"]
del d["OutputTray"]["conflict"]
del d["ImpositionMode_ImpositionCustomMode"]["condition"]'
expect_status "warnings pass" 0 ppde lint "$work/Warned.plugin"
grep -v ': initialised$' "$work/out" > "$work/problems"
expect_eq "warnings" "$(sort <<'LINES'
Contents/PlugIns/Page.bundle/Contents/Resources/Panel.ui: ppsp_Magnification: warning: option view without a tool tip is never bound
Contents/Resources/UI.plist: DelayedPrint: warning: the child "DelayedPrintTime" needs 203 points but a child's frame is 72 high
Contents/Resources/UI.plist: ColorMode: warning: icon "ColorMode_Gray.png" is missing
Contents/Resources/ProductionPress.ppd: OffsetMode: warning: default "None" differs from the PPD's default "Offset"
Contents/Resources/UI.plist: StapleMode: warning: a conflict with OutputTray has no mirror in OutputTray's rules ("TopLeftCorner" with OutputTray "Stackertray", and 83 more): chosen in the other order it passes without a question
Contents/Resources/UI.plist: ImpositionMode_ImpositionCustomMode: warning: "cooperation" for "Booklet" changes DuplexMode to "DuplexTumble", which the user can choose, without a question: disable or hide it for "Booklet", or ask with a "conflict" rule
LINES
)" "$(sort "$work/problems")"
# Eight levels that each list the next control thirty times: every child's
# height is worked out once per control and level, not once per path.
edit_plist "$work/Warned.plugin/Contents/Resources/UI.plist" '
for i in range(8):
    d["Level%d" % i] = {"mainKeyword": "Level%d" % i, "control_type": "CheckBox", "default": "False",
                        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}]}
    if i < 7:
        d["Level%d" % i]["other_controls"] = ["Level%d" % (i + 1)] * 30'
expect_status "deep fan-out lints" 0 timeout 20 ppde lint "$work/Warned.plugin"
grep -qF 'Level0: warning: the child "Level1" needs ' "$work/out" || { echo "FAIL deep fan-out: $(head -3 "$work/out")"; failures=$((failures + 1)); }
expect_status "lint usage" 2 ppde lint

# A pane plug-in built against another version of the pane plug-in interface
# is refused with its reason: lint names it and fails, and the panel opens
# and prints without it.
cp -r "$bundle" "$work/Other.plugin"
other="$work/Other.plugin/Contents/PlugIns/OtherVersion.bundle/Contents"
mkdir -p "$other/Linux"
cp "$PPDE_SOURCE_DIR/tests/data/panes/bundles/OtherVersion.bundle/Contents/Info.plist" "$other/"
cp "${PPDE_BINARY_DIR:?}/tests/panes/modules/libOtherVersion.so" "$other/Linux/"
expect_status "another interface version fails lint" 1 ppde lint "$work/Other.plugin"
expect_eq "lint names the refused plug-in and why" \
  "Contents/PlugIns/OtherVersion.bundle: OtherVersion: failed: Contents/PlugIns/OtherVersion.bundle/Contents/Linux/libOtherVersion.so: built for pane plug-in interface version N; this loader takes version N" \
  "$(grep -v ': initialised$' "$work/out" | sed -E 's/version [0-9]+/version N/g')"
expect_eq "the other plug-ins load" "$(($(ls -d "$plugins"/*.bundle | wc -l) + 1))" "$(grep -c ': initialised$' "$work/out")"
expect_status "the panel opens without it" 0 env XDG_CONFIG_HOME="$work/config" HOME="$work" \
  ppde-print --bundle "$work/Other.plugin" --ppd "$res/ProductionPress.ppd" --headless --set StapleMode=TopLeftCorner --ticket
expect_eq "and prints what was set" TopLeftCorner "$(jq -r .ppd.StapleMode "$work/out")"
finish
