# ppde rules explains itself: where every value came from ("sources"), why
# controls are disabled or hidden ("reasons"), and what a choice would do
# ("preview"), on a small description with one rule of each kind.
. "$(dirname "$0")/lib.bash"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
ui="$work/Provenance.plist"
ppde plist cat "$PPDE_SOURCE_DIR/tests/data/panes/rules/Provenance.json" --xml > "$ui"

# run NAME 'SCRIPT' JQ EXPECTED [ppde rules options]: the last dump of the
# script, filtered by JQ (compact), must read EXPECTED.
run() {
  local name=$1 script=$2 filter=$3 want=$4
  shift 4
  printf "$script\ndump\n" > "$work/script.txt"
  expect_status "$name" 0 ppde rules --ui "$ui" "$@" --script "$work/script.txt"
  expect_eq "$name" "$want" "$(grep '"sources"' "$work/out" | tail -1 | jq -c "$filter")"
}

# Sources, one case per kind and rule kind.
run "untouched is default" '' '.sources.Offset' '{"kind":"default"}'
run "user" 'set Fold Half' '.sources.Fold' '{"kind":"user"}'
run "cooperation names its cause" 'set Staple TopLeft' '[.sources.Staple, .sources.Offset]' \
  '[{"kind":"user"},{"kind":"rule","rule":"cooperation","by":"Staple","byValue":"TopLeft"}]'
run "conflict restoration, Yes" 'set MediaType Envelope\nanswer Yes\nset Duplex Long' '.sources.MediaType' \
  '{"kind":"rule","rule":"conflict","by":"Duplex","byValue":"Long"}'
# A cooperation set off by a restoration names the restored option, not the change that asked.
run "nested cascade" 'set MediaType Thick\nset MediaType Envelope\nanswer Yes\nset Duplex Long' \
  '[.values.Weight, .sources.Weight]' '["Normal",{"kind":"rule","rule":"cooperation","by":"MediaType","byValue":"Plain"}]'
run "No puts it back" 'set MediaType Envelope\nanswer No\nset Duplex Long' '[.values.Duplex, .sources.Duplex]' \
  '["None",{"kind":"rule","rule":"refused","by":"Duplex","byValue":"Long"}]'
run "unrestorable puts it back" 'set PaperSize Postcard\nanswer OK\nset Duplex Long' '[.values.Duplex, .sources.Duplex]' \
  '["None",{"kind":"rule","rule":"unrestorable","by":"Duplex","byValue":"Long"}]' --device-data-ready
# A dictionary applied as a whole: what it changed is "settings" or the favorite, also what
# its rules then set; an equal value keeps its source.
run "settings, not user" 'set Fold Half\napply {"Fold": "Half", "Staple": "TopLeft", "MediaType": "Thick"}' \
  '[.sources.Fold, .sources.Staple, .sources.MediaType, .sources.Offset.rule]' \
  '[{"kind":"user"},{"kind":"settings"},{"kind":"settings"},"cooperation"]'
run "favorite" 'favorite Brochure {"Duplex": "Long", "Fold": "Half"}' '[.sources.Duplex, .sources.Fold, .sources.Staple]' \
  '[{"kind":"favorite","favorite":"Brochure"},{"kind":"favorite","favorite":"Brochure"},{"kind":"default"}]'
run "user after a favorite" 'favorite Brochure {"Fold": "Half"}\nset Fold None' '.sources.Fold' '{"kind":"user"}'

# Reasons: only for disabled or hidden controls, each naming the option and value that set it.
run "logical sum, every withdrawal" '' '.reasons' \
  '{"SecName":[{"kind":"logical_sum","by":"SecPrint","byValue":"False"},{"kind":"logical_sum","by":"Mail","byValue":"False"}]}'
run "one sum source enables" 'set Mail True' '[.enabled.SecName, .reasons]' '[true,{}]'
run "condition and hide" 'set Staple TopLeft' '.reasons | {Fold, Booklet}' \
  '{"Fold":[{"kind":"condition","by":"Staple","byValue":"TopLeft"}],"Booklet":[{"kind":"hide","by":"Staple","byValue":"TopLeft"}]}'
