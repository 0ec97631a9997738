# ppde plist cat and ppde strings.
. "$(dirname "$0")/lib.bash"

printf '{"zulu": 1, "alpha": {"list": [1.5, "x", true]}, "mid": null}' > "$work/in.json"
ppde plist cat "$work/in.json" --xml > "$work/in.xml"
ppde plist cat "$work/in.json" --binary > "$work/in.bin"
expect_eq "xml keeps file order" '{"zulu":1,"alpha":{"list":[1.5,"x",true]}}' "$(ppde plist cat "$work/in.xml")"
expect_eq "binary equals xml" "$(ppde plist cat "$work/in.xml")" "$(ppde plist cat "$work/in.bin")"

python3 -c "print('<?xml version=\"1.0\"?><plist version=\"1.0\">' + '<array>'*100000 + '</array>'*100000 + '</plist>')" > "$work/deep.plist"
expect_status "deep nesting" 1 ppde plist cat "$work/deep.plist"
expect_eq "one line" 1 "$(wc -l < "$work/err")"
printf '<plist><dict><key>a</key>' > "$work/bad.plist"
expect_status "malformed" 1 ppde plist cat "$work/bad.plist"
expect_status "missing file" 1 ppde plist cat "$work/none.plist"
expect_status "usage" 2 ppde plist cat

b="$work/T.bundle/Contents"
mkdir -p "$b/Resources/en.lproj" "$b/Resources/ja.lproj"
printf '{"CFBundleDevelopmentRegion": "en"}' > "$work/info.json"
ppde plist cat "$work/info.json" --xml > "$b/Info.plist"
printf '{"Hello": "Hello there"}' > "$work/en.json"
ppde plist cat "$work/en.json" --xml > "$b/Resources/en.lproj/Localizable.strings"
printf '{"Hello": "\\u3053\\u3093\\u306b\\u3061\\u306f"}' > "$work/ja.json"
ppde plist cat "$work/ja.json" --xml > "$b/Resources/ja.lproj/Localizable.strings"
expect_eq "de falls to en" "Hello there" "$(ppde strings "$work/T.bundle" Hello --languages de-DE,en)"
expect_eq "ja" "こんにちは" "$(ppde strings "$work/T.bundle" Hello --languages ja)"
expect_eq "missing key" "Nope" "$(ppde strings "$work/T.bundle" Nope --languages en)"
finish
