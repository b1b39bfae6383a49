# Runs inside CPack once the install rules have filled the staging folder
# (<staging>/opt/tilora/...): moves the desktop entry where desktops look
# for it and links the programs into /usr/bin, and adds the marker that
# keeps the programs from writing settings into /opt/tilora and the
# copyright file. make install runs it too (cmake -P), with the programs in
# PREFIX/lib/tilora and TILORA_LINK_PREFIX set to PREFIX in place of /usr.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(home "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT DEFINED TILORA_LINK_PREFIX)
  set(TILORA_LINK_PREFIX /usr)
endif()
set(usr "${root}${TILORA_LINK_PREFIX}")
if(NOT EXISTS "${home}/tilora")
  message(FATAL_ERROR "PackageLayout: no program in ${home}")
endif()

file(MAKE_DIRECTORY "${usr}/share/applications" "${usr}/bin")
file(RENAME "${home}/share/applications/tilora.desktop" "${usr}/share/applications/tilora.desktop")
file(REMOVE_RECURSE "${home}/share/applications")
# The manual pages go where man looks for them.
foreach(page tilora tilora-cli)
  if(EXISTS "${home}/share/man/man1/${page}.1")
    file(MAKE_DIRECTORY "${usr}/share/man/man1")
    file(RENAME "${home}/share/man/man1/${page}.1" "${usr}/share/man/man1/${page}.1")
  endif()
endforeach()
file(REMOVE_RECURSE "${home}/share/man")
# Tells the programs they were installed by the package, so that they keep
# their settings in each user's folder, root's too, and never in /opt/tilora:
# whatever they wrote there would outlive the package's removal.
file(WRITE "${home}/packaged"
  "Installed by the tilora package: the programs keep their settings in each user's folder.\n")
# The copyright and licence notices, where Debian keeps them.
file(MAKE_DIRECTORY "${usr}/share/doc/tilora")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/copyright" "${usr}/share/doc/tilora/copyright")
foreach(program tilora tilora-cli)
  file(CREATE_LINK "${CPACK_PACKAGING_INSTALL_PREFIX}/${program}" "${usr}/bin/${program}" SYMBOLIC)
endforeach()

