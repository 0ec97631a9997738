# ppde-print --headless --detailed on the special-toner pane: sections, the
# file and spot-colour dialogs, and the chosen values in the ticket.
. "$(dirname "$0")/lib.bash"
# The built PPD carries the sample data sets.
ppd="$PPDE_BUNDLE_DIR/Contents/Resources/ProductionPress.ppd"
export XDG_CONFIG_HOME="$work/config" PPDE_LANGUAGES=en
run() { ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --ticket --detailed "$@"; }
ticket() { awk 'f || $0 == "{" { f = 1; print }' "$work/out" | jq -r "$1"; }
# The JSON line of the script's Nth record of a kind ("dialog", "pane", "alert", "refused").
record() { grep "^{\"$1\"" "$work/out" | sed -n "${2}p"; }

# A whole run: a pattern file, a calibration file per side, a plate
# replacement list built from the library and by name, confirmed.
cat >"$work/whole.txt" <<'SCRIPT'
set UseSpToner True
pane Special Toner
section Front
dump
press SpTonerCalibrationFront
dialog update
dialog dump
dialog select White_BothSides_2026-11.cal
dialog ok
press SpTonerPatternNameFront
dialog update
dialog select #1
dialog ok
set SpTonerPlateReplaceSpotFront Specified
press SpTonerPlateReplaceSpotNameFront
dialog choose
dialog update
dialog category TOYO
dialog dump
dialog select #0
dialog ok
dialog add
dialog type My Gold
dialog add
dialog dump
dialog ok
section Back
press SpTonerCalibrationBack
dialog update
dialog dump
dialog select #0
dialog ok
dump
ok
SCRIPT
expect_status "whole run" 0 run "$work/whole.txt"
expect_eq "front section shown" Front "$(record pane 1 | jq -r .section)"
expect_eq "back section shown" Back "$(record pane 2 | jq -r .section)"
expect_eq "front swatch of the default colour" '{"rgb":[0,0,0]}' "$(record pane 1 | jq -c .swatches.front)"
expect_eq "front calibration files" "Clear_Front_2026-12.cal White_BothSides_2026-11.cal" \
  "$(record dialog 1 | jq -r '[.rows[][0]] | join(" ")')"
expect_eq "file dialog has no categories" null "$(record dialog 1 | jq -c .categories)"
expect_eq "library category shown" TOYO "$(record dialog 2 | jq -r .category)"
expect_eq "categories end with the user's" "User Defined" "$(record dialog 2 | jq -r '.categories[-1]')"
expect_eq "library swatches are CMYK" '{"cmyk":[0,0.9,0.85,0]}' "$(record dialog 2 | jq -c '.rowSwatches[0]')"
expect_eq "editor rows" "TOYO CF10230|My Gold" \
  "$(record dialog 3 | jq -r '[.rows[][1] | capture("= \\((?<n>.*)\\)$").n] | join("|")')"
expect_eq "editor box" '{"cmyk":[0,0.9,0.85,0]}' "$(record dialog 3 | jq -c .box)"
expect_eq "unknown name has CMYK 0" '{"cmyk":[0,0,0,0]}' "$(record dialog 3 | jq -c '.rowSwatches[1]')"
expect_eq "editor can confirm" true "$(record dialog 3 | jq -r .okEnabled)"
expect_eq "back calibration files" "Clear_Back_2026-12.cal White_BothSides_2026-11.cal" \
  "$(record dialog 4 | jq -r '[.rows[][0]] | join(" ")')"
expect_eq "front calibration" White_BothSides_2026-11.cal "$(ticket .custom.SpTonerCalibrationFront)"
expect_eq "back calibration" Clear_Back_2026-12.cal "$(ticket .custom.SpTonerCalibrationBack)"
expect_eq "pattern file" ClearSpot_Logo.tif "$(ticket .custom.SpTonerPatternNameFront)"
expect_eq "plate replacement" "TOYO CF10230%x2CMy Gold" "$(ticket .custom.SpTonerPlateReplaceSpotNameFront)"

# Cancel leaves the option; OK without a row is refused with an alert and
# the dialog stays open; a name with "=" is refused; dialog commands outside
# a dialog and unknown rows are refused; the script's end closes the dialogs.
cat >"$work/refusals.txt" <<'SCRIPT'
set UseSpToner True
dialog ok
press SpTonerPatternNameFront
dialog update
dialog select #9
dialog select No Such File
answer OK
dialog ok
dialog select #0
dialog cancel
set SpTonerPlateReplaceSpotFront Specified
press SpTonerPlateReplaceSpotNameFront
dialog type a=b
answer OK
dialog add
dialog dump
answer OK
ok
cancel
SCRIPT
expect_status "refusals" 0 run "$work/refusals.txt"
expect_eq "an empty replacement list is not confirmed" 1 "$(grep -c '^{"alert":"Choose the spot colours' "$work/out")"
expect_eq "dialog outside a dialog" 'dialog ok: no dialog is open' "$(record refused 1 | jq -r .refused)"
expect_eq "no such row" 'the list has no row #9' "$(record refused 2 | jq -r .refused)"
expect_eq "no such name" 'the list has no row No Such File' "$(record refused 3 | jq -r .refused)"
expect_eq "OK without a row" 'No file is selected.' "$(record alert 1 | jq -r .alert)"
expect_eq "name with =" 'A spot colour name cannot contain “,”, “;” or “=”.' "$(record alert 2 | jq -r .alert)"
expect_eq "nothing added" 0 "$(record dialog 1 | jq '.rows | length')"
expect_eq "cancelled pattern" "" "$(ticket .custom.SpTonerPatternNameFront)"

# An alert without an answer ends the run with status 3.
printf 'set UseSpToner True\npress SpTonerCalibrationFront\ndialog ok\n' >"$work/unanswered.txt"
expect_status "unanswered alert" 3 run "$work/unanswered.txt"
expect_eq "unanswered alert printed" null "$(record alert 1 | jq -c .answer)"

# Pictures of the dialogs on top.
printf 'set UseSpToner True\npress SpTonerPatternNameBack\ndialog update\nscreenshot %s\ndialog cancel\nok\n' \
  "$work/select.png" >"$work/picture.txt"
expect_status "picture" 0 run "$work/picture.txt"
expect_eq "picture of the dialog" "PNG" "$(head -c 4 "$work/select.png" | tail -c 3)"
finish
