# Shared helpers of the command-line checks (sourced, not run).
set -u
# The tools speak English whatever the caller's language is; a check of
# another language asks for it itself (--languages or PPDE_LANGUAGES on its
# own command). LC_NUMERIC stays as the caller set it: numbers must come out
# the same under a decimal-comma locale.
export PPDE_LANGUAGES=en
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect_eq NAME EXPECTED ACTUAL
expect_eq() {
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2] got [$3]"
    failures=$((failures + 1))
  fi
}
# expect_status NAME EXPECTED_STATUS COMMAND...
expect_status() {
  local name=$1 want=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit $got, expected $want; stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}
finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  exit "$failures"
}
