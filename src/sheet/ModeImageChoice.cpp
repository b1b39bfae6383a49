#include "sheet/ModeImageChoice.h"

#include <algorithm>

#include "sheet/BmpImageDecode.h"
#include "sheet/IcoFormat.h"
#include "sheet/PngDecode.h"
#include "sheet/PngFormat.h"

namespace tilora {

namespace {

// The pixels a file's candidates may cost to try, summed: a crafted file
// whose hundreds of entries all lead to a large image that fails late
// would otherwise be decoded hundreds of times. Eight of the largest images.
constexpr uint64_t kTryBudget = uint64_t {8} * png::kLargestSide * png::kLargestSide;

struct Candidate {
    uint32_t image;
    IconImageKind kind;
};

bool IsModeKind(const IconImageKind& kind) {
    return kind.format == ImageFormat::Png || (IsModeBmpDepth(kind.bitsPerPixel) && kind.compression == 0);
}

bool IsSheetDepthBmp(const IconImageKind& kind) {
    return kind.format == ImageFormat::Bmp && (kind.bitsPerPixel == 4 || kind.bitsPerPixel == 8) &&
           kind.compression == 0;
}

IconReason Decode(std::span<const uint8_t> file, const Candidate& c, std::vector<uint8_t>& rgba,
                  const char** detail) {
    if (c.kind.format == ImageFormat::Png) {
        return DecodePng(ico::ImageBytes(file, c.image), ico::EntryWidth(file, c.image),
                         ico::EntryHeight(file, c.image), rgba, detail);
    }
    // Mode images are held as RGBA, so a BMP one is limited like a PNG one.
    if (c.kind.SquareSide() > png::kLargestSide) {
        return IconReason::ImageTooLarge;
    }
    return DecodeBmpImage(file, c.image, c.kind, rgba);
}

// Tries the candidates in order; the first whole one is taken.
bool TakeFirstWhole(std::span<const uint8_t> file, const std::vector<Candidate>& candidates, ChoiceRule rule,
                    ModeChoice& chosen, std::vector<uint8_t>& rgba, IconReason& firstFailure, uint64_t& tried) {
    for (const Candidate& c : candidates) {
        const uint64_t side = static_cast<uint64_t>(c.kind.SquareSide());
        const uint64_t cost = side <= png::kLargestSide ? side * side : 0;  // larger ones are refused unread
        if (cost > kTryBudget - tried) {
            return false;
        }
        tried += cost;
        const char* detail = nullptr;
        const IconReason reason = Decode(file, c, rgba, &detail);
        if (reason == IconReason::Usable) {
            chosen.rule = rule;
            chosen.image = c.image;
            chosen.format = c.kind.format;
            chosen.side = static_cast<uint32_t>(c.kind.SquareSide());
            return true;
        }
        if (firstFailure == IconReason::NoImageOfSize) {
            firstFailure = reason;
            chosen.detail = detail;
        }
    }
    return false;
}

}  // namespace

IconReason ChooseModeImage(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, ModeChoice& chosen,
                           std::vector<uint8_t>& rgba) {
    if (iconSize < 8 || iconSize % 4 != 0) {
        return IconReason::NoImageOfSize;
    }
    // ChooseIconImage checks the directory and the headers as the survey does.
    IconReason firstFailure = ChooseIconImage(file, iconSize, chosen.exact);
    if (modes.FullColour() && (firstFailure == IconReason::Usable || firstFailure == IconReason::ImageDataPastEnd)) {
        // The richest image is taken: the default path's image is only one
        // candidate among the rest, and its failure no more telling than theirs.
        firstFailure = IconReason::NoImageOfSize;
    }
    if (firstFailure == IconReason::Usable) {
        chosen.rule = ChoiceRule::Exact;
        chosen.image = chosen.exact.image;
        chosen.side = static_cast<uint32_t>(iconSize);
        return IconReason::Usable;
    }
    if (firstFailure != IconReason::NoImageOfSize && firstFailure != IconReason::ImageDataPastEnd) {
        return firstFailure;
    }
    std::vector<Candidate> ofSize;
    std::vector<Candidate> larger;
    const uint32_t count = ico::ImageCount(file);
    for (uint32_t j = 0; j < count; ++j) {
        const IconImageKind kind = DescribeImage(file, j);
        const int64_t side = kind.SquareSide();
        const bool anyDepth = modes.anyDepth || modes.FullColour();
        if (anyDepth && side == iconSize && IsModeKind(kind)) {
            ofSize.push_back({j, kind});
        }
        const bool allowed = anyDepth ? IsModeKind(kind) : IsSheetDepthBmp(kind);
        if (modes.scaleDown && side > iconSize && allowed) {
            larger.push_back({j, kind});
        }
    }
    // Stable sorts keep directory order among equals.
    std::stable_sort(ofSize.begin(), ofSize.end(), [](const Candidate& a, const Candidate& b) {
        return a.kind.bitsPerPixel > b.kind.bitsPerPixel;
    });
    std::stable_sort(larger.begin(), larger.end(), [](const Candidate& a, const Candidate& b) {
        if (a.kind.width != b.kind.width) {
            return a.kind.width < b.kind.width;
        }
        return a.kind.bitsPerPixel > b.kind.bitsPerPixel;
    });
    uint64_t tried = 0;
    if (TakeFirstWhole(file, ofSize, ChoiceRule::AnyDepth, chosen, rgba, firstFailure, tried) ||
        (tried < kTryBudget && TakeFirstWhole(file, larger, ChoiceRule::ScaleDown, chosen, rgba, firstFailure, tried))) {
        return IconReason::Usable;
    }
    return firstFailure;
}

}  // namespace tilora
