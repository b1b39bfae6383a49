# Runs at install time: writes tilora.desktop with the full paths of the
# installed program and icon. Expects TILORA_SOURCE_DESKTOP, TILORA_DESKTOP_DIR
# and TILORA_ICON_DIR; CMAKE_INSTALL_PREFIX is the prefix of this install.
function(tilora_absolute out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

tilora_absolute(TILORA_EXEC ".")
cmake_path(NORMAL_PATH TILORA_EXEC)
set(TILORA_EXEC "${TILORA_EXEC}/tilora")
string(REPLACE "//" "/" TILORA_EXEC "${TILORA_EXEC}")
tilora_absolute(icon_dir "${TILORA_ICON_DIR}")
set(TILORA_ICON "${icon_dir}/32x32/apps/tilora.png")
tilora_absolute(desktop_dir "${TILORA_DESKTOP_DIR}")

configure_file("${TILORA_SOURCE_DESKTOP}" "$ENV{DESTDIR}${desktop_dir}/tilora.desktop" @ONLY)
message(STATUS "Installing: $ENV{DESTDIR}${desktop_dir}/tilora.desktop")
