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

# Builds the given targets for size in the optimised configurations. For the
# code of the panel, its panes and dialogs and the print dialog, most of which
# runs once per opening: a process maps the whole text of each of its
# objects, so that code's size is resident memory, while the hot paths
# (values, property lists, the toolkit, data sets) stay in targets built for
# speed. Debug builds keep their own flags.
function(ppde_optimize_for_size)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
    endif()
  endforeach()
endfunction()
