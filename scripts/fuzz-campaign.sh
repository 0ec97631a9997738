#!/usr/bin/env bash
# Runs fuzz targets of build-fuzz (built with -DPPDE_FUZZ=ON) for a while
# each, a few at a time at low priority, each on a scratch copy of its seed
# corpus with its dictionary and flags, and prints one line per target: runs,
# executions per second, coverage, features and what it found.
#
#   scripts/fuzz-campaign.sh [-t SECONDS] [-j PARALLEL] [TARGET...]
#
# Defaults: 600 seconds, 5 at a time, every target. Logs, findings and the
# grown corpora stay in build-fuzz/campaign/ (never in the committed corpus).
set -u
cd "$(dirname "$0")/.."

seconds=600
parallel=5
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j PARALLEL] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

out=build-fuzz/campaign
mkdir -p "$out"
if [ $# -gt 0 ]; then targets=("$@"); else
  targets=()
  for t in build-fuzz/bin/*_fuzz; do targets+=("$(basename "$t" _fuzz)"); done
fi

run_one() {
  local name=$1 corpus="$out/$1.corpus" flags=()
  rm -rf "$corpus" "$out/$name"-crash-* "$out/$name"-leak-* "$out/$name"-timeout-* "$out/$name"-oom-*
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  if [ -f "fuzz/$name.dict" ]; then flags+=(-dict="fuzz/$name.dict"); fi
  if [ -f "fuzz/$name.flags" ]; then read -r -a more <"fuzz/$name.flags"; flags+=("${more[@]}"); fi
  nice -n 10 "build-fuzz/bin/${name}_fuzz" "${flags[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name-" "$corpus" >"$out/$name.log" 2>&1
  echo $? >"$out/$name.rc"
}

running=0
for name in "${targets[@]}"; do
  if [ ! -x "build-fuzz/bin/${name}_fuzz" ]; then echo "no target $name" >&2; continue; fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-14s %12s %8s %7s %7s  %s\n' target runs exec/s cov ft findings
for name in "${targets[@]}"; do
  log="$out/$name.log"
  [ -f "$log" ] || continue
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  found=$(find "$out" -maxdepth 1 -name "$name-*" -type f | wc -l)
  rc=$(cat "$out/$name.rc" 2>/dev/null)
  printf '%-14s %12s %8s %7s %7s  %s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" \
    "$([ "$found" = 0 ] && [ "$rc" = 0 ] && echo none || echo "$found file(s), exit $rc")"
done
