#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sheet/NamedRow.h"

namespace tilora {

class CSheetEncoder;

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

// The reader that takes a sheet file back as a picture (the preview's).
enum class PictureReader {
    Bmp,  // a BMP reader takes its colours; a 32-bit one's alpha is read from its pixel bytes apart
    Png,  // a PNG reader takes it whole, alpha included
};

// A kind of file a sheet is written as, shared by the formats that write it.
struct SheetFileType {
    const char* word;       // in messages: "BMP"
    const char* extension;  // in lower case: ".bmp"
    std::string_view signature;  // the bytes every such file starts with
    const char* chooserFilter;   // the file chooser's "label|pattern" pair
    PictureReader reader;
    // Whether a Windows toolbar (a BITMAP resource) can load it.
    bool toolbarLoads;

    // The type whose signature the bytes start with; null for none.
    static const SheetFileType* Starting(std::string_view bytes);
    // The type a regular file starts as; null for none, and for anything
    // but a regular file (a pipe is never opened: it would wait for a writer).
    static const SheetFileType* OfFile(const std::string& path);
    // Every type, each once.
    static std::span<const SheetFileType> All();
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
    const SheetFileType* file;  // the kind of file it writes

    // Whether the sheet keeps each icon's own colours (and takes the
    // richest image), rather than the sixteen of the palette.
    bool KeepsColour() const { return tile != TileKind::SheetIndices; }
    // Whether the background colour is the format's to use.
    bool UsesBackground() const { return tile == TileKind::RgbOverBackground; }
    // The bytes of that many tile pixels.
    uint64_t PixelBytes(uint64_t pixels) const { return pixels * TileBits(tile) / 8; }
};

// A format of the table, by its place there (Named, At, NameList...). The
// default is the table's first row: the sixteen-colour BMP.
class SheetFormat : public NamedRow<SheetFormat, SheetFormatRow> {
public:
    static std::span<const SheetFormatRow> Table();
};

}  // namespace tilora
