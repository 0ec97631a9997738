#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks that it installs
# and runs: its dependencies are satisfiable on this machine (dpkg's dry run),
# the tools unpacked into a scratch root print a ticket headless, with the
# bundle found beside them and the kit through $ORIGIN only, and in CI the
# package is installed, run and purged.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { tail -n 20 "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/ppde_*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$deb" >/dev/null
fi
dpkg-deb -x "$deb" "$scratch/root"
# The listing is taken whole first: under pipefail, a `grep -q` that leaves at
# its match can make dpkg-deb die of SIGPIPE and turn the finding into a pass.
contents=$(dpkg-deb -c "$deb")
if grep -q 'morwen\.key' <<<"$contents"; then
  echo "package check: the package ships an encoder key"
  exit 1
fi
bundle="$scratch/root/usr/lib/ppde/ProductionPressPDE.plugin"
ticket=$(env -u PPDE_BUNDLE LD_LIBRARY_PATH= HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
  "$scratch/root/usr/bin/ppde-print" --headless --ppd "$bundle/Contents/Resources/ProductionPress.ppd" \
  --set StapleMode=TopLeftCorner --ticket)
if [ "$(jq -r .ppd.StapleMode <<<"$ticket")" != TopLeftCorner ]; then
  echo "package check: the installed ppde-print did not print the ticket: $ticket"
  exit 1
fi
# In CI (a machine of its own, as root) the package is installed for real:
# its postinst makes the machine's key, the installed ppde-print runs, and
# purging takes the key away again.
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg -s ppde >/dev/null 2>&1; then
  key=/usr/lib/ppde/ProductionPressPDE.plugin/Contents/Resources/morwen.key
  dpkg -i "$deb" >/dev/null
  trap 'dpkg --purge ppde >/dev/null 2>&1; rm -rf "$scratch"' EXIT
  [ -s "$key" ] || { echo "package check: the postinst made no encoder key"; exit 1; }
  ticket=$(env -u PPDE_BUNDLE HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
    /usr/bin/ppde-print --headless --ppd "$(dirname "$key")/ProductionPress.ppd" --set StapleMode=TopLeftCorner --ticket)
  if [ "$(jq -r .ppd.StapleMode <<<"$ticket")" != TopLeftCorner ]; then
    echo "package check: the installed ppde-print did not print the ticket: $ticket"
    exit 1
  fi
  dpkg --purge ppde >/dev/null
  [ ! -e "$key" ] || { echo "package check: purging left the encoder key"; exit 1; }
fi
echo "package check: $(basename "$deb") installs and runs"
