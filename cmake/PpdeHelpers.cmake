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

# The fuzz build instruments every library with coverage, AddressSanitizer
# and UndefinedBehaviorSanitizer, so that libFuzzer sees the paths taken
# inside the readers, not only in the fuzz targets' own files. Undefined
# behaviour is not recoverable: the first finding stops the run with its input.
if(PPDE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PPDE_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
