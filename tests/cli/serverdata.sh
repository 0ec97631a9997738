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
finish
