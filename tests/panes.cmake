# The pane plug-in manager's tests load real pane plug-ins: one small module
# (tests/panes/plugin) copied into a test host bundle's plug-in folder under
# several bundles, some of them broken on purpose (no factory, a pane that
# refuses to initialise, an object that is no pane, a file that is no shared
# object), and a module made as a build against another pane plug-in
# interface would make it (tests/panes/otherversion), once declaring another
# interface version and once none.
file(GLOB PPDE_TEST_PANE_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/panes/plugin/*.cpp)
if(PPDE_TEST_PANE_SRC)
  add_library(test_pane_plugin MODULE ${PPDE_TEST_PANE_SRC})
  target_link_libraries(test_pane_plugin PRIVATE ppdekit)
  set(_other_version_src ${CMAKE_CURRENT_SOURCE_DIR}/panes/otherversion/OtherVersionPane.cpp)
  add_library(test_pane_other_version MODULE ${_other_version_src})
  target_link_libraries(test_pane_other_version PRIVATE ppdekit)
  add_library(test_pane_no_version MODULE ${_other_version_src})
  target_link_libraries(test_pane_no_version PRIVATE ppdekit)
  target_compile_definitions(test_pane_no_version PRIVATE PPDE_DECLARES_NO_VERSION)
  # Where the command-line checks find the other version's module.
  set_target_properties(test_pane_other_version PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/panes/modules OUTPUT_NAME OtherVersion PREFIX lib)

  set(PPDE_TEST_HOST ${CMAKE_BINARY_DIR}/tests/panes/Host.plugin)
  set(_plugins ${PPDE_TEST_HOST}/Contents/PlugIns)
  set(_copy_modules "")
  foreach(name TestPane NoFactory Refusing NotAPane)
    list(APPEND _copy_modules COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:test_pane_plugin>
      ${_plugins}/${name}.bundle/Contents/Linux/lib${name}.so)
  endforeach()
  list(APPEND _copy_modules
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:test_pane_other_version>
      ${_plugins}/OtherVersion.bundle/Contents/Linux/libOtherVersion.so
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:test_pane_no_version>
      ${_plugins}/NoVersion.bundle/Contents/Linux/libNoVersion.so)
  file(GLOB_RECURSE _host_data CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/Host.plugin/*
    ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/bundles/*)
  set(_host_stamp ${CMAKE_BINARY_DIR}/tests/panes/host.stamp)
  add_custom_command(OUTPUT ${_host_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PPDE_TEST_HOST}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/Host.plugin ${PPDE_TEST_HOST}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/bundles ${_plugins}
    ${_copy_modules}
    COMMAND ${CMAKE_COMMAND} -E touch ${_host_stamp}
    DEPENDS test_pane_plugin test_pane_other_version test_pane_no_version ${_host_data}
    COMMENT "Assembling the test host bundle of the pane plug-in tests"
    VERBATIM)
  add_custom_target(test_pane_host ALL DEPENDS ${_host_stamp})
  if(TARGET test_panes)
    add_dependencies(test_panes test_pane_host)
    target_compile_definitions(test_panes PRIVATE PPDE_TEST_PANE_HOST="${PPDE_TEST_HOST}")
  endif()
endif()
# The detailed settings window runs on the same test host; the panel loader
# is tried on its bundles of other versions.
foreach(tests test_dialogs test_host)
  if(TARGET test_pane_host AND TARGET ${tests})
    add_dependencies(${tests} test_pane_host)
    target_compile_definitions(${tests} PRIVATE PPDE_TEST_PANE_HOST="${PPDE_TEST_HOST}")
  endif()
endforeach()
