# ppde-print's command line and its headless mode on the sample product.
. "$(dirname "$0")/lib.bash"
export XDG_CONFIG_HOME="$work/config"
bundle=$PPDE_BUNDLE_DIR
ppd=$bundle/Contents/Resources/ProductionPress.ppd
print() { ppde-print --bundle "$bundle" --ppd "$ppd" --headless "$@"; }

expect_status "no printer" 2 ppde-print --headless
expect_status "both printers" 2 ppde-print --headless -P q --ppd x.ppd
expect_status "print without queue" 2 ppde-print --headless --ppd x.ppd --print doc.ps
expect_status "bad --set" 2 ppde-print --headless --ppd x.ppd --set NoEquals
expect_status "missing bundle" 1 ppde-print --headless --bundle "$work/none.plugin" --ppd "$ppd"
expect_eq "names the bundle" "ppde-print: $work/none.plugin: no such bundle" "$(grep ppde-print "$work/err")"
printf 'junk\n' > "$work/bad.ppd"
expect_status "broken PPD" 1 ppde-print --headless --bundle "$bundle" --ppd "$work/bad.ppd"
expect_status "unknown option" 1 print --set NoSuchOption=1
expect_status "choice not offered" 1 print --set ColorMode=Sepia

# Saved settings come back in the next dialog, PPD choices and custom entries alike.
expect_status "save" 0 print --set ColorMode=Gray --set OutputTray=Stackertray --save "$work/job.plist"
# The summary names where each value that is not the default came from.
expect_status "summary sources" 0 print --settings "$work/job.plist" --set OutputTray=Auto --summary
expect_eq "summary source lines" "Colour Mode — From the print settings|Output Tray — Set by you" \
  "$(grep -E '^(Colour Mode|Output Tray) — ' "$work/out" | tr '\n' '|' | sed 's/|$//')"
# --explain: what the user set, what came back from the saved settings, why an option is off.
expect_status "explain" 0 print --settings "$work/job.plist" --set OutputTray=Auto --explain
expect_eq "explained" '{"value":"Gray","source":{"kind":"settings"},"reasons":[]} {"kind":"user"} [{"kind":"condition","by":"ColorMode","byValue":"Gray"}]' \
  "$(grep '"explain"' "$work/out" | jq -c '.explain | .ColorMode, .OutputTray.source, .CmykColorCorrection.reasons' | tr '\n' ' ' | sed 's/ $//')"
print --settings "$work/job.plist" --ticket > "$work/ticket.json" 2>/dev/null
expect_eq "restored choice" Gray "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ppd"]["ColorMode"])' "$work/ticket.json")"
expect_eq "restored tray" Stackertray "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ppd"]["OutputTray"])' "$work/ticket.json")"
expect_eq "job-name mode" Auto "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["custom"]["KQSpecificJobName"])' "$work/ticket.json")"

# Options of the panes that only custom entries carry come back too, in a new
# process (the panes' options join the store after the panel is made); --set
# reaches radio rows and number fields, whose value is compared as a number.
expect_status "save pane options" 0 print --set Magnification=150 --set DocumentOrientation=Landscape \
  --set JobPriority=High --save "$work/panes.plist"
[ -s "$work/err" ] && grep -q "was not taken" "$work/err" && { echo "FAIL pane options refused: $(cat "$work/err")"; failures=$((failures + 1)); }
print --settings "$work/panes.plist" --ticket > "$work/panes.json" 2>/dev/null
expect_eq "restored pane options" '{"Magnification":"1500","DocumentOrientation":"Landscape","JobPriority":"High"}' \
  "$(jq -c '.custom | {Magnification, DocumentOrientation, JobPriority}' "$work/panes.json")"
# A value that a rule of another option would force (the output profile type
# follows the printer-profile switch) comes back as it was saved.
print --set RenderingProfile=False --set RenderingProfileType=Measurement --save "$work/profile.plist" >/dev/null 2>&1
print --settings "$work/profile.plist" --ticket > "$work/profile.json" 2>/dev/null
expect_eq "restored profile type" Measurement "$(jq -r .custom.RenderingProfileType "$work/profile.json")"
# Booklet and n-up settings reach the job as the conversion writes them.
print --set ImpositionMode_ImpositionCustomMode=Nup --set ImpositionNup_NumOfPages=8up --ticket > "$work/nup.json" 2>/dev/null
expect_eq "8-up" '{"LayoutRepeatX":"4","LayoutRepeatY":"2"}' "$(jq -c '.custom | {LayoutRepeatX, LayoutRepeatY}' "$work/nup.json")"
print --set ImpositionMode_ImpositionCustomMode=Booklet --set ImpositionBooklet_LayoutBaseFile=Right \
  --set ImpositionBooklet_CreepTotalOffset=2.5 --save "$work/booklet.plist" >/dev/null 2>&1
print --settings "$work/booklet.plist" --ticket > "$work/booklet.json" 2>/dev/null
expect_eq "booklet" '{"LayoutBaseFile":"SaddleStiching2x1(RightBinding).json","BackMargin":"1417"}' \
  "$(jq -c '.custom | {LayoutBaseFile, BackMargin}' "$work/booklet.json")"
# A number outside the field's range is refused as the field refuses the keystrokes.
expect_status "number above the range" 1 print --set Magnification=9999 --ticket
grep -q 'Magnification does not take "9999"' "$work/err" || { echo "FAIL range: $(cat "$work/err")"; failures=$((failures + 1)); }

# A password the encoder cannot take fails the save with the reason, and no settings are written.
MORWEN_KEY= MORWEN_KEY_FILE=$work/no.key expect_status "password without encoder key" 1 \
  print --set SecPrint=True --set SecPrintPassword=1234 --save "$work/secret.plist"
