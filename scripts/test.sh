#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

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
  echo "fuzz smoke: $name"
  "$target" -max_total_time=15 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$name-" "$corpus" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then echo "fuzz smoke: $name failed (status $status)"; exit 1; fi
done
