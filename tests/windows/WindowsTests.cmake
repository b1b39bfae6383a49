# The tests of the Windows build, run under Wine (the toolchain's emulator):
# the core suites that need nothing but files, the Windows CLI as a process
# (test_windows), and the same-bytes comparison against the Linux CLI.
#
# GoogleTest is built from Debian's source (package googletest) with the
# cross compiler.
set(TILORA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TILORA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main gmock gmock_main)
  target_compile_options(${t} PRIVATE -w)  # not our code
endforeach()

# Wine keeps its state in a prefix of the build tree; it is made once, before
# any test, since concurrent first starts race to make it.
set(TILORA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_env WINEPREFIX=${TILORA_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY=)
find_program(TILORA_WINEBOOT wineboot)

# The fixture builders; the process runner has a Windows file, the user and
# odd-file tools (FIFOs, sockets, sparse files) are POSIX-only.
file(GLOB support_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
tilora_platform_sources(support_srcs)
add_library(tilora_test_support STATIC ${support_srcs})
target_include_directories(tilora_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tilora_test_support PUBLIC tilora_core GTest::gtest nlohmann_json::nlohmann_json)

# The fault and limit suites stay with the Linux build: they are made of
# FIFOs, sockets, sparse files, *at() calls and file modes.
#
# Files of the core suites that need POSIX tools (symbolic links, folder
# permissions, root, setenv, host programs, names holding controls) stay with
# the Linux build; the scan and the settings places are covered for Windows by
# test_windows and the same-bytes test.
set(posix_only sheet/StandardDecoderTest.cpp catalogue/FolderScanTest.cpp settings/SettingsPlaceTest.cpp
  cli/SettingsPlaceCliTest.cpp cli/HostileNameTest.cpp cli/OutputClashTest.cpp cli/IndexHeaderCliTest.cpp
  common/FileReplacementFifoTest.cpp)

# Single tests that cannot run under Wine: no terminal to catch, names that
# are not UTF-8 (Windows names are UTF-16, always text), a dangling link
# for an unreadable icon (Wine does not list one), and the Linux programs
# that read the files back (rsvg-convert, ImageMagick, Pillow).
set(wine_skipped_cli Report.ProgressShowsOnATerminalOnly Report.NamesThatAreNotUtf8AreReplacedAndGivenInHex
  Report.EachReasonComesFromTheFaultThatCausesIt InstalledTheme.DrawingsAreCloseToRsvgConvertAtTheSameSize)
set(wine_skipped_sheet PngSheet.ImageMagickAndPillowReadTheSheets)

set(windows_suites common catalogue sheet settings run cli windows)
foreach(suite ${windows_suites})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${suite}/*.cpp)
  foreach(file ${posix_only})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/windows/MakeFixture\\.cpp$")
  add_executable(test_${suite} ${srcs})
  target_link_libraries(test_${suite} PRIVATE tilora_test_support tilora_core GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${suite} PRIVATE
    TILORA_CLI_PATH="$<TARGET_FILE:tilora-cli>"
    TILORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TILORA_MAN_PAGE="${PROJECT_BINARY_DIR}/src/cli/tilora-cli.1")
  add_dependencies(test_${suite} tilora-cli)
  if(suite STREQUAL windows)
    # The dialog's path roots need no wxWidgets: they are tested here even
    # when the dialog is not built.
    target_sources(test_windows PRIVATE ${PROJECT_SOURCE_DIR}/src/app/AppPlatform.cpp
                                        ${PROJECT_SOURCE_DIR}/src/app/AppPlatform_win32.cpp)
    target_include_directories(test_windows PRIVATE ${PROJECT_SOURCE_DIR}/src/app)
  endif()
  # One Wine process per suite: a start per test case would cost more than
  # the tests themselves.
  set(filter)
  if(wine_skipped_${suite})
    list(JOIN wine_skipped_${suite} ":" skipped)
    set(filter --gtest_filter=-${skipped})
  endif()
  add_test(NAME wine_${suite} COMMAND test_${suite} --gtest_brief=1 ${filter})
  set_tests_properties(wine_${suite} PROPERTIES
    ENVIRONMENT "${wine_env}" LABELS windows TIMEOUT 600 FIXTURES_REQUIRED wine_prefix)
endforeach()

add_test(NAME wine_prefix COMMAND ${TILORA_WINEBOOT} -i)
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT "${wine_env}" LABELS windows TIMEOUT 300 FIXTURES_SETUP wine_prefix)

# The program runs from its folder alone: only the system's DLLs are imported.
add_test(NAME windows_only_system_dlls
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/only-system-dlls.sh $<TARGET_FILE:tilora-cli>)
set_tests_properties(windows_only_system_dlls PROPERTIES LABELS windows)
if(TILORA_GUI)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/app ${CMAKE_CURRENT_BINARY_DIR}/app)
  add_test(NAME windows_dialog_only_system_dlls
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/only-system-dlls.sh --gui $<TARGET_FILE:tilora>)
  set_tests_properties(windows_dialog_only_system_dlls PROPERTIES LABELS windows)
endif()

# Where the rename cannot replace a sheet (a mount point, a read-only folder)
# it is written in place, as on Linux; bind mounts need root, else skipped.
add_test(NAME wine_replace_in_place
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/replace-in-place.sh $<TARGET_FILE:tilora-cli>
          ${PROJECT_SOURCE_DIR}/data/samples)
set_tests_properties(wine_replace_in_place PROPERTIES
  ENVIRONMENT "${wine_env};TILORA_WINE=${TILORA_WINE}" LABELS windows TIMEOUT 300 SKIP_RETURN_CODE 77
  FIXTURES_REQUIRED wine_prefix)

# Same bytes: the Linux CLI (TILORA_HOST_CLI, given by `make test`) and this
# one on the same folders.
add_executable(make_windows_fixture windows/MakeFixture.cpp)
target_link_libraries(make_windows_fixture PRIVATE tilora_test_support)
set(TILORA_HOST_CLI "" CACHE FILEPATH "The Linux tilora-cli to compare the Windows one with")
if(TILORA_HOST_CLI)
  add_test(NAME wine_same_bytes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/same-bytes.sh ${TILORA_HOST_CLI} $<TARGET_FILE:tilora-cli>
            $<TARGET_FILE:make_windows_fixture> ${PROJECT_SOURCE_DIR}/data/samples)
  set_tests_properties(wine_same_bytes PROPERTIES
    ENVIRONMENT "${wine_env};TILORA_WINE=${TILORA_WINE}" LABELS windows TIMEOUT 600 FIXTURES_REQUIRED wine_prefix)
else()
  message(STATUS "TILORA_HOST_CLI not set: the same-bytes test is left out")
endif()
