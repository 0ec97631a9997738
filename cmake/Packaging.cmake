# `cpack -G DEB` in the build folder: one Debian package with the tools in
# /usr/bin and the kit and the bundle in /usr/lib/ppde. Its dependencies come
# from the installed programs (dpkg-shlibdeps); the encoder key is made by the
# package's postinst on the machine that installs it, never shipped.
set(CPACK_PACKAGE_NAME "ppde")
set(CPACK_PACKAGE_VENDOR "Production Press PDE developers")
set(CPACK_PACKAGE_CONTACT "Production Press PDE developers <ppde@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Print dialog and settings panel for a production press")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Everything but the "Key" component (the key of one machine).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${PPDE_INSTALL_LIBDIR})
# Japanese texts need a CJK font; the others render with what Qt brings.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/postinst.in ${CMAKE_BINARY_DIR}/debian/postinst @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/postrm.in ${CMAKE_BINARY_DIR}/debian/postrm @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/debian/postinst;${CMAKE_BINARY_DIR}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
