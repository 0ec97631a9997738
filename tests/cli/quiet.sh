# Normal runs of the tools say nothing on standard error: no folders looked
# in, no favorite folder that does not exist yet, no Qt warnings, no encoder
# traces. PPDE_DEBUG=1 brings the developer's lines back. Help is usage on
# standard output with status 0; an unknown option is an error.
. "$(dirname "$0")/lib.bash"
bundle=$PPDE_BUNDLE_DIR
ppd=$bundle/Contents/Resources/ProductionPress.ppd
# A fresh user: no favorite folder, no runtime folder (Qt warns of both).
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" CUPS_SERVERROOT="$work/cups"
unset XDG_RUNTIME_DIR PPDE_DEBUG
mkdir -p "$HOME"
printf 'set SecPrint True\nanswer ok\nok\nset SecPrintPassword 1234\nok\n' > "$work/secure.txt"

while IFS='|' read -r name command; do
  [ -z "$name" ] && continue
  eval "$command" >"$work/out" 2>"$work/err"
  expect_eq "$name: status" 0 "$?"
  expect_eq "$name: stderr" "" "$(cat "$work/err")"
done <<CASES
headless ticket|ppde-print --bundle "$bundle" --ppd "$ppd" --headless --set StapleMode=TopLeftCorner --ticket
detailed script with a password|ppde-print --bundle "$bundle" --ppd "$ppd" --headless --detailed "$work/secure.txt" --ticket
picture|ppde-print --bundle "$bundle" --ppd "$ppd" --headless --screenshot "$work/shot.png"
favorites list|ppde favorites list --bundle "$bundle"
render check|ppde lint "$bundle" --render --languages en
ppde-print help|ppde-print --help
ppde help|ppde --help
command help|ppde favorite write --help
group help|ppde serverdata --help
CASES
expect_eq "help is usage" "usage: ppde favorite write" "$(ppde favorite write --help | cut -d' ' -f1-4)"

PPDE_DEBUG=1 ppde-print --bundle "$bundle" --ppd "$ppd" --headless >/dev/null 2>"$work/err"
grep -q "Fail to list" "$work/err" || { echo "FAIL PPDE_DEBUG=1 brings the developer's lines back: $(cat "$work/err")"; failures=$((failures + 1)); }

expect_status "ppde unknown option" 2 ppde plist cat "$ppd" --bogus
expect_eq "names the option" "ppde plist cat: unknown option --bogus" "$(head -1 "$work/err")"
expect_status "ppde-print unknown option" 2 ppde-print --bogus
finish
