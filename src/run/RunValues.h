#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    SheetFormat format = {};
    uint32_t background = kDefaultBackground;  // 0xRRGGBB, a Bmp24 sheet's
    // tilora-cli's --sizes: every size of the run, in the order given, the
    // first also in iconSize; empty when the run has the one size alone.
    std::vector<int32_t> iconSizes = {};
    // tilora-cli's maps beside the sheets (run/MapWriters.h): the index
    // header (--header), the resource script (--rc), the stylesheet (--css)
    // and the atlas (--atlas, one per sheet); each empty when not asked for.
    std::string headerFile = {};
    std::string rcFile = {};
    std::string cssFile = {};
    std::string atlasFile = {};
};

// The maps' own choices, beyond the run's values.
struct MapOptions {
    std::string headerPrefix = "TILORA_ICON_";  // --header-prefix
    std::string cssPrefix = "icon-";            // --css-prefix
    int32_t cssBase = 0;                        // --css-base: the stylesheet's 1x size; 0: the run's first size
};

// What a run takes beyond its view's controls (tilora-cli's options).
struct RunExtras {
    std::optional<std::string> sizes;  // the size list as typed ("16,20,24"); none: the icon size alone
    // The maps' files, kept with the values; the front end writes them
    // (WriteMaps), the run refuses what they cannot be made of.
    std::string headerFile;
    std::string rcFile;
    std::string cssFile;
    std::string atlasFile;
    MapOptions maps;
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
