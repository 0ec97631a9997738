# One script runs in every language: alerts are answered by the button's role
# (yes, no, ok, cancel) and panes are named by their bundle, whatever the
# titles read. Alert texts shown on a terminal break their lines with line feeds.
. "$(dirname "$0")/lib.bash"
bundle=$PPDE_BUNDLE_DIR
ppd=$bundle/Contents/Resources/ProductionPress.ppd
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" CUPS_SERVERROOT="$work/cups"
mkdir -p "$HOME"
print() { ppde-print --bundle "$bundle" --ppd "$ppd" --headless "$@"; }
conflict=(--set OutputTray=Stackertray --set StapleMode=TopLeftCorner)
printf 'pane SpoolOptions\ndump\nview tree\npane SpecialTonerPanePlugIn\ndump\npane Security\nset SecPrint True\nanswer ok\nok\nset SecPrintPassword 1234\ndump\nok\n' >"$work/detailed.txt"

for language in en ja; do
  export PPDE_LANGUAGES=$language
  for answer in yes no; do
    expect_status "$language: --answer $answer" 0 print "${conflict[@]}" --answer $answer --ticket
    # The delayed-print time follows the clock, not the language.
    jq -S 'del(.custom.DelayedPrintTime)' "$work/out" > "$work/$language-$answer.json"
  done
  expect_status "$language: a role the alert lacks" 3 print "${conflict[@]}" --answer cancel-not --ticket
  expect_eq "$language: the text on several lines, no carriage return" "6 0" \
    "$(grep -c . "$work/out") $(tr -cd '\r' < "$work/out" | wc -c)"
  expect_status "$language: detailed script" 0 print --detailed "$work/detailed.txt" --ticket
  grep '^{"pane"' "$work/out" > "$work/$language-dumps.json"
  jq -c '.values | del(.DelayedPrintTime)' "$work/$language-dumps.json" > "$work/$language-values.json"
  # The password is encoded with a fresh nonce each time: its presence is compared.
  sed -n '/^{$/,$p' "$work/out" | jq -S '.custom.SecPrintPassword |= (length > 0) | del(.custom.DelayedPrintTime)' \
    > "$work/$language-detailed-ticket.json"
done

expect_eq "yes: the same job in both languages" "$(cat "$work/en-yes.json")" "$(cat "$work/ja-yes.json")"
expect_eq "no: the same job in both languages" "$(cat "$work/en-no.json")" "$(cat "$work/ja-no.json")"
expect_eq "yes takes the finisher tray, no keeps the staple off" "D3finishertray None" \
  "$(jq -r '.ppd.OutputTray' "$work/en-yes.json") $(jq -r '.ppd.StapleMode' "$work/en-no.json")"
expect_eq "detailed: the same values" "$(cat "$work/en-values.json")" "$(cat "$work/ja-values.json")"
expect_eq "detailed: the same ticket" "$(cat "$work/en-detailed-ticket.json")" "$(cat "$work/ja-detailed-ticket.json")"
expect_eq "en panes by bundle" "Job Options|Special Toner" "$(jq -r '.pane[0]' "$work/en-dumps.json" | head -2 | paste -sd'|')"
expect_eq "ja panes by bundle" "ジョブオプション|特殊トナー" "$(jq -r '.pane[0]' "$work/ja-dumps.json" | head -2 | paste -sd'|')"
expect_eq "password set after ok" '{"length":4}' "$(jq -c '.values.SecPrintPassword' "$work/ja-dumps.json" | tail -1)"

# The dialog opens large enough for the panel's pane and its own rows, and
# within a 1280 x 800 screen, in every language.
for language in en de fr ja; do
  PPDE_LANGUAGES=$language print --screenshot "$work/$language.png" >/dev/null
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$work/$language.png")
  read -r w h <<<"$size"
  [ "$w" -ge 740 ] && [ "$h" -ge 460 ] && [ "$w" -le 1280 ] && [ "$h" -le 800 ] ||
    { echo "FAIL $language: the window is $w x $h"; failures=$((failures + 1)); }
done

# Every text the dialog asks its tables for is in all four of them.
cat > "$work/tables.py" <<'PY'
import glob, json, re, sys
src = sys.argv[1]
tables = {l: json.load(open(f"{src}/Resources/{l}.lproj/Localizable.json")) for l in ("en", "de", "fr", "ja")}
keys = set(tables["en"])
for f in glob.glob(f"{src}/*.cpp"):
    text = open(f).read()
    keys |= {k.replace('\\"', '"') for k in re.findall(r'hostQ?Text\("((?:[^"\\]|\\.)*)"\)', text)}
    keys |= set(re.findall(r'constexpr const char\* k\w+ = "([^"]* [^"]*\.)";', text))
for language, table in tables.items():
    for key in sorted(keys - set(table)):
        print(language, key)
PY
expect_eq "the dialog's tables are complete" "" "$(python3 "$work/tables.py" "$PPDE_SOURCE_DIR/apps/ppde-print")"
finish
