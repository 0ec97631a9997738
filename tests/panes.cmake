# The pane plug-in manager's tests load real pane plug-ins: one small module
# (tests/panes/plugin) copied into a test host bundle's plug-in folder under
# several bundles, some of them broken on purpose (no factory, a pane that
# refuses to initialise, an object that is no pane, a file that is no shared
# object).
file(GLOB PPDE_TEST_PANE_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/panes/plugin/*.cpp)
if(PPDE_TEST_PANE_SRC)
  add_library(test_pane_plugin MODULE ${PPDE_TEST_PANE_SRC})
  target_link_libraries(test_pane_plugin PRIVATE ppdekit)
  set(PPDE_TEST_HOST ${CMAKE_BINARY_DIR}/tests/panes/Host.plugin)
  set(_plugins ${PPDE_TEST_HOST}/Contents/PlugIns)
  set(_copy_module "")
  foreach(name TestPane NoFactory Refusing NotAPane)
    list(APPEND _copy_module COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:test_pane_plugin>
      ${_plugins}/${name}.bundle/Contents/Linux/lib${name}.so)
  endforeach()
  add_custom_command(TARGET test_pane_plugin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PPDE_TEST_HOST}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/Host.plugin ${PPDE_TEST_HOST}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/data/panes/bundles ${_plugins}
    ${_copy_module}
    VERBATIM)
  if(TARGET test_panes)
    add_dependencies(test_panes test_pane_plugin)
    target_compile_definitions(test_panes PRIVATE PPDE_TEST_PANE_HOST="${PPDE_TEST_HOST}")
  endif()
endif()
# The detailed settings window runs on the same test host.
if(TARGET test_pane_plugin AND TARGET test_dialogs)
  add_dependencies(test_dialogs test_pane_plugin)
  target_compile_definitions(test_dialogs PRIVATE PPDE_TEST_PANE_HOST="${PPDE_TEST_HOST}")
endif()
