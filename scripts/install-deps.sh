#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake pkg-config file
  libcups2-dev cups cups-client cups-bsd
  libplist-dev libicu-dev zlib1g-dev libsodium-dev libexpat1-dev
  libdeflate-dev libisal-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6uitools6 qt6-l10n-tools
  libqt6opengl6-dev libxkbcommon-dev libgl-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-ipafont-gothic locales-all
  jq python3
  openprinting-ppds
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
