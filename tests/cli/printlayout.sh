# ppde-print --check-layout: the dialog's own window (printer, copies, page
# setup, the panel, summary and job ticket) rendered offscreen in en, de, fr
# and ja shows nothing cut off, outside its view or larger than the screen,
# as ppde lint --render checks the panel's windows; a fault is named with its
# language and widget and ends the run with status 1.
. "$(dirname "$0")/lib.bash"
export HOME="$work" XDG_CONFIG_HOME="$work/config" CUPS_SERVERROOT="$work/cups"
bundle=$PPDE_BUNDLE_DIR
ppd=$bundle/Contents/Resources/ProductionPress.ppd
for language in en de fr ja; do
  expect_status "$language: the window" 0 env PPDE_LANGUAGES=$language \
    ppde-print --bundle "$bundle" --ppd "$ppd" --headless --check-layout --screenshot "$work/$language.png"
  expect_eq "$language: no problem reported" "" "$(cat "$work/out")"
  expect_eq "$language: a picture" 1 "$(ls "$work/$language.png" 2>/dev/null | wc -l)"
done

# A printer name too long for any screen widens the window past it.
long=$(printf 'Press%.0s' {1..45})
sed "s/^\*NickName: .*/*NickName: \"HALVERN $long\"/" "$ppd" > "$work/long.ppd"
expect_status "long printer name" 1 ppde-print --bundle "$bundle" --ppd "$work/long.ppd" --headless --check-layout
expect_eq "named with its language" "en: PrintDialog: the window is" "$(cut -d' ' -f1-5 "$work/out")"
expect_eq "counted on stderr" "ppde-print: the window's layout has 1 problem(s)" "$(cat "$work/err")"

# Only headless: a person's window is checked by looking at it.
expect_status "with a window" 2 env DISPLAY=:99 ppde-print --bundle "$bundle" --ppd "$ppd" --check-layout
finish
