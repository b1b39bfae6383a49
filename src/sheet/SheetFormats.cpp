/*
 * Holds the constant tables of the sheet's formats and of the kinds of file they write, and
 * answers what callers ask of them: the bits of a tile pixel, the pixels of an empty tile, and the
 * kind of file some bytes begin. A format row points into the table of file kinds, so the three
 * BMP formats share one entry. A file on disk is recognised by reading its first bytes and passing
 * them to the same comparison that serves bytes already in memory.
 */
#include <algorithm>
#include <iterator>

#include "common/TextFile.h"
#include "common/WholeFile.h"
#include "sheet/encode/Bmp24Encoder.h"
#include "sheet/layout/Bmp24Format.h"
#include "sheet/encode/Bmp32Encoder.h"
#include "sheet/layout/Bmp32Format.h"
#include "sheet/encode/Bmp4Encoder.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/encode/PngSheetEncoder.h"
#include "sheet/layout/PngFormat.h"
#include "sheet/SheetFormat.h"

namespace tilora {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// Checked while compiling, so the text used to recognise a file cannot drift from the PNG layout's
// own bytes. The cast matters where char is signed: 0x89 would otherwise compare as a negative
// number and never equal 137.
static_assert([] {
    if (kPngSignature.size() != sizeof png::kSignature) {
        return false;
    }
    for (size_t i = 0; i < sizeof png::kSignature; ++i) {
        if (static_cast<uint8_t>(kPngSignature[i]) != png::kSignature[i]) {
            return false;
        }
    }
    return true;
}());

// The kinds of file the formats write.
constexpr SheetFileType kFileTypes[] = {
    {"BMP", ".bmp", "BM", "bitmap file (*.bmp)|*.bmp", PictureReader::Bmp, true},
    {"PNG", ".png", kPngSignature, "PNG file (*.png)|*.png", PictureReader::Png, false},
};
// These two go by position in kFileTypes, so a change of that table's order must be made here too.
constexpr const SheetFileType* kBmpFile = &kFileTypes[0];
constexpr const SheetFileType* kPngFile = &kFileTypes[1];

// The table of the sheet's formats. The first row is the default; the
// dialog lists them in this order.
const SheetFormatRow kFormats[] = {
    {"bmp4", "BMP, 16 colours", "the sixteen-colour BMP (4 bits a pixel, fixed palette)", TileKind::SheetIndices,
     WriteOrder::AtOffsets, bmp::SheetFileBytes, 0xFFFFFFFFULL, MakeBmp4Encoder, kBmpFile},
    {"bmp24", "BMP, 24-bit", "a 24-bit BMP, every pixel composited over the background colour",
     TileKind::RgbOverBackground, WriteOrder::AtOffsets, bmp24::FileBytes, 0xFFFFFFFFULL, MakeBmp24Encoder, kBmpFile},
    {"bmp32", "BMP, 32-bit with alpha", "a 32-bit BMP with straight alpha (BITMAPV5HEADER)", TileKind::StraightRgba,
     WriteOrder::AtOffsets, bmp32::FileBytes, 0xFFFFFFFFULL, MakeBmp32Encoder, kBmpFile},
    {"png", "PNG with alpha", "a PNG with straight alpha (8-bit RGBA, or indexed when at most 256 colours)", TileKind::StraightRgba, WriteOrder::InOrder,
     nullptr, UINT64_MAX, MakePngSheetEncoder, kPngFile},
};

}  // namespace

uint32_t TileBits(TileKind kind) {
    switch (kind) {
    case TileKind::SheetIndices: return 4;
    case TileKind::StraightRgba: return 32;
    case TileKind::RgbOverBackground: return 24;
    }
    // Reached only by a value that is none of the enumerators.
    return 32;
}

TileFill BackgroundOf(TileKind kind, uint32_t background) {
    TileFill fill;
    switch (kind) {
    case TileKind::SheetIndices:
        // Whatever the palette calls white, in both halves of the byte.
        fill.bytes[0] = static_cast<uint8_t>(bmp::FirstWhite(bmp::kSheetPalette[0]) * 0x11);
        break;
    case TileKind::StraightRgba:
        // The bytes keep their zero initialisers, so the alpha is 0 as well.
        fill.count = 4;  // clear
        break;
    case TileKind::RgbOverBackground:
        fill.count = 3;
        // Red comes first: 0x112233 is shifted by 16, 8 and 0, and the cast keeps the low byte,
        // giving 0x11, 0x22, 0x33.
        for (int c = 0; c < 3; ++c) {
            fill.bytes[c] = static_cast<uint8_t>(background >> (16 - 8 * c));
        }
        break;
    }
    return fill;
}

std::span<const SheetFormatRow> SheetFormat::Table() { return kFormats; }

const SheetFileType* SheetFileType::Starting(std::string_view bytes) {
    for (const SheetFileType& type : kFileTypes) {
        // substr stops at the end of shorter input, so too few bytes, or none, simply compare
        // unequal.
        if (bytes.substr(0, type.signature.size()) == type.signature) {
            return &type;
        }
    }
    return nullptr;
}

std::span<const SheetFileType> SheetFileType::All() { return kFileTypes; }

const SheetFileType* SheetFileType::OfFile(const std::string& path) {
    if (KindOfPath(path) != FileKind::Regular) {
        return nullptr;
    }
    // One read has to serve every type, so it asks for the longest signature: 8 bytes, PNG's,
    // against 2 for BMP.
    size_t longest = 0;
    for (const SheetFileType& type : kFileTypes) {
        longest = std::max(longest, type.signature.size());
    }
    CTextFile file;
    std::string bytes(longest, '\0');
    uint32_t read = 0;
    if (!file.Open(path.c_str(), Disposition::OpenExisting, false) ||
        !file.Read(bytes.data(), static_cast<uint32_t>(longest), &read)) {
        return nullptr;
    }
    // Keeps only what was read, so the zeros the string was filled with are never compared as file
    // content.
    bytes.resize(read);
    return Starting(bytes);
}

}  // namespace tilora
