# Resources of a bundle, as the build scripts write them: a JSON file becomes
# a binary property list (through `ppde plist cat`), and every string table
# <lang>.lproj/<Table>.json becomes <lang>.lproj/<Table>.strings.
# The panel reads these files on every open, and libplist reads the binary
# form in about half the instructions of XML. When XML_DIR is set, the same
# file is also written as XML at the same place below XML_DIR (relative to
# BUNDLE_DIR), for people to read and for the test that checks both forms
# give the same values.
# Needs PPDE_TOOL, the built ppde.

function(ppde_plist_as format src dst)
  get_filename_component(dir "${dst}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${PPDE_TOOL}" plist cat "${src}" --${format}
                  OUTPUT_FILE "${dst}.tmp" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${src}: ${err}")
  endif()
  file(RENAME "${dst}.tmp" "${dst}")
endfunction()

function(ppde_plist src dst)
  ppde_plist_as(binary "${src}" "${dst}")
  if(DEFINED XML_DIR)
    file(RELATIVE_PATH rel "${BUNDLE_DIR}" "${dst}")
    ppde_plist_as(xml "${src}" "${XML_DIR}/${rel}")
  endif()
endfunction()

# Every <lang>.lproj/<table>.json below `from` becomes <lang>.lproj/<table>.strings
# below `to`; an optional third argument names the one table to take.
function(ppde_string_tables from to)
  set(table "*")
  if(ARGC GREATER 2)
    set(table "${ARGV2}")
  endif()
  file(GLOB tables RELATIVE "${from}" "${from}/*.lproj/${table}.json")
  foreach(t ${tables})
    string(REGEX REPLACE "\\.json$" ".strings" out "${t}")
    ppde_plist("${from}/${t}" "${to}/${out}")
  endforeach()
endfunction()
