#pragma once

#include <string>

#include "run/MapRun.h"

namespace tilora {

// The JSON atlas of one sheet (tilora-cli's --atlas), in the "hash" layout
// game and canvas engines load by name (PixiJS's Spritesheet, Phaser's
// load.atlas): a frame per icon the sheet shows, named by its file's path
// below the icon folder with '/' between folders ("sub/save.ico"), and the
// sheet's path seen from the atlas's folder.
//
//   {"frames": {"sub/save.ico": {"frame": {"x": 4, "y": 3, "w": 32, "h": 32},
//                                "rotated": false, "trimmed": false,
//                                "spriteSourceSize": {"x": 0, "y": 0, "w": 32, "h": 32},
//                                "sourceSize": {"w": 32, "h": 32}}, ...},
//    "meta": {"app": "Tilora", "version": "1.0", "image": "strip.png",
//             "format": "RGBA8888", "size": {"w": 520, "h": 40}, "scale": "1"}}
//
// A name that is not UTF-8 has its bad bytes replaced by U+FFFD, and a
// number (" 2") when that makes it another frame's.
std::string AtlasText(const MapRun& run, const MapSheet& sheet, const std::string& atlasPath);

}  // namespace tilora
