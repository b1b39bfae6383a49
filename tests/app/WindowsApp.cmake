# The dialog's tests for Windows: the same suite, built on wxWidgets' Windows
# port and run under Wine on a virtual display with a window manager (without
# one, Wine's windows take no keys until they are clicked).
#
# Cases that stay with the GTK build, and why:
set(linux_only
)
find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(OPENBOX openbox REQUIRED)
set(filter --gtest_brief=1)
if(linux_only)
  list(JOIN linux_only ":" skipped)
  list(APPEND filter --gtest_filter=-${skipped})
endif()
set(wine_gui_env WINEPREFIX=${TILORA_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
add_test(NAME wine_app
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          ${CMAKE_CURRENT_SOURCE_DIR}/with-window-manager.sh 0 ${TILORA_WINE} $<TARGET_FILE:test_app> ${filter})
set_tests_properties(wine_app PROPERTIES
  ENVIRONMENT "${wine_gui_env}" LABELS "windows;app" TIMEOUT 900 FIXTURES_REQUIRED wine_prefix)

# The Linux command line's sheet of the samples, which the dialog's run on
# Windows must match byte for byte (TILORA_HOST_CLI is given by `make test`).
if(TILORA_HOST_CLI)
  set(linux_sheet ${CMAKE_CURRENT_BINARY_DIR}/samples-linux.bmp)
  add_test(NAME linux_samples_sheet
    COMMAND ${TILORA_HOST_CLI} -q ${PROJECT_SOURCE_DIR}/data/samples ${linux_sheet})
  set_tests_properties(linux_samples_sheet PROPERTIES LABELS windows FIXTURES_SETUP linux_sheet)
  set_tests_properties(wine_app PROPERTIES FIXTURES_REQUIRED "wine_prefix;linux_sheet")
  target_compile_definitions(test_app PRIVATE TILORA_LINUX_SHEET="${linux_sheet}")
endif()
