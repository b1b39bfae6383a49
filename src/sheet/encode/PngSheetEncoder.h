#pragma once

#include <memory>

#include "sheet/encode/DeflateBands.h"
#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// How the PNG sheet is made; the defaults are the program's.
struct PngSheetSetup {
    DeflateSetup deflate;
    // The palette's deflated indices are held up to this many bytes while the
    // sheet may still be indexed (a few-colour sheet of 100,000 icons at 32 px
    // keeps well under it); past it the sheet is written as RGBA.
    size_t indexedLimit = 16 * 1024 * 1024;
};

// The PNG sheet's file (sheet/layout/PngSheetFormat.h) from cell rows of straight
// RGBA pixels: indexed when the whole sheet has at most 256 distinct RGBA
// values, RGBA otherwise, deflated in bands on every core. The picture is
// never held whole.
std::unique_ptr<CSheetEncoder> MakePngSheetEncoder();
std::unique_ptr<CSheetEncoder> MakePngSheetEncoder(const PngSheetSetup& setup);

}  // namespace tilora
