# The dialog's tests for Windows: the same suite, built on wxWidgets' Windows
# port and run under Wine on a virtual display, inside Wine's own desktop
# window, which activates and places windows as Windows does (without a
# desktop or window manager, Wine's windows take no keys until clicked).
#
# Cases not run under Wine, and why:
# - a bitmap file that is a symbolic link to an icon: the test makes the link
#   with POSIX calls;
# - a folder too deep to search: on Windows the program opens paths of any
#   length (\\?\), so there is none to make;
# - a folder in the home place of an install the user cannot write: no second
#   user under Wine (the case skips itself there);
# - the dialog's repaints during a long run are counted from the folder
#   label's paint events, which Wine's static control does not pass to wx;
#   the gauge's part of that test runs here;
# - keys typed into the test's own windows outside a modal loop (Tab walk,
#   Enter on a button, Escape in the help viewer, the About box and its link):
#   under Wine they do not reach them, though they reach a modal dialog of the
#   test and a started tilora.exe. Escape and Enter on Windows are checked by
#   MainDialogTest.EnterDoesNothingAndEscapeEndsTheDialog, AboutBoxKeys.Enter*
#   and the Program cases, which close the real program's preview and then
#   the program itself with Escape.
set(linux_only
  KeyboardTest.EscapeClosesOnlyTheWindowItWasPressedIn
  KeyboardTest.TabWalksTheDefinedControlsAndPassesTheFolderLabelBy
  KeyboardTest.EnterOnACheckBoxLeavesItAsItWas
  HelpTest.ViewerTakesInputBesideTheDialog
  AboutBoxKeys.EscapeEndsTheBoxWhileThePointerIsOverTheLink
  RunFromDialogTest.ABitmapFileThatIsAnIconIsRefusedInAMessageBox
  RunFromDialogTest.SkippedFoldersAddOneLineToTheSummary
  SheetPreviewTest.ALongRunMovesTheGaugeOverTheSummaryAndRepaintsTheDialog
)
find_program(XVFB_RUN xvfb-run REQUIRED)
set(filter --gtest_brief=1)
if(linux_only)
  list(JOIN linux_only ":" skipped)
  list(APPEND filter --gtest_filter=-${skipped})
endif()
set(wine_gui_env WINEPREFIX=${TILORA_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
add_test(NAME wine_app
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          ${TILORA_WINE} explorer /desktop=tilora-tests,1280x1024 $<TARGET_FILE:test_app> ${filter})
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
