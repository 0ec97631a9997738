# ppde convert, tag, ppd and secret.
. "$(dirname "$0")/lib.bash"
data="$PPDE_SOURCE_DIR/tests/data/options"
lib="$PPDE_BINARY_DIR/lib"
export MORWEN_KEY=00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff

# convert: both directions, languages, login, encoder
out=$(echo '{"Punch_PunchHoles":"MixSizeHoles3","Magnification":"100.5","Zebra":"z"}' | ppde convert canonical)
expect_eq "canonical punch" '"MixSize" "Holes3" "1005" "z"' \
  "$(echo "$out" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(" ".join(json.dumps(d[k]) for k in ("Punch","PunchHoles","Magnification","Zebra")))')"
expect_eq "internal punch" '"None"' \
  "$(echo '{"Punch":"MixSize","PunchHoles":"HolesMulti"}' | ppde convert internal | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["Punch_PunchHoles"]))')"
expect_eq "login" '"ops"' \
  "$(echo '{"AuthJobUserIdType":"Login"}' | ppde convert canonical --login ops | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["AuthJobUserId"]))')"
expect_eq "spot names in German" '"0.5,1.5"' \
  "$(echo '{"TwoColorPressSimulationSpotSpotName":"0,5;1,5"}' | ppde convert canonical --languages de | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["TwoColorPressSimulationSpotSpotName"]))')"
# A password that cannot be encoded fails the conversion instead of coming out empty.
echo '{"SecPrintPassword":"1234","RscPassword":"5678"}' >"$work/pw.json"
expect_status "no encoder: refused" 1 ppde convert canonical <"$work/pw.json"
expect_eq "no encoder: why" 'ppde: <stdin>: option "SecPrintPassword" is a password and no encoder is loaded (--library DIR)' "$(cat "$work/err")"
expect_eq "no encoder: no output" "" "$(cat "$work/out")"
MORWEN_KEY=ffff expect_status "bad key: refused" 1 ppde convert canonical --library "$lib" <"$work/pw.json"
expect_eq "bad key: why" 'ppde: <stdin>: option "SecPrintPassword": the password cannot be encoded' "$(tail -1 "$work/err")"
expect_eq "bad key: no password shown" "" "$(grep -h '1234\|5678' "$work/err" "$work/out")"
expect_eq "empty passwords need no encoder" '""' \
  "$(echo '{"SecPrintPassword":""}' | ppde convert canonical | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["SecPrintPassword"]))')"
echo '{"SecPrintPassword":"1234"}' | ppde convert canonical --library "$lib" 2>"$work/err" > "$work/c.json"
expect_eq "password not in the clear" "" "$(grep -o 1234 "$work/c.json" "$work/err")"
expect_eq "password round trip" '"1234"' \
  "$(ppde convert internal --library "$lib" < "$work/c.json" 2>/dev/null | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["SecPrintPassword"]))')"
printf '<?xml version="1.0"?><plist version="1.0"><dict><key>PageOrder_new</key><string>FaceUpReverse</string></dict></plist>' > "$work/in.plist"
expect_eq "plist input" '"Reverse"' \
  "$(ppde convert canonical < "$work/in.plist" | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["PageOrder"]))')"
echo '[1,2]' > "$work/array.json"
expect_status "not a dictionary" 1 ppde convert canonical < "$work/array.json"
expect_status "convert usage" 2 ppde convert canonical extra

# tag
table="$data/Convert.bundle/Contents/Resources/ConvertTable.plist"
expect_eq "to-tag" '{"TRAY":13,"MAG":"125","COL":true}' \
  "$(echo '{"NWInputSlot":"Tray3","Magnification":"12.5","Collate":"true","Unknown":"x"}' | ppde tag to-tag --table "$table")"
expect_eq "from-tag" '{"NWInputSlot":"Tray3","Magnification":"12.5","Collate":false}' \
  "$(echo '{"TRAY":13,"MAG":125,"COL":2}' | ppde tag from-tag --table "$table")"
expect_eq "missing table gives nothing" '{}' "$(ppde tag from-tag --table "$work/none.plist" < "$work/in.plist" 2>"$work/err")"
expect_eq "missing table logged" 1 "$(grep -c 'none.plist' "$work/err")"
expect_eq "table not a dictionary" '{}' "$(ppde tag to-tag --table "$work/array.json" < "$work/in.plist" 2>/dev/null)"
expect_status "tag usage" 2 ppde tag to-tag

# ppd
expect_eq "ppd option" '{"keyword":"NWCollate","uiType":0,"mainAlias":"Collate","optionKeywords":["True","False"],"optionAliases":["On","Off"],"marked":false}' \
  "$(ppde ppd "$data/sample.ppd" NWCollate)"
expect_eq "ppd absent option" "null" "$(ppde ppd "$data/sample.ppd" NoSuchOption)"
expect_eq "ppd choice" "true" "$(ppde ppd "$data/sample.ppd" ColorModel CMYK1)"
expect_eq "ppd choice case" "false" "$(ppde ppd "$data/sample.ppd" ColorModel cmyk1)"
expect_eq "ppd all" 'UTF-8 4 CMYK1' \
  "$(ppde ppd "$data/sample.ppd" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["encoding"], len(d["options"]), d["options"][0]["marked"])')"
# A PPD that cannot be read answers as one without options, with a log line.
expect_eq "unreadable ppd" '{"encoding":"US-ASCII","options":[]}' "$(ppde ppd "$data/broken.ppd" 2>"$work/err")"
expect_eq "unreadable ppd logged" 1 "$(grep -c 'broken.ppd' "$work/err")"
# A file that cannot be opened at all is an error of the command line.
for args in "$work/none.ppd" "$work/none.ppd ColorModel" "$work/none.ppd ColorModel CMYK1" "$work"; do
  expect_status "ppd $args" 1 ppde ppd $args
  expect_eq "ppd $args: one line" 1 "$(wc -l < "$work/err")"
done
expect_eq "missing ppd named" "ppde: $work/none.ppd: No such file or directory" "$(ppde ppd "$work/none.ppd" 2>&1)"
expect_status "ppd usage" 2 ppde ppd

# secret
s=$(ppde secret scramble --key ABCDEFGHIJKLMNOPQRST 'pass word' | tr -d '"')
expect_eq "scramble length" 20 "${#s}"
expect_eq "unscramble" '"pass word"' "$(ppde secret unscramble --key ABCDEFGHIJKLMNOPQRST "$s")"
expect_eq "hand-made text" '"abc"' "$(ppde secret unscramble --key AB 0020c065)"
expect_eq "default key" '"pw"' "$(ppde secret unscramble "$(ppde secret scramble pw | tr -d '"')")"
enc=$(printf 'topsecret\n' | ppde secret encode --library "$lib" - | tr -d '"')
expect_eq "decode" '"topsecret"' "$(ppde secret decode --library "$lib" "$enc")"
expect_status "encoder missing" 1 ppde secret encode --library "$work" pw
expect_status "tampered" 1 ppde secret decode --library "$lib" "AAAA$enc"
expect_eq "no secret in the error" "" "$(grep -o topsecret "$work/err")"
MORWEN_KEY=ffff expect_status "bad key" 1 ppde secret encode --library "$lib" pw
finish
