# ppde-print --headless --detailed: the detailed settings window of the
# sample product run from a script; the ticket shows what the job carries.
. "$(dirname "$0")/lib.bash"
ppd="$PPDE_SOURCE_DIR/product/ProductionPressPDE/Resources/ProductionPress.ppd"
export XDG_CONFIG_HOME="$work/config"
run() { ppde-print --headless --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --ticket --detailed "$@"; }
# The ticket is the indented JSON after the script's one-line JSON records.
ticket() { awk 'f || $0 == "{" { f = 1; print }' "$work/out" | jq -r "$1"; }
records() { grep -c "$1" "$work/out"; }

# Confirming a secure print without its password is refused with the
# consistency alert; the window stays open with the edit and the second OK
# goes through.
cat >"$work/ok.txt" <<'SCRIPT'
# a comment
set SecPrint True
answer OK
ok
set SecPrintPassword 1234
ok
SCRIPT
expect_status "ok script" 0 run "$work/ok.txt"
expect_eq "one refusal" 1 "$(records '^{"alert":"Enter the secure print password.')"
expect_eq "secure print confirmed" True "$(ticket .ppd.SecPrint)"

# Cancel leaves the options as they were, though the panes showed the edit.
printf 'set SecPrint True\ndump\ncancel\n' >"$work/cancel.txt"
expect_status "cancel script" 0 run "$work/cancel.txt"
expect_eq "dump shows the edit" True "$(head -1 "$work/out" | jq -r .values.SecPrint)"
expect_eq "secure print cancelled" False "$(ticket .ppd.SecPrint)"

# The dump says where each value came from and why a control is off.
printf 'dump\nset SecPrint True\ndump\ncancel\n' >"$work/why.txt"
expect_status "why script" 0 run "$work/why.txt"
expect_eq "off because of its parent" '[{"kind":"condition","by":"SecPrint","byValue":"False"}]' \
  "$(grep '"sources"' "$work/out" | head -1 | jq -c .reasons.SecPrintPassword)"
expect_eq "the user's, and on" '{"kind":"user"} true null' \
  "$(grep '"sources"' "$work/out" | sed -n 2p | jq -c '.sources.SecPrint, .enabled.SecPrintPassword, .reasons.SecPrintPassword' | tr '\n' ' ' | sed 's/ $//')"

# OK with nothing changed keeps every option, collation included.
printf 'ok\n' >"$work/plain-ok.txt"
expect_status "plain ok" 0 run "$work/plain-ok.txt"
expect_eq "collate kept" True "$(ticket .custom.Collate)"

# "set KEY" with nothing after it sets the empty text, not the keyword.
printf 'set UserName Bob\nset UserName\ndump\ncancel\n' >"$work/empty.txt"
expect_status "empty value" 0 run "$work/empty.txt"
expect_eq "empty value set" "" "$(head -1 "$work/out" | jq -r .values.UserName)"

# A script that ends with the window open cancels it.
printf 'set SecPrint True\n' >"$work/open.txt"
expect_status "script left open" 0 run "$work/open.txt"
expect_eq "left open is cancelled" False "$(ticket .ppd.SecPrint)"

# An alert without an answer is printed with a null answer; the run ends with 3.
printf 'set SecPrint True\nok\ncancel\n' >"$work/unanswered.txt"
expect_status "unanswered alert" 3 run "$work/unanswered.txt"
expect_eq "unanswered alert printed" 1 "$(records '"answer":null')"
expect_eq "unanswered alert: no ticket, nothing saved" "" "$(awk '$0 == "{"' "$work/out")"

# A change the panes refuse is reported and the script goes on.
printf 'set NoSuchKeyword x\ncancel\n' >"$work/refused.txt"
expect_status "refused change" 0 run "$work/refused.txt"
expect_eq "refusal printed" '{"refused":"NoSuchKeyword has no control"}' "$(head -1 "$work/out")"

# Every pane is reached by its tab and through the tree.
printf 'pane Finishing\ndump\nview tree\npane Security\ndump\nview tabs\npane Layout\ndump\npane Nowhere\ncancel\n' >"$work/panes.txt"
expect_status "moving through panes" 0 run "$work/panes.txt"
expect_eq "panes shown" "Finishing Security Layout" "$(grep '^{"pane"' "$work/out" | jq -r '.pane[0]' | tr '\n' ' ' | sed 's/ $//')"
expect_eq "unknown pane" '{"refused":"the window has no tab Nowhere"}' "$(grep '^{"refused"' "$work/out")"

# A picture of the window on top, in either view style; a picture that cannot
# be written ends the run with an error instead of passing for a success.
printf 'screenshot %s\nview tree\nscreenshot %s\ncancel\n' "$work/tabs.png" "$work/tree.png" >"$work/shot.txt"
expect_status "screenshots" 0 run "$work/shot.txt"
expect_eq "tabs picture is a PNG" PNG "$(head -c 4 "$work/tabs.png" 2>/dev/null | tail -c 3)"
expect_eq "tree picture is a PNG" PNG "$(head -c 4 "$work/tree.png" 2>/dev/null | tail -c 3)"
printf 'screenshot %s\nok\n' "$work/no/such/folder/x.png" >"$work/badshot.txt"
expect_status "unwritable picture" 1 run "$work/badshot.txt"
# The reason is the system's own words (in the user's language); the line names the picture first.
expect_eq "names the picture" "ppde-print: --detailed: $work/no/such/folder/x.png:" "$(grep ppde-print "$work/err" | cut -d" " -f1-3)"
printf 'screenshot\n' >"$work/noname.txt"
expect_status "screenshot without a file" 1 run "$work/noname.txt"

# Script errors stop before the window opens.
printf 'frobnicate\n' >"$work/bad.txt"
expect_status "unknown command" 1 run "$work/bad.txt"
expect_eq "names the command" "ppde-print: --detailed: $work/bad.txt:1: unknown command frobnicate" "$(grep ppde-print "$work/err")"
expect_status "missing script" 1 run "$work/none.txt"
finish
