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

# A printer name too long for any screen is cut short in its pop-up: the
# window keeps the size it has with the sample's name.
long=$(printf 'Press%.0s' {1..45})
sed "s/^\*NickName: .*/*NickName: \"HALVERN $long\"/" "$ppd" > "$work/long.ppd"
expect_status "long printer name" 0 ppde-print --bundle "$bundle" --ppd "$work/long.ppd" --headless --check-layout \
  --screenshot "$work/long.png"
expect_eq "long printer name: no problem reported" "" "$(cat "$work/out")"
size() { python3 -c 'import struct, sys; print("%dx%d" % struct.unpack(">II", open(sys.argv[1], "rb").read(24)[16:24]))' "$1"; }
expect_eq "long printer name: the window's size" "$(size "$work/en.png")" "$(size "$work/long.png")"

# Only headless: a person's window is checked by looking at it.
expect_status "with a window" 2 env DISPLAY=:99 ppde-print --bundle "$bundle" --ppd "$ppd" --check-layout
finish
