#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheet/source/FileSource.h"
#include "sheet/ImageModes.h"

namespace tilora {

// The maps' own choices, beyond the sheets' values.
struct MapOptions {
    std::string headerPrefix = "TILORA_ICON_";  // --header-prefix
    std::string cssPrefix = "icon-";            // --css-prefix
    int32_t cssBase = 0;                        // --css-base: the stylesheet's 1x size; 0: the run's first size
};

// The values a front end hands a run, as they are kept for the next start:
// the layout values as typed (before any lowering), the check states, the
// paths, and the sheet's format and colours. The run checks them itself.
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
    SourceSet sources = {};                    // the kinds of file the run reads: icon files alone by default
    uint32_t svgColour = kDefaultSvgColour;    // 0xRRGGBB, an SVG document's currentColor
    // tilora-cli's --sizes as typed ("16,20,24"), which the run reads and
    // checks into iconSizes; none: the icon size alone.
    std::optional<std::string> sizes = {};
    // Every size of the run, in the order given, the first also in iconSize;
    // empty when the run has the one size alone.
    std::vector<int32_t> iconSizes = {};
    // tilora-cli's maps beside the sheets (run/MapWriters.h): the index
    // header (--header), the resource script (--rc), the stylesheet (--css)
    // and the atlas (--atlas, one per sheet); each empty when not asked for.
    // The front end writes them (WriteMaps), the run refuses what they
    // cannot be made of.
    std::string headerFile = {};
    std::string rcFile = {};
    std::string cssFile = {};
    std::string atlasFile = {};
    MapOptions maps = {};

    // How the run takes each file's image: the modes and the sheet's format.
    ImageModes Modes() const { return {anyDepth != 0, scaleDown != 0, format, background, svgColour}; }
};

// Where a run keeps its values. Store is called once per run, after the scan
// and after the run found that none of its outputs is another or an input;
// the store may hold its file open until it is destroyed, which its owner does
// when the run has ended. Failures are silent: the run goes on regardless.
class CRunSettingsStore {
public:
    virtual ~CRunSettingsStore() = default;
    virtual void Store(const RunValues& values) = 0;
    // The file Store writes, an output of the run like the sheet; empty when none.
    virtual std::string File() const { return std::string(); }
};

}  // namespace tilora
