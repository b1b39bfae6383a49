#include "sheet/source/icon/ModeImageChoice.h"

#include <algorithm>

#include "sheet/decode/BmpImageDecode.h"
#include "sheet/layout/IcoFormat.h"
#include "sheet/decode/ImageHeader.h"
#include "sheet/decode/PngDecode.h"
#include "sheet/layout/PngFormat.h"

namespace tilora {

namespace {

// The pixels a file's candidates may cost to try, summed: a crafted file
// whose hundreds of entries all lead to a large image that fails late
// would otherwise be decoded hundreds of times. Eight of the largest images.
constexpr uint64_t kTryBudget = uint64_t {8} * png::kLargestSide * png::kLargestSide;

bool IsModeKind(const IconEntryInfo& entry) {
    return entry.format == ImageFormat::Png || (IsModeBmpDepth(entry.bitCount) && entry.compression == 0);
}

bool IsSheetDepthBmp(const IconEntryInfo& entry) {
    return entry.format == ImageFormat::Bmp && (entry.bitCount == 4 || entry.bitCount == 8) &&
           entry.compression == 0;
}

IconReason Decode(std::span<const uint8_t> file, uint32_t image, const IconEntryInfo& entry,
                  std::vector<uint8_t>& rgba, const char** detail) {
    if (entry.format == ImageFormat::Png) {
        return DecodePng(ico::ImageBytes(file, image), ico::EntryWidth(file, image), ico::EntryHeight(file, image),
                         rgba, detail);
    }
    // Mode images are held as RGBA, so a BMP one is limited like a PNG one.
    if (entry.SquareSide() > png::kLargestSide) {
        return IconReason::ImageTooLarge;
    }
    return DecodeBmpImage(file, image, entry, rgba);
}

// Tries the candidates (places in the directory, described in entries) in
// order; the first whole one is taken.
bool TakeFirstWhole(std::span<const uint8_t> file, const std::vector<IconEntryInfo>& entries,
                    const std::vector<uint32_t>& candidates, ChoiceRule rule, ChosenIconImage& chosen,
                    std::vector<uint8_t>& rgba, IconReason& firstFailure, uint64_t& tried) {
    for (const uint32_t image : candidates) {
        const IconEntryInfo& entry = entries[image];
        const uint64_t side = static_cast<uint64_t>(entry.SquareSide());
        const uint64_t cost = side <= png::kLargestSide ? side * side : 0;  // larger ones are refused unread
        if (cost > kTryBudget - tried) {
            return false;
        }
        tried += cost;
        const char* detail = nullptr;
        const IconReason reason = Decode(file, image, entry, rgba, &detail);
        if (reason == IconReason::Usable) {
            chosen.rule = rule;
            chosen.image = image;
            chosen.format = entry.format;
            chosen.side = static_cast<uint32_t>(entry.SquareSide());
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

IconReason ChooseModeImage(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                           ChosenIconImage& chosen, std::vector<uint8_t>& rgba) {
    if (iconSize < 8 || iconSize % 4 != 0) {
        return IconReason::NoImageOfSize;
    }
    // ChooseIconImage checks the directory and the headers as the survey does.
    IconReason firstFailure = ChooseIconImage(file, iconSize, chosen);
    if (modes.KeepsColour() && (firstFailure == IconReason::Usable || firstFailure == IconReason::ImageDataPastEnd)) {
        // The richest image is taken: the default path's image is only one
        // candidate among the rest, and its failure no more telling than theirs.
        firstFailure = IconReason::NoImageOfSize;
    }
    if (firstFailure == IconReason::Usable) {
        return IconReason::Usable;
    }
    if (firstFailure != IconReason::NoImageOfSize && firstFailure != IconReason::ImageDataPastEnd) {
        return firstFailure;
    }
    std::vector<IconEntryInfo> entries;
    std::vector<uint32_t> ofSize;
    std::vector<uint32_t> larger;
    const uint32_t count = ico::ImageCount(file);
    entries.reserve(count);
    for (uint32_t j = 0; j < count; ++j) {
        const IconEntryInfo& entry = entries.emplace_back(DescribeImage(file, j));
        // A PNG image counts by its width: one that is not square is tried
        // all the same, so that its decoder refuses it as a size mismatch.
        const int64_t side = entry.format == ImageFormat::Png ? entry.fullWidth : entry.SquareSide();
        const bool anyDepth = modes.anyDepth || modes.KeepsColour();
        if (anyDepth && side == iconSize && IsModeKind(entry)) {
            ofSize.push_back(j);
        }
        const bool allowed = anyDepth ? IsModeKind(entry) : IsSheetDepthBmp(entry);
        if (modes.scaleDown && side > iconSize && allowed) {
            larger.push_back(j);
        }
    }
    // Stable sorts keep directory order among equals.
    std::stable_sort(ofSize.begin(), ofSize.end(),
                     [&entries](uint32_t a, uint32_t b) { return entries[a].bitCount > entries[b].bitCount; });
    std::stable_sort(larger.begin(), larger.end(), [&entries](uint32_t a, uint32_t b) {
        if (entries[a].fullWidth != entries[b].fullWidth) {
            return entries[a].fullWidth < entries[b].fullWidth;
        }
        return entries[a].bitCount > entries[b].bitCount;
    });
    uint64_t tried = 0;
    if (TakeFirstWhole(file, entries, ofSize, ChoiceRule::AnyDepth, chosen, rgba, firstFailure, tried) ||
        (tried < kTryBudget &&
         TakeFirstWhole(file, entries, larger, ChoiceRule::ScaleDown, chosen, rgba, firstFailure, tried))) {
        return IconReason::Usable;
    }
    return firstFailure;
}

}  // namespace tilora
