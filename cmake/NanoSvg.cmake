# NanoSVG (zlib licence), the SVG parser and rasterizer. Its two headers and
# Debian's copyright file are copied into 3rdparty/nanosvg from Debian's binary
# package libnanosvg-dev (the package and release pinned in scripts/pins.sh)
# and held to their SHA-256 here; scripts/check-nanosvg.sh compares them with
# that pinned package again. Three changes are applied by the build, each a
# patch file of its own (see 3rdparty/nanosvg/README.md): the rasterizer's
# active-edge sort, the parser's read past an empty gradient reference, and a
# transform's numbers that were never read.
# Both platforms compile the same patched headers into the core.
set(nanosvg_src ${PROJECT_SOURCE_DIR}/3rdparty/nanosvg)
set(nanosvg_pins
    "nanosvg.h=3fa566da359bce0ce43bcceca6fd43d4ad0883a383f74fce7acb70220d3a09c6"
    "nanosvgrast.h=7359d73b7750e352e8b9b246102f3c21ca10ad30f77fb9e4d55ecabbe619a6d9"
    "copyright=293ccd2048d9286768c89461cb1e66260f912d17d178b939fbeecf478787fadf"
    "active-edge-sort.patch=9d132cde3a2265f53b7050337a3da3bf931490dff5e4f907aa19f531c072a04a"
    "string-ends.patch=dc490f5bfb36dfef401d65c164dbac88d207786c0a24d563e2fbd9e1f6a72714"
    "transform-args.patch=e63b60943e01d1870c5aa1df7bad7e4697279d57517b077ac22a75f1841f8aa5")
foreach(pin IN LISTS nanosvg_pins)
  string(REPLACE "=" ";" pin ${pin})
  list(GET pin 0 file)
  list(GET pin 1 want)
  file(SHA256 ${nanosvg_src}/${file} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "3rdparty/nanosvg/${file} is not the pinned one (SHA-256 ${got}, pinned ${want})")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${nanosvg_src}/${file})
endforeach()

find_program(TILORA_PATCH patch REQUIRED)
set(nanosvg_dir ${CMAKE_BINARY_DIR}/nanosvg)
file(MAKE_DIRECTORY ${nanosvg_dir})
# Each patch in turn, from the pristine copy to the header the build includes.
foreach(header nanosvg nanosvgrast)
  set(nanosvg_step ${nanosvg_src}/${header}.h)
  if(header STREQUAL "nanosvg")
    set(patches string-ends transform-args)
  else()
    set(patches active-edge-sort)
  endif()
  foreach(patch IN LISTS patches)
    execute_process(
      COMMAND ${TILORA_PATCH} --quiet --force -o ${nanosvg_dir}/${header}-${patch}.h ${nanosvg_step}
              ${nanosvg_src}/${patch}.patch
      RESULT_VARIABLE patched)
    if(NOT patched EQUAL 0)
      message(FATAL_ERROR "3rdparty/nanosvg/${patch}.patch did not apply")
    endif()
    set(nanosvg_step ${nanosvg_dir}/${header}-${patch}.h)
  endforeach()
  configure_file(${nanosvg_step} ${nanosvg_dir}/${header}.h COPYONLY)
endforeach()

# A system include: its own warnings are upstream's, not ours.
add_library(tilora_nanosvg INTERFACE)
target_include_directories(tilora_nanosvg SYSTEM INTERFACE ${nanosvg_dir})
