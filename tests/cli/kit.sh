# The shared kit as it meets other drivers' plug-ins in one print-dialog
# process: its foundation (values, property lists, bundles, texts) needs no
# Qt, so it can serve code that has none, and nothing it exports lies outside
# the product namespace.
. "$(dirname "$0")/lib.bash"
kit="${PPDE_BINARY_DIR:?}/lib/libppdekit.so"

expect_eq "no foundation file includes a Qt header" "" \
  "$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt)' "${PPDE_SOURCE_DIR:?}"/src/foundation/* | sed "s|$PPDE_SOURCE_DIR/||")"

# Two drivers' plug-ins may share one print-dialog process: every symbol the
# kit exports lies inside the product namespace, so none can clash with
# another driver's kit. The standard library's and Qt's own template
# instantiations (std::, __gnu_cxx::, QMetaType::, QtPrivate::) are exported
# by every C++ library that uses them alike and merge.
outside=$(nm -D --defined-only "$kit" | awk '{ print $NF }' | python3 -c '
import re, sys
product = "ComHALVERNV3ORDAK5ProductionPress_Plugin"
ours = "%d%s" % (len(product), product)
markers = {"_end", "_edata", "__bss_start", "_init", "_fini"}
# vtables, typeinfo, VTTs, guard variables, local statics and thunks name the entity after a prefix
special = re.compile(r"_Z(?:Z|T[VIST]|GV|Thn?\d+_|Tvn?\d+_n?\d+_|Tc(?:hn?\d+_|vn?\d+_n?\d+_){2})")
for sym in sys.stdin.read().split():
    if sym in markers: continue
    m = special.match(sym)
    rest = sym[m.end():] if m else (sym[2:] if sym.startswith("_Z") else None)
    if rest is not None:
        rest = re.sub(r"^Z?N[rVK]*[RO]?", "", rest)
        if rest.startswith(ours) or re.match(r"S[tabsiod]|9__gnu_cxx|\d+Q[A-Za-z]", rest): continue
    print(sym)' | c++filt)
expect_eq "every exported symbol lies inside the product namespace" "" "$outside"
finish
