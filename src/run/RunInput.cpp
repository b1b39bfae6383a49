#include "run/RunInput.h"

#include "common/ParseInt.h"
#include "run/LayoutLimits.h"
#include "run/RunTexts.h"

namespace tilora {

namespace {

int32_t ReadValue(CRunView& view, RunField field) { return ParseInt(view.GetText(field).c_str()); }

// Values that pass the lower bounds but would make a sheet too large to hold
// or to describe in the file's 32-bit fields. One full row of cells at the
// typed per-row must fit: a row wider than that can never be built.
std::string CheckUpperBounds(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow) {
    if (iconSize > LayoutLimit::kLargestIconSize) {
        return RunText::kIconSizeTooLarge;
    }
    if (iconGap > LayoutLimit::kLargestGap) {
        return RunText::kIconGapTooLarge;
    }
    const auto perRow = static_cast<uint64_t>(iconsPerRow);
    if (!LayoutLimit::SheetFits(perRow, static_cast<uint64_t>(iconSize), static_cast<uint64_t>(iconGap), perRow)) {
        return RunText::kIconsPerRowTooLarge;
    }
    return std::string();
}

}  // namespace

std::string CheckLayoutValues(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow) {
    if (iconSize <= 0 || iconSize % 16 != 0) {
        return RunText::kIconSizeNotMultiple;
    }
    if (iconGap <= 0 || iconGap % 4 != 0) {
        return RunText::kIconGapNotMultiple;
    }
    if (iconsPerRow <= 0) {
        return RunText::kIconsPerRowTooSmall;
    }
    return CheckUpperBounds(iconSize, iconGap, iconsPerRow);
}

std::string ReadRunInput(CRunView& view, RunValues& values) {
    values.iconSize = ReadValue(view, RunField::IconSize);
    values.iconGap = ReadValue(view, RunField::IconGap);
    values.iconsPerRow = ReadValue(view, RunField::IconsPerRow);
    std::string refusal = CheckLayoutValues(values.iconSize, values.iconGap, values.iconsPerRow);
    if (!refusal.empty()) {
        return refusal;
    }
    values.bitmapFile = view.GetText(RunField::BitmapFile);
    if (values.bitmapFile.empty()) {
        return RunText::kNoBitmapPath;
    }
    values.folder = view.GetText(RunField::Folder);
    if (values.folder.empty()) {
        return RunText::kNoFolder;
    }
    values.subFolders = view.GetCheck(RunField::SubFolders);
    return std::string();
}

}  // namespace tilora
