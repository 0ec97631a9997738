# Resources of a bundle, as the build scripts write them: a JSON file becomes
# an XML property list (through `ppde plist cat`), and every string table
# <lang>.lproj/<Table>.json becomes <lang>.lproj/<Table>.strings.
# Needs PPDE_TOOL, the built ppde.

function(ppde_plist src dst)
  get_filename_component(dir "${dst}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${PPDE_TOOL}" plist cat "${src}" --xml
                  OUTPUT_FILE "${dst}.tmp" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${src}: ${err}")
  endif()
  file(RENAME "${dst}.tmp" "${dst}")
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

