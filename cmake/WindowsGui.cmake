# The dialog program for Windows, on wxWidgets' own Windows port built by
# scripts/build-wxmsw.sh (static, release). FindwxWidgets runs that build's
# wx-config; the prefix must be a find root for it to take its paths.
if(NOT EXISTS ${TILORA_WX_PREFIX}/bin/wx-config)
  message(FATAL_ERROR "TILORA_WX_PREFIX=${TILORA_WX_PREFIX} holds no bin/wx-config (scripts/build-wxmsw.sh builds it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TILORA_WX_PREFIX})
set(wxWidgets_CONFIG_EXECUTABLE ${TILORA_WX_PREFIX}/bin/wx-config)

# The resource compiler as wx-config names it, with wx's resource folders.
execute_process(COMMAND ${wxWidgets_CONFIG_EXECUTABLE} --rescomp
  OUTPUT_VARIABLE TILORA_WX_RESCOMP OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(TILORA_WX_RESCOMP UNIX_COMMAND "${TILORA_WX_RESCOMP}")
