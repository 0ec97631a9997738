# Bad input: every command exits 1 with one line naming the file and the true reason.
. "$(dirname "$0")/lib.bash"
res="$PPDE_BUNDLE_DIR/Contents/Resources"
ppd="$res/ProductionPress.ppd"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" CUPS_SERVERROOT="$work/cups"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The system's words for a missing file, as the tools print them.
ppde_reason() { python3 -c "import errno, os; print(os.strerror(errno.$1))"; }
cd "$work" || exit 1
mkdir -p folder Bad.plugin/Contents Empty.plugin/Contents/Resources/en.lproj
echo garbage >bad.pfj
echo 'not a property list' >Bad.plugin/Contents/Info.plist
printf '<plist version="1.0"><dict/></plist>' >Empty.plugin/Contents/Info.plist
: >empty.txt
echo '{"a": 1}' >object.json
echo '[1, 2]' >array.json

# Each case: the last line of standard error, then the command (standard input is "{}").
while IFS='|' read -r want command; do
  [ -z "$want" ] && continue
  echo '{}' | eval "$command" >out 2>err
  status=$?
  expect_eq "$command: status" 1 "$status"
  expect_eq "$command: message" "$want" "$(tail -1 err)"
done <<CASES
ppde: bad.pfj: not a favorite file|ppde favorite read bad.pfj
ppde: folder: is a folder|ppde favorite read folder
ppde: missing.pfj: $(ppde_reason ENOENT)|ppde favorite read missing.pfj
ppde: folder: is a folder|ppde favorite write folder
ppde: Bad.plugin/Contents/Info.plist: not a property list|ppde strings Bad.plugin Key
ppde: nowhere: $(ppde_reason ENOENT)|ppde strings nowhere Key
ppde: bad.pfj: not a bundle folder|ppde strings bad.pfj Key
ppde: Bad.plugin/Contents/Info.plist: not a property list|ppde describe --ui "$res/UI.plist" --control ColorMode --bundle Bad.plugin
ppde: Bad.plugin: no UI.strings table|ppde rules --ui "$res/UI.plist" --strings Bad.plugin --script empty.txt
ppde: Empty.plugin: no UI.strings table|ppde rules --ui "$res/UI.plist" --strings Empty.plugin --script empty.txt
ppde: folder: is a folder|ppde rules --ui "$res/UI.plist" --script folder
ppde: folder: is a folder|ppde plist cat folder
ppde-print: --detailed: folder: is a folder|ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --headless --detailed folder
ppde: missing.ppd: $(ppde_reason ENOENT)|ppde ppd missing.ppd
ppde: folder: is a folder|ppde serverdata names --ppd folder
ppde-print: missing.plist: $(ppde_reason ENOENT)|ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd "$ppd" --headless --settings missing.plist
ppde-print: missing.ppd: $(ppde_reason ENOENT)|ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd missing.ppd --headless
ppde: object.json: the list must be an array of entries|ppde devicelists --device-list object.json
ppde: object.json: the list must be an array of entries|ppde devicelists --stacker-list object.json
ppde: empty.txt: not a profile (no KEY=VALUE line)|ppde profile read empty.txt
ppde: object.json: not a profile (no KEY=VALUE line)|ppde profile read object.json
CASES
# libcups words its reasons in the user's language: only the form is fixed.
expect_status "not a PPD" 1 ppde-print --bundle "$PPDE_BUNDLE_DIR" --ppd empty.txt --headless
case "$(cat err)" in
  "ppde-print: empty.txt: not a PPD file ("*")") ;;
  *) echo "FAIL not a PPD: $(cat err)"; failures=$((failures + 1)) ;;
esac
expect_eq "not a PPD: one line" 1 "$(wc -l < err)"
finish
