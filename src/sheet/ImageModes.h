#pragma once

#include <cstdint>
#include <string>

#include "sheet/SheetFormat.h"

namespace tilora {

// The background of a sheet whose format composites over one, when none is
// chosen: white, as 0xRRGGBB.
constexpr uint32_t kDefaultBackground = 0xFFFFFF;
// The colour an SVG document's currentColor takes, when none is chosen: black.
constexpr uint32_t kDefaultSvgColour = 0x000000;

// The format's name as typed and shown ("bmp4", "png", ...).
inline const char* SheetFormatName(SheetFormat format) { return format.Name(); }
// The format of that name, matched without regard to case; false for any
// other text, format then unchanged.
bool ParseSheetFormat(const std::string& text, SheetFormat& format);
// A colour as six hex digits RRGGBB (upper case when written); false for
// any other text, colour then unchanged.
bool ParseColour(const std::string& text, uint32_t& colour);
std::string ColourText(uint32_t colour);

// How a file's image is taken and drawn: the opt-in ways of taking an image
// beyond the sheet's own kind (an image of the icon size at 4 or 8 bits), the
// sheet's format and the colours a full-colour tile is made with. With the
// opt-in ways off and the default format every step runs exactly the default
// path.
struct ImageModes {
    bool anyDepth = false;   // also square images of the icon size at 1, 24 and 32 bits and PNG images
    bool scaleDown = false;  // else the smallest larger square image, scaled down by area averaging
    SheetFormat format = {};
    uint32_t background = kDefaultBackground;  // 0xRRGGBB, for a format that composites over it
    uint32_t svgColour = kDefaultSvgColour;    // 0xRRGGBB, an SVG document's currentColor

    // A format that keeps colour takes the richest image, so any depth is implied.
    bool KeepsColour() const { return format.Row().KeepsColour(); }
    bool Any() const { return anyDepth || scaleDown || KeepsColour(); }
};

}  // namespace tilora
