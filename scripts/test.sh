#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"
# The whole suite again under a decimal-comma locale (locales-all brings it):
# the tests pin the panel's language, so what differs is the C library's
# numeric and character locale that Qt takes from the environment. Every test
# runs, the whole-product round trip too: its decimal fields are the ones a
# locale would break, and the suite takes about a minute.
# The list is taken whole before it is searched: with pipefail, `grep -q`
# leaving at the first match would make `locale -a` die of SIGPIPE now and
# then, and the check would fail on a machine that has the locale.
locales=$(locale -a 2>/dev/null || true)
if ! grep -qix 'de_DE\.utf-\?8' <<<"$locales"; then
  echo "test.sh: the de_DE.UTF-8 locale is missing (package locales-all)"
  exit 1
fi
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package: built, its dependencies checked, run from a scratch root.
bash scripts/check-package.sh build

# Fuzz smoke: a second build with clang and libFuzzer, each target run for
# 15 seconds on a scratch copy of its seed corpus (fuzz/corpus/<name>/), so
# that the readers' hardening does not quietly break.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPPDE_FUZZ=ON -DPPDE_TESTS=OFF -DPPDE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all -j"$jobs"
for target in build-fuzz/bin/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=$(mktemp -d)
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  flags=()
  if [ -f "fuzz/$name.dict" ]; then flags=(-dict="fuzz/$name.dict"); fi
  if [ -f "fuzz/$name.flags" ]; then read -r -a more <"fuzz/$name.flags"; flags+=("${more[@]}"); fi
  echo "fuzz smoke: $name"
  if ! "$target" "${flags[@]}" -max_total_time=15 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/$name-" \
      "$corpus" >"build-fuzz/$name.log" 2>&1; then
    tail -n 30 "build-fuzz/$name.log"
    echo "fuzz smoke: $name failed; the input is in build-fuzz/$name-*"
    exit 1
  fi
  rm -rf "$corpus"
done
