# NanoSVG (zlib licence), the SVG parser and rasterizer that wxWidgets itself
# draws SVG bitmaps with. Its two headers are copied into 3rdparty/nanosvg
# from Debian's source package wxwidgets3.2 3.2.2+dfsg-2 (3rdparty/nanosvg/src,
# the version the Windows build of wxWidgets fetches) and held to their SHA-256
# here; scripts/check-nanosvg.sh compares them with that pinned source again.
# Five changes are applied by the build, each a patch file of its own (see
# 3rdparty/nanosvg/README.md): the rasterizer's active-edge sort, its colours
# of a gradient of one stop, its sort of no edges, two reads of the parser
# past a text's end, and a transform's numbers that were never read.
# Both platforms compile the same patched headers into the core.
set(nanosvg_src ${PROJECT_SOURCE_DIR}/3rdparty/nanosvg)
set(nanosvg_pins
    "nanosvg.h=8167fef92fe6a6e5cbbd74b9aec849ce1fab37eaf9709de81d7160fa2abd944f"
    "nanosvgrast.h=43324ffdc5d2e11d829e5bea1ab4fa537e2528036133555634ec55f4bdaa1448"
    "active-edge-sort.patch=90aa3f20ae6040ce4a3ed9ed37dfec203cd3bb5ddaa50b6a8e99d462a73d4995"
    "one-stop-gradient.patch=1d9706f821f4431f28be8c1f58fd4b6be4a2c61cdd37f6556bdba5527155a4ef"
    "empty-edge-sort.patch=5c3defc160d4fa29c1e764416a5f17dee8437dbab293b2dbd1b2b6c176d76db2"
    "string-ends.patch=a5c9595d08b7932d27554a5e9bbb159fc1f491836c0654a037d3e2b10e34af03"
    "transform-args.patch=f8c508f5506a47d2e3fe0e7055be16f3b7a526ad3378f872de807184f17cbd64")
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
    set(patches active-edge-sort one-stop-gradient empty-edge-sort)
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
