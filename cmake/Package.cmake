# make package: a Debian package built with CPack.
#
# The programs look for their help book and settings beside themselves, so
# they keep the layout of a plain install in one folder, /opt/tilora; the
# pre-build script (PackageLayout.cmake) then adds what the desktop needs
# outside it: the links in /usr/bin and the desktop entry.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel software")
set(CPACK_PACKAGE_CONTACT "Quorvel software <tilora@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns a folder of Windows icons into one 16-colour BMP icon sheet")
set(CPACK_PACKAGE_DESCRIPTION "Tilora reads the .ico files of a folder and pastes one image of each, reduced
to a fixed 16-colour palette, into the cells of one BMP icon sheet. It comes as
a dialog program (tilora) and as tilora-cli for scripts and terminals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/tilora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The library packages the programs need, worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageLayout.cmake)
# Root owns every file, whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
