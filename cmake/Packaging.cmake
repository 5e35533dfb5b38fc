# `cmake --install` and the Debian package that `cpack` makes.

install(TARGETS velmora)
install(FILES resources/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md TYPE DOC)
# The resources folder. A "Project Template.drp" put there goes into every starter template.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)

# What the program loads or starts while it runs. The libraries that it links are found by dpkg-shlibdeps.
set(package_list ${PROJECT_SOURCE_DIR}/scripts/packages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${package_list})
file(READ ${package_list} packages)
string(REGEX MATCH "# Run time\n([^#]*)" packages "${packages}")
string(STRIP "${CMAKE_MATCH_1}" packages)
string(REPLACE "\n" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${packages}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_CONTACT "The Velmora maintainers")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora sorts the clips on a camera card into shoots, names each from the
calendar, copies everything into project folders with SHA-256 verification,
makes editing proxies, and says when the card is safe to format.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
