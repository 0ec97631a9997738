# ppde rules: scripted rule sessions on a small description.
. "$(dirname "$0")/lib.bash"
ui="$PPDE_SOURCE_DIR/tests/data/panes/rules/UI.plist"
export TMPDIR="$work/tmp"  # where the sessions make their temporary bundles
mkdir -p "$TMPDIR"
rules() { ppde rules --ui "$ui" "$@"; }
line() { sed -n "${1}p" "$work/out"; }

# A conflict answered "No": the exact message, the option keeps its old value.
printf 'set MediaType Envelope\nanswer No\nset Duplex DuplexNoTumble\ndump\n' > "$work/no.txt"
expect_status "conflict no" 0 rules --script "$work/no.txt"
expect_eq "conflict text" '{"alert":"The following properties cannot be set at the same time.\r[Two-Sided]:[Long Edge]\r[Paper Type]:[Envelope]\r\rDo you want to change to the following settings to enable the selection?\r[Paper Type]:[Plain Paper]\r","buttons":["Yes","No"],"answer":"No"}' "$(line 1)"
expect_eq "no keeps old" "None Envelope" "$(line 2 | jq -r '.values.Duplex + " " + .values.MediaType')"

# "Yes" in German, texts from an .lproj folder; the restoration settles depth first.
printf 'set MediaType Envelope\nanswer Yes\nset Duplex DuplexNoTumble\ndump\n' > "$work/yes.txt"
expect_status "conflict yes" 0 rules --strings "$PPDE_SOURCE_DIR/tests/data/panes/rules/de.lproj" --languages de --trace --script "$work/yes.txt"
expect_eq "german alert" '{"alert":"Nicht zugleich möglich:\r[Duplex]:[Lange Kante]\r[Papiersorte]:[Envelope]\r\rDo you want to change to the following settings to enable the selection?\r[Papiersorte]:[Normalpapier]\r","buttons":["Ja","Nein"],"answer":"Yes"}' "$(grep '"alert"' "$work/out")"
expect_eq "yes restores" "DuplexNoTumble Plain" "$(tail -1 "$work/out" | jq -r '.values.Duplex + " " + .values.MediaType')"
expect_eq "asked on the change" '{"posted":"Duplex"}' "$(grep -B1 '"alert"' "$work/out" | head -1)"
expect_eq "depth first" "MediaType ValueChangFinished_MediaType ValueChangFinished_Duplex" \
  "$(sed -n '/"alert"/,$p' "$work/out" | jq -r 'select(.posted) | .posted' | tr '\n' ' ' | sed 's/ $//')"

# Texts from a bundle; "Yes" names the first button whatever it reads.
expect_status "bundle strings" 0 rules --strings "$PPDE_SOURCE_DIR/tests/data/panes/Strings.bundle" --script "$work/yes.txt"
expect_eq "bundle buttons" '["Change","Keep"]' "$(grep '"alert"' "$work/out" | jq -c '.buttons')"
expect_eq "first button" "Plain" "$(tail -1 "$work/out" | jq -r '.values.MediaType')"

# The value is the rest of the line: inner blanks kept, nothing after the keyword is the empty text.
printf 'set Note two  words\ndump\nset Note\ndump\n' > "$work/note.txt"
expect_status "note" 0 rules --script "$work/note.txt"
expect_eq "inner blanks" "two  words" "$(line 1 | jq -r .values.Note)"
expect_eq "empty value" "" "$(line 2 | jq -r .values.Note)"

# An alert without a queued answer ends the run with 3 after printing it.
printf 'set MediaType Envelope\nset Duplex DuplexNoTumble\ndump\n' > "$work/open.txt"
expect_status "unanswered" 3 rules --script "$work/open.txt"
expect_eq "unanswered line" '["Yes","No"] null' "$(line 1 | jq -c '.buttons' | tr -d '\n') $(line 1 | jq -c '.answer')"
expect_eq "stops there" 1 "$(wc -l < "$work/out")"

