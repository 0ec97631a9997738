# A password given through every path of the tools appears in no output and
# no file, except where decoding is the command's job.
. "$(dirname "$0")/lib.bash"
canary=Canary-7731-xyz
res="$PPDE_BUNDLE_DIR/Contents/Resources"
ppd="$res/ProductionPress.ppd"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" CUPS_SERVERROOT="$work/cups"
# What the test feeds in holds the canary; everything else under $work is output.
in="$work/in"
mkdir -p "$HOME" "$in"
print() { ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --headless "$@"; }
# no_canary NAME FILE...: the files exist and none holds the canary
no_canary() {
  local name=$1 file
  shift
  for file in "$@"; do
    [ -f "$file" ] || { echo "FAIL $name: $file was not written"; failures=$((failures + 1)); }
  done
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

# A favorite saved by the dialog, with every listing of the options beside it
# (and the developer's lines): the file keeps the password encoded, and opening
# the favorite gives back the same password.
expect_status "--save-favorite" 0 env PPDE_DEBUG=1 ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --headless \
  --set SecPrint=True --answer OK --set "SecPrintPassword=$canary" --save-favorite Secure --explain --list-options
no_canary "--save-favorite" "$work/out" "$work/err"
favorite=$(ppde favorites list --bundle "$PPDE_BUNDLE_DIR" | jq -r '.favorites[0]')
expect_eq "--save-favorite wrote the favorite" "$XDG_CONFIG_HOME" "${favorite:0:${#XDG_CONFIG_HOME}}"
no_canary "--save-favorite file" "$favorite"
expect_status "--favorite" 0 print --favorite Secure --ticket --explain
no_canary "--favorite" "$work/out" "$work/err"
expect_eq "the favorite gives back the password" "\"$canary\"" \
  "$(ppde secret decode --library "$res" "$(jq -r '.custom.SecPrintPassword // empty' "$work/out")")"
# The favorites dialog shows, lists and exports it without the password.
printf 'select Secure\ntree\ndump\nexport %s\nok\n' "$work/exported.pfj" >"$in/favorites.txt"
expect_status "--favorites" 0 print --set SecPrint=True --answer OK --set "SecPrintPassword=$canary" \
  --favorites "$in/favorites.txt"
no_canary "--favorites" "$work/out" "$work/err" "$work/exported.pfj"

# --detailed: a set, a refused set and a dump
printf 'set SecPrint True\nanswer OK\nset SecPrintPassword %s\nset RscPassword %s\ndump\nok\n' "$canary" "$canary" >"$in/detailed.txt"
expect_status "--detailed" 0 print --detailed "$in/detailed.txt" --ticket
no_canary "--detailed" "$work/out" "$work/err"
expect_eq "--detailed dump shows the length" '{"length":15}' \
  "$(grep '"values"' "$work/out" | jq -c '.values.SecPrintPassword')"

# ppde rules: set, dump and the trace of notifications
# (the value also arrives whole through apply and a favorite)
printf 'set SecPrint True\nanswer OK\nset SecPrintPassword %s\ndump\n' "$canary" >"$in/rules.txt"
printf 'apply {"SecPrintPassword": "%s"}\nfavorite F {"SecPrint": "True", "RscPassword": "%s"}\ndump\n' \
  "$canary" "$canary" >>"$in/rules.txt"
expect_status "rules" 0 ppde rules --ui "$res/UI.plist" --strings "$res/en.lproj" --trace --script "$in/rules.txt"
no_canary "rules" "$work/out" "$work/err"
expect_eq "rules dumps show the length" '{"length":15} {"length":15}' \
  "$(grep '"values"' "$work/out" | jq -c '.values.SecPrintPassword' | tr '\n' ' ' | sed 's/ $//')"

# ppde favorite write: encoded with the bundle's key, refused without an encoder
for key in SecPrintPassword SC_SECPRINTPASSWORD; do
  printf '{"%s": "%s", "Copies": 2}' "$key" "$canary" >"$in/fav.json"
  expect_status "favorite without encoder ($key)" 1 ppde favorite write "$work/plain-$key.pfj" <"$in/fav.json"
  expect_eq "favorite without encoder writes nothing ($key)" "no" "$([ -e "$work/plain-$key.pfj" ] && echo yes || echo no)"
  no_canary "favorite without encoder ($key)" "$work/out" "$work/err"
  expect_status "favorite ($key)" 0 ppde favorite write "$work/f-$key.pfj" --library "$res" <"$in/fav.json"
  no_canary "favorite ($key)" "$work/out" "$work/err" "$work/f-$key.pfj"
  stored=$(ppde favorite read "$work/f-$key.pfj" | jq -r ".options.$key")
  expect_eq "favorite decodes ($key)" "\"$canary\"" "$(ppde secret decode --library "$res" "$stored")"
  # Writing the favorite's own (encoded) options again keeps the value.
  ppde favorite read "$work/f-$key.pfj" | jq -c .options >"$work/again.json"
  expect_status "favorite again ($key)" 0 ppde favorite write "$work/g-$key.pfj" --library "$res" <"$work/again.json"
  expect_eq "encoded value kept ($key)" "$stored" "$(ppde favorite read "$work/g-$key.pfj" | jq -r ".options.$key")"
done

# Conversion: canonical encodes and internal decodes; each refuses, naming
# only the key, a password it cannot carry over
printf '{"SecPrintPassword": "%s"}' "$canary" >"$in/conv.json"
expect_status "convert canonical without encoder" 1 ppde convert canonical <"$in/conv.json"
no_canary "convert canonical without encoder" "$work/out" "$work/err"
expect_status "convert canonical" 0 ppde convert canonical --library "$res" <"$in/conv.json"
no_canary "convert canonical" "$work/out" "$work/err"
cp "$work/out" "$work/canonical.json"
# INPUT|LIBRARY ARGUMENTS|REASON
for row in "$in/conv.json|--library $res|: the password cannot be decoded" \
  "$work/canonical.json|| is a password and no encoder is loaded (--library DIR)"; do
  IFS='|' read -r input library reason <<<"$row"
  expect_status "convert internal [$row]" 1 ppde convert internal $library <"$input"
  expect_eq "convert internal [$row]: why" "ppde: <stdin>: option \"SecPrintPassword\"$reason" "$(cat "$work/err")"
  no_canary "convert internal [$row]" "$work/out" "$work/err"
done
expect_status "secret encode" 0 ppde secret encode --library "$res" "$canary"
no_canary "secret encode" "$work/out" "$work/err"

# Nothing any of the above wrote under the home, configuration and CUPS
# folders, nor any output kept, holds the password.
leaks=$(grep -rl --exclude-dir=in -- "$canary" "$work")
expect_eq "no file holds the password" "" "$leaks"

# Only the commands asked to decode show it.
expect_status "convert internal" 0 ppde convert internal --library "$res" <"$work/canonical.json"
expect_eq "convert internal decodes" "$canary" "$(jq -r .SecPrintPassword "$work/out")"
finish
