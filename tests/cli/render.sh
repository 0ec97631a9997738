# ppde lint --render: every window of the sample product's panel, rendered
# offscreen in en, de, fr and ja, shows nothing cut off, outside its view or
# larger than the screen; a layout at fault is named with its language,
# window and widget.
. "$(dirname "$0")/lib.bash"
export HOME="$work" XDG_CONFIG_HOME="$work/config" CUPS_SERVERROOT="$work/cups"
expect_status "sample product" 0 ppde lint "$PPDE_BUNDLE_DIR" --render --languages en,de,fr,ja --pictures "$work"
# (Besides the problems, lint gives each plug-in's state; all are initialised here.)
expect_eq "no problem reported" "" "$(grep -v ': initialised$' "$work/out")"
expect_eq "pictures of the windows in each language" 4 "$(ls "$work"/*-main.png 2>/dev/null | wc -l)"
expect_eq "the about panel" 1 "$(ls "$work"/ja-about.png 2>/dev/null | wc -l)"

# A button too narrow for its German title is found in that language only.
cp -r "$PPDE_BUNDLE_DIR" "$work/Narrow.plugin"
ui="$work/Narrow.plugin/Contents/Resources/PDE_UI_ByCocoa.ui"
python3 - "$ui" <<'PY'
import re, sys
s = open(sys.argv[1]).read()
s = re.sub(r'(name="_showDetailedSettingsButton">\s*<property name="geometry"><rect><x>\d+</x><y>\d+</y>)<width>\d+</width>',
           r'\g<1><width>150</width>', s)
open(sys.argv[1], 'w').write(s)
PY
expect_status "narrow button" 1 ppde lint "$work/Narrow.plugin" --render --languages en,de
expect_eq "named in German" 'de: main pane: _showDetailedSettingsButton › QPushButton "Detaillierte Einstellungen"' \
  "$(grep -v ': initialised$' "$work/out" | cut -d: -f1-3 | sed 's/ *$//')"
expect_status "--pictures without --render" 2 ppde lint "$PPDE_BUNDLE_DIR" --pictures "$work"
finish
