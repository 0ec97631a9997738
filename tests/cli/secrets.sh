# A password given through every path of the tools appears in no output and
# no file, except where decoding is the command's job.
. "$(dirname "$0")/lib.bash"
canary=Canary-7731-xyz
res="$PPDE_BUNDLE_DIR/Contents/Resources"
ppd="$res/ProductionPress.ppd"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" CUPS_SERVERROOT="$work/cups"
mkdir -p "$HOME"
print() { ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --headless "$@"; }
# no_canary NAME FILE...: the files exist and none holds the canary
no_canary() {
  local name=$1
  shift
  if grep -l -- "$canary" "$@" >/dev/null 2>&1; then
    echo "FAIL $name: the password shows in $(grep -l -- "$canary" "$@" | tr '\n' ' ')"
    failures=$((failures + 1))
  fi
}

# ppde-print --set: refused (the field is disabled) and taken, with every output it has
expect_status "refused --set" 1 print --set "SecPrintPassword=$canary"
expect_eq "refused --set names the length" \
  "ppde-print: --set SecPrintPassword=(a secret of 15 characters): SecPrintPassword is disabled" "$(tail -1 "$work/err")"
no_canary "refused --set" "$work/out" "$work/err"
expect_status "--set" 0 print --set SecPrint=True --answer OK --set "SecPrintPassword=$canary" --ticket --summary \
  --save "$work/settings.plist"
no_canary "--set" "$work/out" "$work/err" "$work/settings.plist"
expect_eq "the ticket holds the encoded password" 1 "$(grep -c '"SecPrintPassword": "..*"' "$work/out")"

# --detailed: a set, a refused set and a dump
printf 'set SecPrint True\nanswer OK\nset SecPrintPassword %s\nset RscPassword %s\ndump\nok\n' "$canary" "$canary" >"$work/detailed.txt"
expect_status "--detailed" 0 print --detailed "$work/detailed.txt" --ticket
no_canary "--detailed" "$work/out" "$work/err"
expect_eq "--detailed dump shows the length" '{"length":15}' \
  "$(grep '"values"' "$work/out" | jq -c '.values.SecPrintPassword')"

# ppde rules: set, dump and the trace of notifications
printf 'set SecPrint True\nanswer OK\nset SecPrintPassword %s\ndump\n' "$canary" >"$work/rules.txt"
expect_status "rules" 0 ppde rules --ui "$res/UI.plist" --strings "$res/en.lproj" --trace --script "$work/rules.txt"
no_canary "rules" "$work/out" "$work/err"
expect_eq "rules dump shows the length" '{"length":15}' "$(grep '"values"' "$work/out" | jq -c '.values.SecPrintPassword')"

# ppde favorite write: encoded with the bundle's key, refused without an encoder
for key in SecPrintPassword SC_SECPRINTPASSWORD; do
  printf '{"%s": "%s", "Copies": 2}' "$key" "$canary" >"$work/fav.json"
  expect_status "favorite without encoder ($key)" 1 ppde favorite write "$work/plain-$key.pfj" <"$work/fav.json"
  expect_eq "favorite without encoder writes nothing ($key)" "no" "$([ -e "$work/plain-$key.pfj" ] && echo yes || echo no)"
  no_canary "favorite without encoder ($key)" "$work/out" "$work/err"
  expect_status "favorite ($key)" 0 ppde favorite write "$work/f-$key.pfj" --library "$res" <"$work/fav.json"
  no_canary "favorite ($key)" "$work/out" "$work/err" "$work/f-$key.pfj"
  stored=$(ppde favorite read "$work/f-$key.pfj" | jq -r ".options.$key")
  expect_eq "favorite decodes ($key)" "\"$canary\"" "$(ppde secret decode --library "$res" "$stored")"
  # Writing the favorite's own (encoded) options again keeps the value.
  ppde favorite read "$work/f-$key.pfj" | jq -c .options >"$work/again.json"
  expect_status "favorite again ($key)" 0 ppde favorite write "$work/g-$key.pfj" --library "$res" <"$work/again.json"
  expect_eq "encoded value kept ($key)" "$stored" "$(ppde favorite read "$work/g-$key.pfj" | jq -r ".options.$key")"
done

# Conversion: canonical encodes; internal with the library is asked to decode
printf '{"SecPrintPassword": "%s"}' "$canary" >"$work/conv.json"
expect_status "convert canonical" 0 ppde convert canonical --library "$res" <"$work/conv.json"
no_canary "convert canonical" "$work/out" "$work/err"
cp "$work/out" "$work/canonical.json"
expect_status "convert internal" 0 ppde convert internal --library "$res" <"$work/canonical.json"
expect_eq "convert internal decodes" "$canary" "$(jq -r .SecPrintPassword "$work/out")"
finish
