# cmake --install into a scratch prefix gives tools and a bundle that run from
# there alone: every module finds the versioned kit through $ORIGIN, no run
# path or text file names the build tree, and ppde-print finds its bundle.
. "$(dirname "$0")/lib.bash"
prefix="$work/prefix"
expect_status "install" 0 cmake --install "$PPDE_BINARY_DIR" --prefix "$prefix"
kit="$prefix/lib/ppde/libppdekit.so.1"
expect_eq "versioned kit" "libppdekit.so.1" "$(readelf -d "$kit" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
bundle="$prefix/lib/ppde/ProductionPressPDE.plugin"
for f in bin/ppde bin/ppde-print lib/ppde/ProductionPressPDE.plugin/Contents/Linux/libProductionPressPDE.so \
    lib/ppde/ProductionPressPDE.plugin/Contents/Resources/libmorwen.so \
    lib/ppde/ProductionPressPDE.plugin/Contents/PlugIns/Page.bundle/Contents/Linux/libGenericPanePlugIn.so; do
  [ -f "$prefix/$f" ] || { echo "FAIL $f is not installed"; failures=$((failures + 1)); continue; }
  runpath=$(readelf -d "$prefix/$f" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
  case "$runpath" in
    *"$PPDE_BINARY_DIR"*|*"$PPDE_SOURCE_DIR"*) echo "FAIL $f runs from the build tree: $runpath"; failures=$((failures + 1)) ;;
    '$ORIGIN'*) ;;
    *) echo "FAIL $f has no \$ORIGIN run path: [$runpath]"; failures=$((failures + 1)) ;;
  esac
  if LD_LIBRARY_PATH= ldd "$prefix/$f" | grep -q 'not found'; then
    echo "FAIL $f: $(LD_LIBRARY_PATH= ldd "$prefix/$f" | grep 'not found')"
    failures=$((failures + 1))
  fi
done
# The generic panes share one module file, so the process maps it once.
expect_eq "one generic pane module" 1 \
  "$(for m in "$bundle"/Contents/PlugIns/*.bundle/Contents/Linux/libGenericPanePlugIn.so; do readlink -f "$m"; done | sort -u | wc -l)"
[ -f "$prefix/lib/ppde/PrintDialog.bundle/Contents/Resources/ja.lproj/Localizable.strings" ] ||
  { echo "FAIL the dialog's own texts are not installed"; failures=$((failures + 1)); }
expect_eq "no text file names the build tree" "" "$(grep -rlI -e "$PPDE_BINARY_DIR" "$prefix" 2>/dev/null)"
expect_eq "no build-tree key is installed twice" 1 "$(find "$bundle" -name morwen.key | wc -l)"

# The installed tools run from the prefix only, with the bundle found beside them.
export XDG_CONFIG_HOME="$work/config" HOME="$work"
unset PPDE_BUNDLE PPDE_BUNDLE_DIR
expect_status "installed ppde" 0 env LD_LIBRARY_PATH= "$prefix/bin/ppde" --version
expect_status "installed ppde-print" 0 env LD_LIBRARY_PATH= "$prefix/bin/ppde-print" --headless \
  --ppd "$bundle/Contents/Resources/ProductionPress.ppd" --set StapleMode=TopLeftCorner --ticket
expect_eq "installed panel answers" TopLeftCorner "$(jq -r '.ppd.StapleMode' "$work/out" 2>/dev/null)"
finish
