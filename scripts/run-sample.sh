#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the main job on the sample product.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bin=build/bin
bundle=build/bundles/ProductionPressPDE.plugin
if [ -x "$bin/ppde-print" ] && [ -d "$bundle" ]; then
  exec "$bin/ppde-print" --bundle "$bundle" --ppd "$bundle/Contents/Resources/ProductionPress.ppd" \
    --headless --summary --ticket --screenshot build/panel.png
fi
# Until the print dialog is built: show the tool's view of the sample resources.
"$bin/ppde" --version
for f in product/*.plist product/Resources/*.plist; do
  [ -f "$f" ] || continue
  echo "== $f"
  "$bin/ppde" plist cat "$f"
done
