#!/usr/bin/env bash
# Writes a picture of every window of the sample product's panel in every
# language into one folder (default build/screenshots), so that anyone can
# look at them: the main pane, both tray dialogs, each pane of the detailed
# settings window in the tab and in the tree style, and the about panel
# (<language>-<window>.png, from `ppde lint --render`), and the panel as the
# print dialog shows it (<language>-print-dialog.png). The layout problems
# found on the way are printed and make the script exit 1; the pictures are
# written all the same.
#   scripts/screenshots.sh [FOLDER] [LANGUAGES]     LANGUAGES: en,de,fr,ja by default
set -uo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
languages=${2:-en,de,fr,ja}
bundle=build/bundles/ProductionPressPDE.plugin
ppd=$bundle/Contents/Resources/ProductionPress.ppd
if [ ! -x build/bin/ppde ] || [ ! -x build/bin/ppde-print ]; then
  bash scripts/build.sh >/dev/null || exit 1
fi
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
# Favorites and printer instances of the run stay in a scratch folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" CUPS_SERVERROOT="$scratch/cups"
status=0
build/bin/ppde lint "$bundle" --render --languages "$languages" --pictures "$out" || status=1
for language in ${languages//,/ }; do
  PPDE_LANGUAGES=$language build/bin/ppde-print --bundle "$bundle" --ppd "$ppd" --headless \
    --screenshot "$out/$language-print-dialog.png" >/dev/null || status=1
done
echo "pictures: $(ls "$out"/*.png | wc -l) in $out"
exit $status
