#pragma once

#include <cstdint>
#include <string>

namespace tilora {

// The file a sheet is written as. Bmp4 is the sixteen-colour sheet; the
// other three keep each icon's own colours.
enum class SheetFormat {
    Bmp4,
    Bmp24,  // opaque, every pixel composited over a background colour
    Bmp32,  // straight alpha
    Png,    // 8-bit RGBA, straight alpha
};

// The background of a Bmp24 sheet when none is chosen: white, as 0xRRGGBB.
constexpr uint32_t kDefaultBackground = 0xFFFFFF;

// The format's name as typed and shown: "bmp4", "bmp24", "bmp32", "png".
const char* SheetFormatName(SheetFormat format);
// False for any other text; format is then unchanged.
bool ParseSheetFormat(const std::string& text, SheetFormat& format);
// A colour as six hex digits RRGGBB (upper case when written); false for
// any other text, colour then unchanged.
bool ParseColour(const std::string& text, uint32_t& colour);
std::string ColourText(uint32_t colour);

// The two opt-in ways of taking an image beyond the sheet's own kind (an
// image of the icon size at 4 or 8 bits), and the sheet's format. With both
// modes off and Bmp4 every step runs exactly the default path.
struct ImageModes {
    bool anyDepth = false;   // also square images of the icon size at 1, 24 and 32 bits and PNG images
    bool scaleDown = false;  // else the smallest larger square image, scaled down by area averaging
    SheetFormat format = SheetFormat::Bmp4;
    uint32_t background = kDefaultBackground;  // 0xRRGGBB, for Bmp24

    // The full-colour formats take the richest image, so any depth is implied.
    bool FullColour() const { return format != SheetFormat::Bmp4; }
    bool Any() const { return anyDepth || scaleDown || FullColour(); }
};

}  // namespace tilora
