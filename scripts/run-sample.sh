#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the main job: our print dialog
# on the sample product. With a display it opens the dialog for a person;
# without one it runs headless, prints the panel's summary and the job's
# ticket (PPD choices and custom entries) and writes a picture of the panel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bin=build/bin
bundle=build/bundles/ProductionPressPDE.plugin
ppd=$bundle/Contents/Resources/ProductionPress.ppd
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/ppde-print" --bundle "$bundle" --ppd "$ppd" "$@"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$bin/ppde-print" --bundle "$bundle" --ppd "$ppd" --headless --summary --ticket \
  --screenshot build/panel.png "$@"
