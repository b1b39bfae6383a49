#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// What a tile's pixels are, and so the pixels of the cell rows a format's
// encoder is given. Every tile and cell row runs from its top row down.
enum class TileKind {
    SheetIndices,       // 4 bits a pixel, two a byte (the left one in the high half): indices into the sixteen-colour palette
    StraightRgba,       // 4 bytes a pixel: red, green, blue and straight (not premultiplied) alpha
    RgbOverBackground,  // 3 bytes a pixel: red, green, blue, each pixel composited over the background colour
};

// Bits per pixel of that kind: 4, 32, 24.
uint32_t TileBits(TileKind kind);

// The pixels of a tile of that kind where no icon is: the palette's white,
// a clear pixel, or the background colour (0xRRGGBB). For SheetIndices one
// byte (two pixels); otherwise one pixel's TileBits / 8 bytes.
struct TileFill {
    uint8_t bytes[4] = {};
    uint32_t count = 1;
};
TileFill BackgroundOf(TileKind kind, uint32_t background);

// How an encoder puts its bytes in the file.
enum class WriteOrder {
    AtOffsets,  // each cell row where it belongs (a bottom-up BMP): the file's size is known at the start
    InOrder,    // from the first byte on (a compressed stream)
};

// One output format of the sheet: a row of the table in sheet/SheetFormats.cpp.
// Code asks the row what it needs to know; nothing outside the table, the
// encoders and the parsing of names tells one format from another.
struct SheetFormatRow {
    const char* name;   // as typed on the command line and kept in settings: "bmp4"
    const char* label;  // the dialog's choice
    const char* about;  // one line for --help and the manuals
    TileKind tile;
    WriteOrder order;
    // The file's size for a picture of that many pixels; null when it is
    // known only once written (InOrder formats).
    uint64_t (*fileBytes)(uint64_t width, uint64_t height);
    // The largest file the format's own fields can describe (a 32-bit size field).
    uint64_t largestFile;
    std::unique_ptr<CSheetEncoder> (*makeEncoder)();
    // The kind of file, as its usual extension names it: "bmp" (what a
    // Windows BITMAP resource takes) or "png".
    const char* fileType;

    // Whether the sheet keeps each icon's own colours (and takes the
    // richest image), rather than the sixteen of the palette.
    bool KeepsColour() const { return tile != TileKind::SheetIndices; }
    // Whether the background colour is the format's to use.
    bool UsesBackground() const { return tile == TileKind::RgbOverBackground; }
    // The bytes of that many tile pixels.
    uint64_t PixelBytes(uint64_t pixels) const { return pixels * TileBits(tile) / 8; }
};

// A format of the table, by its place there. The default is the table's
// first row: the sixteen-colour BMP.
class SheetFormat {
public:
    constexpr SheetFormat() = default;

    // The format of that name, matched without regard to case; none for any other text.
    static std::optional<SheetFormat> Named(std::string_view name);
    // The table's formats in order: At(0) to At(Count() - 1).
    static size_t Count();
    static SheetFormat At(size_t index);

    const SheetFormatRow& Row() const;
    const char* Name() const { return Row().name; }
    size_t Index() const { return m_index; }
    bool IsDefault() const { return m_index == 0; }
    friend bool operator==(SheetFormat, SheetFormat) = default;

private:
    explicit constexpr SheetFormat(uint8_t index) : m_index(index) {}
    uint8_t m_index = 0;
};

// The names of the table's formats as a list for texts: "bmp4, bmp24, bmp32 or png".
std::string FormatNameList();

}  // namespace tilora