run "shown and enabled again" 'set Staple TopLeft\nset Staple None' '.reasons | has("Fold") or has("Booklet")' 'false'

# preview KEYWORD: per choice what choosing it would do; nothing changes.
preview() {
  printf "$1\npreview $2\ndump\n" > "$work/script.txt"
  shift 2
  expect_status "preview" 0 ppde rules --ui "$ui" "$@" --script "$work/script.txt"
}
preview 'set MediaType Envelope' Duplex
expect_eq "asks, and what Yes changes" \
  '{"preview":"Duplex","choices":[{"choice":"None","asks":false,"wouldChange":{},"refused":false,"message":null},{"choice":"Long","asks":true,"wouldChange":{"MediaType":"Plain"},"refused":false,"message":null}]}' \
  "$(grep '"preview"' "$work/out")"
expect_eq "preview changes nothing, asks nothing" '"Envelope" "None" 0' \
  "$(tail -1 "$work/out" | jq -c '.values.MediaType, .values.Duplex' | tr '\n' ' ')$(grep -c '"alert"' "$work/out")"
# Every item of a keyword with an "__ALL__" rule asks, but the one it holds.
preview 'set MediaType Thick' Tray
expect_eq "all rule" '[false,true] {"MediaType":"Plain"}' \
  "$(grep '"preview"' "$work/out" | jq -c '[.choices[].asks]' | tr -d '\n') $(grep '"preview"' "$work/out" | jq -c '.choices[1].wouldChange')"
# An unrestorable rule refuses with the message the alert would show; only once the device data is ready.
preview 'set PaperSize Postcard' Duplex --device-data-ready
refusal=$(grep '"preview"' "$work/out" | jq -c '.choices[1].message')
expect_eq "refused" 'true' "$(grep '"preview"' "$work/out" | jq -c '.choices[1].refused')"
printf 'set PaperSize Postcard\nanswer OK\nset Duplex Long\n' > "$work/script.txt"
expect_status "alert text" 0 ppde rules --ui "$ui" --device-data-ready --script "$work/script.txt"
expect_eq "the alert's message" "$(head -1 "$work/out" | jq -c .alert)" "$refusal"
expect_eq "names the rule's message" '"No two-sided printing on postcards."' "$(printf '%s' "$refusal" | jq -c 'split("\r") | last')"
preview 'set PaperSize Postcard' Duplex
expect_eq "not before the data" 'false' "$(grep '"preview"' "$work/out" | jq -c '.choices[1].refused')"

# The panel's explanations are translated into each of its languages.
for key in "Default setting" "From the print settings" "From the favorite %@" "Set by you" \
  "Settled by the printer's options" "Set by the rule of %@ = %@" \
  "Put back: %@ = %@ is not possible with the other settings" "Put back: the change to %@ = %@ was declined" \
  "Off because %@ is %@" "Hidden because %@ is %@" "Not available: %@" "Choosing this asks to change:"; do
  expect_eq "English: $key" "$key" "$(ppde strings "$PPDE_BUNDLE_DIR" "$key" --table UI --languages en)"
  for lang in de fr ja; do
    text=$(ppde strings "$PPDE_BUNDLE_DIR" "$key" --table UI --languages $lang)
    [ -n "$text" ] && [ "$text" != "$key" ] || { echo "FAIL $lang lacks [$key]"; failures=$((failures + 1)); }
  done
done

# Errors.
printf 'preview\n' > "$work/script.txt"
expect_status "preview needs a keyword" 1 ppde rules --ui "$ui" --script "$work/script.txt"
printf 'preview Nothing\n' > "$work/script.txt"
expect_status "preview of no control" 1 ppde rules --ui "$ui" --script "$work/script.txt"
printf 'favorite Brochure [1]\n' > "$work/script.txt"
expect_status "favorite needs an object" 1 ppde rules --ui "$ui" --script "$work/script.txt"
finish
