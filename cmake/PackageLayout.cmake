# Runs inside CPack once the install rules have filled the staging folder
# (<staging>/opt/tilora/...): moves the desktop entry where desktops look
# for it, links the programs into /usr/bin, and gives the settings file a
# place that every user of the machine can write, since the programs keep
# their settings beside themselves.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(home "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${home}/tilora")
  message(FATAL_ERROR "PackageLayout: no program in ${home}")
endif()

file(MAKE_DIRECTORY "${root}/usr/share/applications" "${root}/usr/bin")
file(RENAME "${home}/share/applications/tilora.desktop" "${root}/usr/share/applications/tilora.desktop")
file(REMOVE_RECURSE "${home}/share/applications")
foreach(program tilora tilora-cli)
  file(CREATE_LINK "${CPACK_PACKAGING_INSTALL_PREFIX}/${program}" "${root}/usr/bin/${program}" SYMBOLIC)
endforeach()

# The file a first start would make, shared by the machine's users.
string(ASCII 13 cr)
file(WRITE "${home}/Setting/tilora.txt" "${cr}\n${cr}\n{SECT_MAIN}${cr}\n<KEY>${cr}\n<LIST>${cr}\n")
file(CHMOD "${home}/Setting/tilora.txt" FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE WORLD_READ WORLD_WRITE)
