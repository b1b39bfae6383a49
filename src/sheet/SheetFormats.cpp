#include <algorithm>
#include <cctype>
#include <iterator>

#include "sheet/encode/Bmp24Encoder.h"
#include "sheet/layout/Bmp24Format.h"
#include "sheet/encode/Bmp32Encoder.h"
#include "sheet/layout/Bmp32Format.h"
#include "sheet/encode/Bmp4Encoder.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/encode/PngSheetEncoder.h"
#include "sheet/SheetFormat.h"

namespace tilora {

namespace {

// The table of the sheet's formats. The first row is the default; the
// dialog lists them in this order.
const SheetFormatRow kFormats[] = {
    {"bmp4", "BMP, 16 colours", "the sixteen-colour BMP (4 bits a pixel, fixed palette)", TileKind::SheetIndices,
     WriteOrder::AtOffsets, bmp::SheetFileBytes, 0xFFFFFFFFULL, MakeBmp4Encoder, "bmp"},
    {"bmp24", "BMP, 24-bit", "a 24-bit BMP, every pixel composited over the background colour",
     TileKind::RgbOverBackground, WriteOrder::AtOffsets, bmp24::FileBytes, 0xFFFFFFFFULL, MakeBmp24Encoder, "bmp"},
    {"bmp32", "BMP, 32-bit with alpha", "a 32-bit BMP with straight alpha (BITMAPV5HEADER)", TileKind::StraightRgba,
     WriteOrder::AtOffsets, bmp32::FileBytes, 0xFFFFFFFFULL, MakeBmp32Encoder, "bmp"},
    {"png", "PNG with alpha", "a PNG with straight alpha (8-bit RGBA, or indexed when at most 256 colours)", TileKind::StraightRgba, WriteOrder::InOrder,
     nullptr, UINT64_MAX, MakePngSheetEncoder, "png"},
};

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

uint32_t TileBits(TileKind kind) {
    switch (kind) {
    case TileKind::SheetIndices: return 4;
    case TileKind::StraightRgba: return 32;
    case TileKind::RgbOverBackground: return 24;
    }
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
        fill.count = 4;  // clear
        break;
    case TileKind::RgbOverBackground:
        fill.count = 3;
        for (int c = 0; c < 3; ++c) {
            fill.bytes[c] = static_cast<uint8_t>(background >> (16 - 8 * c));
        }
        break;
    }
    return fill;
}

std::optional<SheetFormat> SheetFormat::Named(std::string_view name) {
    for (size_t i = 0; i < std::size(kFormats); ++i) {
        if (SameWord(name, kFormats[i].name)) {
            return SheetFormat(static_cast<uint8_t>(i));
        }
    }
    return std::nullopt;
}

size_t SheetFormat::Count() { return std::size(kFormats); }

SheetFormat SheetFormat::At(size_t index) {
    return SheetFormat(static_cast<uint8_t>(index < std::size(kFormats) ? index : 0));
}

const SheetFormatRow& SheetFormat::Row() const { return kFormats[m_index]; }

std::string FormatNameList() {
    std::string list;
    for (size_t i = 0; i < std::size(kFormats); ++i) {
        list += i == 0 ? "" : i + 1 == std::size(kFormats) ? " or " : ", ";
        list += kFormats[i].name;
    }
    return list;
}

}  // namespace tilora