# Unrestorable rules act only once the device data is ready.
printf 'set PaperSize Postcard\nset Duplex DuplexNoTumble\ndump\n' > "$work/unres.txt"
expect_status "unrestorable before data" 0 rules --script "$work/unres.txt"
expect_eq "silent before data" "DuplexNoTumble" "$(line 1 | jq -r '.values.Duplex')"
printf 'set PaperSize Postcard\nanswer OK\nset Duplex DuplexNoTumble\ndump\n' > "$work/unres2.txt"
expect_status "unrestorable after data" 0 rules --device-data-ready --script "$work/unres2.txt"
expect_eq "refused with OK" '["OK"] Msg_NoDuplexPostcard' "$(line 1 | jq -c '.buttons' | tr -d '\n') $(line 1 | jq -r '.alert | split("\r") | last')"
expect_eq "reverted" "None" "$(line 2 | jq -r '.values.Duplex')"

# "__ALL__" asks for a user change, never while a dictionary is applied.
printf 'apply {"MediaType": "Envelope", "Tray": "Tray2", "Staple": true}\ndump\nanswer Yes\nset Tray Tray1\ndump\n' > "$work/all.txt"
expect_status "all rule" 0 rules --script "$work/all.txt"
expect_eq "apply silent" "Envelope Tray2 True" "$(line 1 | jq -r '.values.MediaType + " " + .values.Tray + " " + .values.Staple')"
expect_eq "user change asks" '"Do you want to change the settings to the following in order to change [Tray]?\r[Paper Type]:[Plain Paper]\r"' "$(line 2 | jq -c '.alert')"
expect_eq "after yes" "Plain Tray1" "$(line 3 | jq -r '.values.MediaType + " " + .values.Tray')"

# Conditions enable and hide rules show; silent restoration names what it restored.
printf 'dump\nset Staple True\ndump\nset MediaType Envelope\nrestore Duplex DuplexNoTumble\nrestore Duplex None\n' > "$work/cond.txt"
expect_status "conditions" 0 rules --script "$work/cond.txt"
expect_eq "disabled at start" "false" "$(line 1 | jq -r '.enabled.StapleCount')"
expect_eq "enabled, shown" "true false" "$(line 2 | jq -r '"\(.enabled.StapleCount) \(.hidden.Note)"')"
expect_eq "restored names" '{"restored":["MediaType"]}' "$(line 3)"
expect_eq "nothing restored" '{"restored":null}' "$(line 4)"

# Rules that lead back to their own keyword end, and say so once per keyword.
printf 'set A True\nset B True\ndump\n' > "$work/cycle.txt"
expect_status "cycle ends" 0 timeout 20 ppde rules --ui "$PPDE_SOURCE_DIR/tests/data/panes/rules/Cycle.plist" --script "$work/cycle.txt"
expect_eq "quiet about the cycle" "" "$(cat "$work/err")"
expect_status "cycle ends, debugging" 0 env PPDE_DEBUG=1 timeout 20 ppde rules --ui "$PPDE_SOURCE_DIR/tests/data/panes/rules/Cycle.plist" --script "$work/cycle.txt"
expect_eq "cycle logged once each" 2 "$(grep -c '### Rule cycle' "$work/err")"

# Errors.
printf 'jump A\n' > "$work/bad.txt"
expect_status "unknown command" 1 rules --script "$work/bad.txt"
expect_eq "names the line" "ppde: $work/bad.txt:1: unknown command jump" "$(cat "$work/err" | grep unknown)"
printf 'apply {"a": \n' > "$work/badjson.txt"
expect_status "bad json" 1 rules --script "$work/badjson.txt"
printf 'set Nothing 1\nset Duplex Booklet\n' > "$work/refused.txt"
expect_status "refused sets go on" 0 rules --script "$work/refused.txt"
expect_eq "refused lines" 2 "$(grep -c '"refused"' "$work/out")"
expect_status "usage" 2 ppde rules --script "$work/no.txt"
expect_status "missing ui" 1 ppde rules --ui "$work/none.plist" --script "$work/no.txt"
expect_eq "no temporary bundles left" "" "$(ls "$TMPDIR" | grep ppde-rules- || true)"
finish
