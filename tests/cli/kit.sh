# The shared kit as it meets other drivers' plug-ins in one print-dialog
# process: its foundation (values, property lists, bundles, texts) needs no
# Qt, so it can serve code that has none.
. "$(dirname "$0")/lib.bash"
kit="${PPDE_BINARY_DIR:?}/lib/libppdekit.so"

expect_eq "no foundation file includes a Qt header" "" \
  "$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt)' "${PPDE_SOURCE_DIR:?}"/src/foundation/* | sed "s|$PPDE_SOURCE_DIR/||")"
finish
