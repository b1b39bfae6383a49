#include "run/RunInput.h"

#include <algorithm>
#include <vector>

#include "common/ParseInt.h"
#include "run/LayoutLimits.h"
#include "run/RunTexts.h"

namespace tilora {

namespace {

// Values that pass the lower bounds but can never give a sheet: an icon size
// or a gap past its bound. Icons per row has no bound here: the run lowers it
// to the usable count, and whether the sheet then fits is known only once the
// icons are counted (a sheet too large ends the run with an error).
std::string CheckUpperBounds(int32_t iconSize, int32_t iconGap) {
    if (iconSize > LayoutLimit::kLargestIconSize) {
        return RunText::kIconSizeTooLarge;
    }
    if (iconGap > LayoutLimit::kLargestGap) {
        return RunText::kIconGapTooLarge;
    }
    return std::string();
}

}  // namespace

std::string CheckLayoutValues(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow) {
    if (!LayoutLimit::IsIconSizeStep(iconSize)) {
        return RunText::kIconSizeNotMultiple;
    }
    if (iconGap < 0 || iconGap % 4 != 0) {
        return RunText::kIconGapNotMultiple;
    }
    if (iconsPerRow <= 0) {
        return RunText::kIconsPerRowTooSmall;
    }
    return CheckUpperBounds(iconSize, iconGap);
}

std::string ReadSizeList(RunValues& values) {
    if (!values.sizes) {
        return std::string();
    }
    const std::string& list = *values.sizes;
    std::vector<int32_t> sizes;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const int32_t size = ParseInt(item.c_str());
        std::string refusal = CheckLayoutValues(size, values.iconGap, values.iconsPerRow);
        if (!refusal.empty()) {
            return refusal;
        }
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) {
            sizes.push_back(size);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    values.iconSizes = std::move(sizes);
    values.iconSize = values.iconSizes.front();
    return std::string();
}

std::string CheckRunInput(RunValues& values) {
    std::string refusal = CheckLayoutValues(values.iconSize, values.iconGap, values.iconsPerRow);
    if (!refusal.empty()) {
        return refusal;
    }
    if (values.bitmapFile.empty()) {
        return RunText::kNoBitmapPath;
    }
    if (values.folder.empty()) {
        return RunText::kNoFolder;
    }
    return ReadSizeList(values);
}

}  // namespace tilora
