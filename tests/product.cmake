# The sample product's PPD as the build installs it (with its data sets) must
# satisfy CUPS's own checker.
find_program(PPDE_CUPSTESTPPD cupstestppd)
if(PPDE_CUPSTESTPPD)
  add_test(NAME product_cupstestppd
    COMMAND ${PPDE_CUPSTESTPPD} -W translations ${PPDE_BUNDLE_DIR}/Contents/Resources/ProductionPress.ppd)
endif()

# lint's height rules, held against the controls the builder lays out.
target_sources(test_product PRIVATE ${CMAKE_SOURCE_DIR}/apps/ppde/LintHeights.cpp)
target_include_directories(test_product PRIVATE ${CMAKE_SOURCE_DIR}/apps/ppde)
