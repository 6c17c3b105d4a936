if(WIN32)
  return()
endif()
# The Debian package (scripts/package, or `cpack -G DEB` in a build folder configured with the prefix /usr).
# Its dependencies come from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvoren)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Talvoren developers")
# Who answers for the package; give a real address when the package leaves the house
# (-DCPACK_PACKAGE_CONTACT="Name <mail>", or TALVOREN_MAINTAINER for scripts/package).
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "The Talvoren developers <talvoren@example.org>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Go tournament director's program for McMahon and Swiss tournaments")
set(CPACK_PACKAGE_DESCRIPTION
    "Talvoren runs a whole Go tournament under the McMahon or the Swiss system:\n"
    "it registers the players, pairs each round as one global optimisation, takes\n"
    "the results and publishes the standings, pairings and winners on screen, on\n"
    "paper or PDF, and as text files. The package holds the desktop program and\n"
    "the command-line driver talvoren-cli.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://talvoren.invalid/")

# The copyright statement and the changelog every Debian package carries in /usr/share/doc/talvoren.
set(talvoren_docdir ${CMAKE_INSTALL_DATADIR}/doc/talvoren)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright DESTINATION ${talvoren_docdir})
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
if(TALVOREN_GZIP)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND ${TALVOREN_GZIP} -9nc ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
  add_custom_target(talvoren_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${talvoren_docdir})
endif()
include(CPack)
