# What the Windows build needs beyond the MinGW-w64 tree: libspng (Debian has
# no MinGW package of it) from its checked source tarball, built statically
# against libz-mingw-w64; nlohmann-json's header from the host's package; a
# static program that needs no DLL beside it.
enable_language(C)

add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)

set(TILORA_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH "Where the Windows build keeps fetched sources")
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-windows-deps.sh ${TILORA_WINDOWS_DEPS}
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "The libspng source could not be fetched and checked (scripts/fetch-windows-deps.sh)")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/pins.sh spng_pin REGEX "^LIBSPNG_VERSION=")
string(REPLACE "LIBSPNG_VERSION=" "" spng_version "${spng_pin}")
set(spng_dir ${TILORA_WINDOWS_DEPS}/libspng-${spng_version}/spng)

find_library(TILORA_ZLIB_STATIC NAMES libz.a REQUIRED)
find_path(TILORA_ZLIB_INCLUDE zlib.h REQUIRED)

# The PNG sheet's deflate and CRC-32 take the same zlib.
add_library(ZLIB::ZLIB UNKNOWN IMPORTED GLOBAL)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${TILORA_ZLIB_STATIC}
                                            INTERFACE_INCLUDE_DIRECTORIES ${TILORA_ZLIB_INCLUDE})

add_library(tilora_spng STATIC ${spng_dir}/spng.c)
target_include_directories(tilora_spng SYSTEM PUBLIC ${spng_dir} PRIVATE ${TILORA_ZLIB_INCLUDE})
target_compile_definitions(tilora_spng PUBLIC SPNG_STATIC)
target_compile_options(tilora_spng PRIVATE -w)  # not our code: its warnings are upstream's
target_link_libraries(tilora_spng PUBLIC ${TILORA_ZLIB_STATIC})
add_library(Tilora::spng ALIAS tilora_spng)

# Only nlohmann's own folder of the host's headers is visible, so nothing else
# of /usr/include can slip into the Windows build.
find_path(TILORA_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_root ${CMAKE_BINARY_DIR}/include-nlohmann)
file(MAKE_DIRECTORY ${json_root})
file(CREATE_LINK ${TILORA_NLOHMANN_JSON}/nlohmann ${json_root}/nlohmann SYMBOLIC)
add_library(tilora_nlohmann_json INTERFACE)
target_include_directories(tilora_nlohmann_json SYSTEM INTERFACE ${json_root})
add_library(nlohmann_json::nlohmann_json ALIAS tilora_nlohmann_json)
