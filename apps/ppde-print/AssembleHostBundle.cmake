# Assembles ppde-print's own bundle (run as a script by the build): its
# information dictionary and the string tables of the dialog's texts, read as
# the host's main bundle.
# Inputs: SOURCE_DIR (apps/ppde-print/Resources), BUNDLE_DIR, PPDE_TOOL, XML_DIR.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/BundleResources.cmake")
file(REMOVE_RECURSE "${BUNDLE_DIR}" "${XML_DIR}")
ppde_plist("${SOURCE_DIR}/Info.json" "${BUNDLE_DIR}/Contents/Info.plist")
ppde_string_tables("${SOURCE_DIR}" "${BUNDLE_DIR}/Contents/Resources")
