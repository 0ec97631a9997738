# Command-line checks: every tests/cli/*.sh script runs with the built tools
# on PATH and the source tree in PPDE_SOURCE_DIR.
file(GLOB PPDE_CLI_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/*.sh)
foreach(script ${PPDE_CLI_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME cli_${name} COMMAND bash ${script})
  set_tests_properties(cli_${name} PROPERTIES ENVIRONMENT
    "PATH=${CMAKE_BINARY_DIR}/bin:$ENV{PATH};PPDE_SOURCE_DIR=${CMAKE_SOURCE_DIR};PPDE_BINARY_DIR=${CMAKE_BINARY_DIR};PPDE_BUNDLE_DIR=${PPDE_BUNDLE_DIR};QT_QPA_PLATFORM=offscreen")
endforeach()
