#pragma once

#include <cstdint>
#include <string>

#include "sheet/ImageModes.h"

namespace tilora {

// What a first start shows, before anything is kept: the dialog's settings
// file and tilora-cli start from these.
namespace RunDefaults {
constexpr int32_t kIconSize = 32;
constexpr int32_t kIconGap = 8;
constexpr int32_t kIconsPerRow = 16;
constexpr int32_t kReportAdded = 0;
constexpr int32_t kReportFailed = 1;
constexpr int32_t kSubFolders = 1;
constexpr int32_t kAnyDepth = 0;
constexpr int32_t kScaleDown = 0;
}  // namespace RunDefaults

// The values a run read from its view, as they are kept for the next start:
// the layout values as typed (before any lowering), the five check states,
// the two texts, and the sheet's format and background.
struct RunValues {
    int32_t iconSize = 0;
    int32_t iconGap = 0;
    int32_t iconsPerRow = 0;
    int32_t reportAdded = 0;
    int32_t reportFailed = 0;
    int32_t subFolders = 0;
    int32_t anyDepth = 0;
    int32_t scaleDown = 0;
    std::string bitmapFile;
    std::string folder;
    SheetFormat format = SheetFormat::Bmp4;
    uint32_t background = kDefaultBackground;  // 0xRRGGBB, a Bmp24 sheet's
};

// Where a run keeps its values. Store is called once per run, after the scan;
// the store may hold its file open until it is destroyed, which its owner does
// when the run has ended. Failures are silent: the run goes on regardless.
class CRunSettingsStore {
public:
    virtual ~CRunSettingsStore() = default;
    virtual void Store(const RunValues& values) = 0;
};

}  // namespace tilora
