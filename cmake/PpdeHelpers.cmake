# Collects the sources of one folder, so that a new file needs no CMake edit.
function(ppde_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  set(${out} ${_src} ${_hdr} PARENT_SCOPE)
endfunction()

# Silences the libcups deprecation warnings in the files that call its PPD API.
function(ppde_allow_deprecated)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wno-deprecated-declarations")
endfunction()
