# Runs inside CPack once the install rules have filled the staging folder
# (<staging>/opt/tilora/...): moves the desktop entry where desktops look
# for it and links the programs into /usr/bin, and adds the marker that
# keeps the programs from writing settings into /opt/tilora and the
# copyright file.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(home "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${home}/tilora")
  message(FATAL_ERROR "PackageLayout: no program in ${home}")
endif()

file(MAKE_DIRECTORY "${root}/usr/share/applications" "${root}/usr/bin")
file(RENAME "${home}/share/applications/tilora.desktop" "${root}/usr/share/applications/tilora.desktop")
file(REMOVE_RECURSE "${home}/share/applications")
# The manual pages go where man looks for them.
foreach(page tilora tilora-cli)
  if(EXISTS "${home}/share/man/man1/${page}.1")
    file(MAKE_DIRECTORY "${root}/usr/share/man/man1")
    file(RENAME "${home}/share/man/man1/${page}.1" "${root}/usr/share/man/man1/${page}.1")
  endif()
endforeach()
file(REMOVE_RECURSE "${home}/share/man")
# Tells the programs they were installed by the package, so that they keep
# their settings in each user's folder, root's too, and never in /opt/tilora:
# whatever they wrote there would outlive the package's removal.
file(WRITE "${home}/packaged"
  "Installed by the tilora package: the programs keep their settings in each user's folder.\n")
# The copyright and licence notices, where Debian keeps them.
file(MAKE_DIRECTORY "${root}/usr/share/doc/tilora")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/copyright" "${root}/usr/share/doc/tilora/copyright")
foreach(program tilora tilora-cli)
  file(CREATE_LINK "${CPACK_PACKAGING_INSTALL_PREFIX}/${program}" "${root}/usr/bin/${program}" SYMBOLIC)
endforeach()

