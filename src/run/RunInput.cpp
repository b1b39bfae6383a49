#include "run/RunInput.h"

#include "common/ParseInt.h"
#include "run/LayoutLimits.h"

namespace tilora {

namespace {

int32_t ReadValue(CRunView& view, RunField field) { return ParseInt(view.GetText(field).c_str()); }

// Values that pass the lower bounds but would make a sheet too large to hold
// or to describe in the file's 32-bit fields. One full row of cells at the
// typed per-row must fit: a row wider than that can never be built.
std::string CheckUpperBounds(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow) {
    if (iconSize > LayoutLimit::kLargestIconSize) {
        return "Icon size must not be greater than 1024";
    }
    if (iconGap > LayoutLimit::kLargestGap) {
        return "Icon gap must not be greater than 1024";
    }
    const auto perRow = static_cast<uint64_t>(iconsPerRow);
    if (!LayoutLimit::SheetFits(perRow, static_cast<uint64_t>(iconSize), static_cast<uint64_t>(iconGap), perRow)) {
        return "Icons/per row is too large for this icon size and gap";
    }
    return std::string();
}

}  // namespace

std::string CheckLayoutValues(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow) {
    if (iconSize <= 0 || iconSize % 16 != 0) {
        return "Icon size must be 16, 32, 48, 64 etc";
    }
    if (iconGap <= 0 || iconGap % 4 != 0) {
        return "Icon gap must be times of 4";
    }
    if (iconsPerRow <= 0) {
        return "Icons/per row must be great than 1";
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
        return "Please input path of bitmap file";
    }
    values.folder = view.GetText(RunField::Folder);
    if (values.folder.empty()) {
        return "Please open icon folder";
    }
    values.subFolders = view.GetCheck(RunField::SubFolders);
    return std::string();
}

}  // namespace tilora
