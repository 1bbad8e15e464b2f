# The Debian package (make deb): everything the install rules put under the
# prefix, with the shared-library dependencies that dpkg-shlibdeps finds.
# Folders that install more (install(TARGETS ...) in their own CMakeLists.txt)
# land in the package without a change here.
set(CPACK_PACKAGE_NAME vaplox)
set(CPACK_PACKAGE_VENDOR "VAPLOX")
set(CPACK_PACKAGE_CONTACT "VAPLOX developers <vaplox@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "properties of water and steam: library h2o and calculator vaplox")
set(CPACK_PACKAGE_DESCRIPTION
    "The library h2o computes the thermodynamic and transport properties of water and steam by the 1967 IFC Formulation for Industrial Use and the IAPS 1986 saturation equations, with a plain C interface, pkg-config file and CMake package. vaplox is a full-screen calculator for the text terminal built on it.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The charts of vaplox-cli name the font DejaVu Sans; fontconfig, which cairo
# depends on, brings some font and stands in another one where it is missing,
# so the font is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)

# The tools CPack calls for the dependencies of the package, listed like the
# build's own (package-dependencies.txt) for the package-list test.
find_program(VAPLOX_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VAPLOX_FILE_TOOL file)
file(WRITE ${CMAKE_BINARY_DIR}/package-dependencies.txt "${VAPLOX_DPKG_SHLIBDEPS}\n${VAPLOX_FILE_TOOL}\n")
