# Assembles the product bundles from product/ (run as a script by the build):
#   ProductionPressPDE.plugin/Contents/{Info.plist,Resources,PlugIns}
#   PlugIns/SpecialTonerPanePlugIn.bundle and one bundle per generic pane (product/Panes/<Name>).
# Resources are authored as JSON and written as binary property lists (and as
# XML below XML_DIR, see cmake/BundleResources.cmake); string
# tables (<lang>.lproj/<Table>.json) become <Table>.strings. The UI description
# is merged from the fragments in Resources/UI/ and the special-toner pane's own
# description, so the whole panel reads one file while each pane keeps its part.
# Inputs: PRODUCT_DIR, BUNDLE_DIR, PPDE_TOOL, WORK_DIR, XML_DIR.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/BundleResources.cmake")

# Copies the files of the given globs (relative to `from`) flat into `to`.
function(ppde_copy_flat from to)
  foreach(pattern ${ARGN})
    file(GLOB files "${from}/${pattern}")
    if(files)
      file(COPY ${files} DESTINATION "${to}")
    endif()
  endforeach()
endfunction()

# Writes the members of several JSON objects into one; a control name given
# twice is an error (the later one would silently win).
function(ppde_merge_objects out)
  # Bodies are joined as text: they may hold ";", which a CMake list would split.
  set(joined "")
  set(seen "")
  foreach(f ${ARGN})
    file(READ "${f}" text)
    string(JSON n LENGTH "${text}")
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${text}" ${i})
      if("${key}" IN_LIST seen)
        message(FATAL_ERROR "${f}: control \"${key}\" is described twice")
      endif()
      list(APPEND seen "${key}")
    endforeach()
    string(STRIP "${text}" text)
    string(LENGTH "${text}" len)
    math(EXPR inner "${len} - 2")
    string(SUBSTRING "${text}" 1 ${inner} body)
    string(STRIP "${body}" body)
    if(NOT body STREQUAL "")
      if(NOT joined STREQUAL "")
        string(APPEND joined ",\n")
      endif()
      string(APPEND joined "${body}")
    endif()
  endforeach()
  file(WRITE "${out}" "{\n${joined}\n}\n")
endfunction()

# Embeds the data sets of product/.../ServerData into the PPD, as the queue's
# producer does. Skipped (with a note) while the tool has no serverdata command.
function(ppde_embed_server_data ppd dir)
  execute_process(COMMAND "${PPDE_TOOL}" serverdata embed ERROR_VARIABLE probe RESULT_VARIABLE rc OUTPUT_QUIET)
  if(probe MATCHES "unknown command")
    message(STATUS "ppde has no serverdata command yet: the sample PPD carries no data sets")
    return()
  endif()
  file(GLOB sets "${dir}/*.json")
  foreach(s ${sets})
    get_filename_component(name "${s}" NAME_WE)
    execute_process(COMMAND "${PPDE_TOOL}" serverdata embed --ppd "${ppd}" --name "${name}" --data "${s}"
                    ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "embedding ${name} into ${ppd} failed: ${err}")
    endif()
  endforeach()
endfunction()

set(main "${PRODUCT_DIR}/ProductionPressPDE")
set(res "${BUNDLE_DIR}/Contents/Resources")
file(REMOVE_RECURSE "${XML_DIR}")
file(MAKE_DIRECTORY "${res}" "${BUNDLE_DIR}/Contents/PlugIns")

ppde_plist("${main}/Info.json" "${BUNDLE_DIR}/Contents/Info.plist")
file(GLOB plists "${main}/Resources/*.json")
foreach(p ${plists})
  get_filename_component(name "${p}" NAME_WE)
  ppde_plist("${p}" "${res}/${name}.plist")
endforeach()
file(GLOB fragments "${main}/Resources/UI/*.json")
list(SORT fragments)
ppde_merge_objects("${WORK_DIR}/UI.json" ${fragments} "${PRODUCT_DIR}/SpecialTonerPanePlugIn/Resources/UI.json")
ppde_plist("${WORK_DIR}/UI.json" "${res}/UI.plist")
ppde_string_tables("${main}/Resources" "${res}")
ppde_copy_flat("${main}/Resources" "${res}" "*.ui" "*.ppd" "images/*.png")
ppde_embed_server_data("${res}/ProductionPress.ppd" "${main}/ServerData")

# The encoder's key, made once per build tree.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/EncoderKey.cmake")
ppde_make_encoder_key("${res}/morwen.key")

# A pane plug-in bundle: its own Info, resources and tables, plus the panel's
# "UI" tables and images, since its controls localise and find their icons in
# the bundle that owns the pane.
function(ppde_pane_bundle src name)
  set(b "${BUNDLE_DIR}/Contents/PlugIns/${name}.bundle/Contents")
  file(MAKE_DIRECTORY "${b}/Resources")
  ppde_plist("${src}/Info.json" "${b}/Info.plist")
  if(EXISTS "${src}/Resources/UI.json")
    ppde_plist("${src}/Resources/UI.json" "${b}/Resources/UI.plist")
  endif()
  ppde_string_tables("${main}/Resources" "${b}/Resources" UI)
  ppde_string_tables("${src}/Resources" "${b}/Resources")
  ppde_copy_flat("${main}/Resources" "${b}/Resources" "images/*.png")
  ppde_copy_flat("${src}/Resources" "${b}/Resources" "*.ui" "images/*.png")
endfunction()

ppde_pane_bundle("${PRODUCT_DIR}/SpecialTonerPanePlugIn" SpecialTonerPanePlugIn)
file(GLOB panes LIST_DIRECTORIES true "${PRODUCT_DIR}/Panes/*")
foreach(p ${panes})
  if(IS_DIRECTORY "${p}")
    get_filename_component(name "${p}" NAME)
    ppde_pane_bundle("${p}" "${name}")
  endif()
endforeach()
