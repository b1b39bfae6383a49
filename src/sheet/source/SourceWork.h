#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/source/IconSurvey.h"
#include "sheet/decode/SvgDocument.h"

namespace tilora {

// What one worker keeps while it takes a file at each of the run's sizes: the
// file's picture decoded or parsed once for all of them (a PNG file's pixels,
// an SVG document), and the pixels between a tile's steps. NewFile before
// each file; the memory is reused from file to file.
struct SourceWork {
    std::vector<uint8_t> pixels;  // a mode image's RGBA (icon files); reused
    // A PNG file's picture, decoded at its first size.
    bool pngDone = false;
    IconReason pngReason = IconReason::Usable;
    const char* pngDetail = nullptr;
    std::vector<uint8_t> pngPixels;
    // An SVG document, parsed at its first size.
    bool svgDone = false;
    IconReason svgReason = IconReason::Usable;
    CSvgDocument svg;
    std::vector<uint8_t> drawn;  // an SVG drawing's RGBA

    void NewFile() {
        pngDone = false;
        svgDone = false;
    }
};

// Where a reader's survey of a file at one size starts: nothing taken yet,
// no reason's detail, no tile kept.
inline void StartSurvey(CIconFileInfo& record, SurveyTile* keep) {
    record.m_usable = 0;
    record.m_chosenImage = -1;
    record.m_reasonDetail = nullptr;
    if (keep != nullptr) {
        keep->tile.clear();
    }
}

}  // namespace tilora
