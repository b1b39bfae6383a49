# Runs inside CPack once the install rules have filled the staging folder
# (<staging>/opt/tilora/...): moves the desktop entry where desktops look
# for it and links the programs into /usr/bin. No settings file is shipped:
# /opt/tilora is not theirs to write, so each user's programs keep their
# settings in the user's configuration folder.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(home "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${home}/tilora")
  message(FATAL_ERROR "PackageLayout: no program in ${home}")
endif()

file(MAKE_DIRECTORY "${root}/usr/share/applications" "${root}/usr/bin")
file(RENAME "${home}/share/applications/tilora.desktop" "${root}/usr/share/applications/tilora.desktop")
file(REMOVE_RECURSE "${home}/share/applications")
# The manual page goes where man looks for it.
if(EXISTS "${home}/share/man/man1/tilora-cli.1")
  file(MAKE_DIRECTORY "${root}/usr/share/man/man1")
  file(RENAME "${home}/share/man/man1/tilora-cli.1" "${root}/usr/share/man/man1/tilora-cli.1")
  file(REMOVE_RECURSE "${home}/share/man")
endif()
foreach(program tilora tilora-cli)
  file(CREATE_LINK "${CPACK_PACKAGING_INSTALL_PREFIX}/${program}" "${root}/usr/bin/${program}" SYMBOLIC)
endforeach()

