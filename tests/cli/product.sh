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

# Data sets stored in the PPD read back as the producer wrote them.
for src in "$PPDE_SOURCE_DIR"/product/ProductionPressPDE/ServerData/*.json; do
  set_name=$(basename "$src" .json)
  want=$(ppde plist cat "$src")
  expect_eq "data set $set_name" "$want" "$(ppde serverdata read --ppd "$res/ProductionPress.ppd" --name "$set_name" 2>&1)"
done
expect_eq "the PPD carries exactly these sets" \
  "$(ls "$PPDE_SOURCE_DIR"/product/ProductionPressPDE/ServerData/ | sed 's/\.json$//' | sort | tr '\n' ' ')" \
  "$(ppde serverdata names --ppd "$res/ProductionPress.ppd" | python3 -c 'import json,sys; print(" ".join(sorted(json.load(sys.stdin))), end=" ")')"
finish
