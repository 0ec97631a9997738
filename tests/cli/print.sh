# ppde-print's command line.
. "$(dirname "$0")/lib.bash"

expect_status "no printer" 2 ppde-print --headless
expect_status "both printers" 2 ppde-print --headless -P q --ppd x.ppd
expect_status "print without queue" 2 ppde-print --headless --ppd x.ppd --print doc.ps
expect_status "bad --set" 2 ppde-print --headless --ppd x.ppd --set NoEquals
expect_status "missing bundle" 1 ppde-print --headless --bundle "$work/none.plugin" --ppd "$PPDE_SOURCE_DIR/tests/data/host/Small.ppd"
expect_eq "names the bundle" "ppde-print: $work/none.plugin: no such bundle" "$(grep ppde-print "$work/err")"
finish