grep -q 'The password for .* cannot be encoded: the encoder refused it' "$work/err" || { echo "FAIL password: $(cat "$work/err")"; failures=$((failures + 1)); }
[ -e "$work/secret.plist" ] && { echo "FAIL settings written without the password"; failures=$((failures + 1)); }

printf '<plist><dict>' > "$work/broken.plist"
expect_status "malformed settings fall back" 0 print --settings "$work/broken.plist"
grep -q "starting from the default settings" "$work/err" || { echo "FAIL malformed settings: $(cat "$work/err")"; failures=$((failures + 1)); }

# A settings entry that is not UTF-8 reaches the ticket with U+FFFD in place of its bytes.
python3 - "$work/job.plist" "$work/latin1.plist" <<'PY'
import sys
text = open(sys.argv[1], 'rb').read()
entry = b'<key>jp.co.halvern.print.PrintSettingsTicket.UserNote</key><string>ab\xff\xfecd</string>'
open(sys.argv[2], 'wb').write(text.replace(b'<key>entries</key>\n\t<dict>', b'<key>entries</key>\n\t<dict>' + entry, 1))
PY
expect_status "entry that is not UTF-8" 0 sh -c "ppde-print --bundle '$bundle' --ppd '$ppd' --headless --settings '$work/latin1.plist' --ticket > '$work/latin1.json'"
expect_eq "shown with U+FFFD" $'ab\xef\xbf\xbd\xef\xbf\xbdcd' "$(jq -r .custom.UserNote "$work/latin1.json")"

# A conflict question: answered, it decides the tray; unanswered, the run stops with 3.
print --set OutputTray=Stackertray --set StapleMode=TopLeftCorner --answer Yes --ticket > "$work/yes.json" 2>/dev/null
expect_eq "answer Yes" D3finishertray "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["ppd"]["OutputTray"])' "$work/yes.json")"
expect_status "unanswered question" 3 print --set OutputTray=Stackertray --set StapleMode=TopLeftCorner
grep -q "unanswered alert" "$work/out" || { echo "FAIL unanswered text: $(cat "$work/out")"; failures=$((failures + 1)); }

# The page setup of the dialog's own window: set as a person would, shown in
# the ticket (the paper size among the PPD's choices, the rest as job
# attributes), kept by --save and brought back by --settings.
print --set PageSize=A3 --set orientation-requested=landscape --set page-ranges="1-3, 5" --set copies=2 \
  --save "$work/page.plist" --ticket > "$work/page.json" 2>/dev/null
expect_eq "page setup" '{"size":"A3","orientation":"4","pages":"1-3,5","copies":"2"}' \
  "$(jq -c '{size: .ppd.PageSize, orientation: .job["orientation-requested"], pages: .job["page-ranges"], copies: .job.copies}' "$work/page.json")"
print --settings "$work/page.plist" --ticket > "$work/page-again.json" 2>/dev/null
expect_eq "page setup restored" "$(jq -c '.ppd.PageSize, .job' "$work/page.json")" "$(jq -c '.ppd.PageSize, .job' "$work/page-again.json")"
print --set PageSize=Custom.8.5x11in --ticket > "$work/custom.json" 2>/dev/null
expect_eq "custom size in millimetres" Custom.215.9x279.4mm "$(jq -r .ppd.PageSize "$work/custom.json")"
expect_eq "every page by default" null "$(jq -r '.job["page-ranges"]' "$work/custom.json")"
for refused in PageSize=Folio PageSize=Custom.20x280mm PageSize=Custom.axb orientation-requested=9 page-ranges=3-1 \
               page-ranges=5,1 copies=0 copies=ten; do
  expect_status "refused $refused" 1 print --set "$refused" --ticket
  [ -s "$work/out" ] && { echo "FAIL $refused still printed a ticket"; failures=$((failures + 1)); }
done
# Two-sided follows the panel's duplex choice, and the job's sides with it.
print --set DuplexMode=DuplexTumble --ticket > "$work/duplex.json" 2>/dev/null
expect_eq "sides follow the panel" two-sided-short-edge "$(jq -r .job.sides "$work/duplex.json")"

expect_status "summary and picture" 0 print --summary --screenshot "$work/panel.png"
grep -q "Colour Mode" "$work/out" || { echo "FAIL summary: $(cat "$work/out")"; failures=$((failures + 1)); }
[ -s "$work/panel.png" ] || { echo "FAIL no picture"; failures=$((failures + 1)); }

# Every option of the panel, with its current value marked, as lpoptions -l lists a queue's.
expect_status "list options" 0 print --list-options --set ColorMode=Gray --set SecPrint=True --set SecPrintPassword=1234
option() { grep "^$1/" "$work/out"; }
expect_eq "choices, the current one marked" "ColorMode/Colour Mode: Auto Color *Gray" "$(option ColorMode)"
expect_eq "a number's range" "Magnification/Zoom: *100.0 <number 25.0-400.0>" "$(option Magnification)"
expect_eq "an empty text" 'UserName/User Name: *"" <text>' "$(option UserName)"
expect_eq "a password by its length" "SecPrintPassword/Password (4-8 digits): *(a secret of 4 characters) <password>" "$(option SecPrintPassword)"
expect_eq "one line per keyword" "" "$(cut -d/ -f1 "$work/out" | sort | uniq -d)"
expect_eq "a hidden option is not offered" "" "$(option DelayedPrintTime)"
PPDE_LANGUAGES=ja print --list-options >"$work/ja.txt"
expect_eq "titles in the user's language" "ColorMode/カラーモード: *Auto Color Gray" "$(grep '^ColorMode/' "$work/ja.txt")"
expect_eq "the same options in every language" "$(cut -d/ -f1 "$work/ja.txt")" "$(print --list-options | cut -d/ -f1)"
finish
