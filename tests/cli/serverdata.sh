# ppde serverdata embed, read and names.
. "$(dirname "$0")/lib.bash"

ppd="$PPDE_SOURCE_DIR/tests/data/serverdata/minimal.ppd"
python3 -c "import json; print(json.dumps([[str(i % 30), 'Stacker %d' % i, 'x' * 40] for i in range(400)]))" > "$work/stackers.json"
printf '[["true", "offset"], ["true", "zFold"]]' > "$work/devices.json"
ppde plist cat "$work/devices.json" --xml > "$work/devices.plist"

expect_status "embed" 0 ppde serverdata embed --ppd "$ppd" --name StackerInfoList --data "$work/stackers.json" -o "$work/out.ppd"
expect_status "embed in place" 0 ppde serverdata embed --ppd "$work/out.ppd" --name DeviceList --data "$work/devices.plist"
expect_status "cupstestppd accepts it" 0 cupstestppd -W all "$work/out.ppd"
expect_eq "read" '[["true","offset"],["true","zFold"]]' "$(ppde serverdata read --ppd "$work/out.ppd" --name DeviceList)"
expect_eq "large set" "$(ppde plist cat "$work/stackers.json")" "$(ppde serverdata read --ppd "$work/out.ppd" --name StackerInfoList)"
expect_eq "names" '["StackerInfoList","DeviceList"]' "$(ppde serverdata names --ppd "$work/out.ppd")"

# Embedding again replaces the set instead of adding a second one.
printf '[["false", "offset"]]' > "$work/devices2.json"
expect_status "replace" 0 ppde serverdata embed --ppd "$work/out.ppd" --name DeviceList --data "$work/devices2.json"
expect_eq "replaced" '[["false","offset"]]' "$(ppde serverdata read --ppd "$work/out.ppd" --name DeviceList)"
expect_eq "one set of the name" 1 "$(grep -c '^\*DeviceList0000:' "$work/out.ppd")"

# A PPD with CR LF line endings keeps them and stays valid.
sed 's/$/\r/' "$ppd" > "$work/crlf.ppd"
expect_status "embed CR LF" 0 ppde serverdata embed --ppd "$work/crlf.ppd" --name DeviceList --data "$work/devices.json"
expect_status "cupstestppd accepts CR LF" 0 cupstestppd -W all "$work/crlf.ppd"
expect_eq "CR LF line" 1 "$(grep -c $'^\*DeviceList0000: ".*"\r$' "$work/crlf.ppd")"

expect_status "missing set" 1 ppde serverdata read --ppd "$work/out.ppd" --name FeederInfoList
expect_eq "one line" 1 "$(wc -l < "$work/err")"
printf '*BadSet0000: "%s"\n' "$(printf 'not a plist' | python3 -c 'import sys, zlib, base64; print(base64.b64encode(zlib.compress(sys.stdin.buffer.read())).decode())')" >> "$work/out.ppd"
expect_status "not a property list" 1 ppde serverdata read --ppd "$work/out.ppd" --name BadSet
printf '{"a": 1}' > "$work/dict.json"
expect_status "root must be an array" 1 ppde serverdata embed --ppd "$ppd" --name X --data "$work/dict.json" -o "$work/x.ppd"
expect_status "bad name" 1 ppde serverdata embed --ppd "$ppd" --name "A B" --data "$work/devices.json" -o "$work/x.ppd"
printf 'hello\n' > "$work/notppd.ppd"
expect_status "not a PPD" 1 ppde serverdata embed --ppd "$work/notppd.ppd" --name X --data "$work/devices.json"
expect_status "usage" 2 ppde serverdata embed --ppd "$ppd"

# A set larger than a PPD holds is refused before anything is written, and
# embedding in place never replaces the input with a file that does not read back.
python3 -c "import json; print(json.dumps([['x' * 500, 'e%d' % i] for i in range(40000)]))" > "$work/huge.json"
cp "$work/out.ppd" "$work/before.ppd"
expect_status "set over the cap" 1 ppde serverdata embed --ppd "$work/out.ppd" --name DeviceList --data "$work/huge.json"
expect_eq "over the cap says why" 1 "$(grep -c 'a PPD holds sets of at most 16775168 bytes' "$work/err")"
expect_status "input kept" 0 cmp "$work/before.ppd" "$work/out.ppd"
expect_eq "no file beside it" "before.ppd out.ppd" "$(cd "$work" && ls before.ppd out.ppd .ppde-* 2>/dev/null | xargs)"

# A set cut at the reader's cap says so.
python3 - "$work/bomb.ppd" "$ppd" <<'PY'
import base64, sys, zlib
stream = zlib.compress(b'<plist><array><string>' + b'y' * (20 << 20) + b'</string></array></plist>', 9)
lines = ['*Bomb%04X: "%s"\n' % (i // 159, base64.b64encode(stream[i:i + 159]).decode()) for i in range(0, len(stream), 159)]
open(sys.argv[1], 'w').write(open(sys.argv[2]).read() + ''.join(lines))
PY
expect_status "cut set" 1 ppde serverdata read --ppd "$work/bomb.ppd" --name Bomb
expect_eq "cut set says so" 1 "$(grep -c 'holds more than 16775168 bytes and was cut' "$work/err")"
finish
