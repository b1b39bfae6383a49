// PNG files and SVG files as sources, end to end in memory: arbitrary bytes
// are surveyed at two sizes with one worker's memory (as a run surveys a file
// at each of its sizes), and each size it passed is made into a tile again
// from the same bytes with fresh memory, as the sheet pass does when the
// survey's tile is gone. That tile must come out, and be the survey's.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "sheet/layout/BmpFormat.h"
#include "sheet/source/FileSource.h"
#include "sheet/tile/ModeTile.h"

using namespace tilora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte: the source (its low bit: PNG, SVG), the sheet format
    // (the next two: bmp4, bmp24, bmp32, png) and --scale-down (the next);
    // FUZZ_SOURCE (0 or 1) pins the source. The second: the two sizes.
    static const int pinned = std::getenv("FUZZ_SOURCE") ? std::atoi(std::getenv("FUZZ_SOURCE")) : -1;
    const FileSource source = FileSource::At(1 + static_cast<size_t>(pinned >= 0 ? pinned % 2 : data[0] % 2));
    ImageModes modes;
    modes.format = SheetFormat::At((data[0] >> 1) % 4);
    modes.scaleDown = (data[0] & 8) != 0;
    modes.background = 0x808080;
    modes.svgColour = 0x336699;
    static const int kSizes[] = {16, 20, 24, 32, 48, 64, 8, 128};
    const int sizes[2] = {kSizes[data[1] % 8], kSizes[(data[1] >> 3) % 8]};
    const std::span<const uint8_t> file(data + 2, size - 2);
    if (file.size() > source.Row().largestFile) {
        return 0;  // refused unread, as a run reads it
    }

    const std::unique_ptr<CSourceReader> reader = source.Row().makeReader();
    for (const int iconSize : sizes) {
        CIconFileInfo record;
        SurveyTile kept;
        if (reader->Survey(file, iconSize, modes, record, &kept) != IconReason::Usable) {
            continue;
        }
        // Exactly the bytes of a second read, so the sanitizer sees any read past them.
        std::vector<uint8_t> again(file.begin(), file.end());
        std::vector<uint8_t> tile(TileBytesOf(iconSize, modes.format));
        const IconReason made =
            source.Row().makeReader()->MakeTile(again, iconSize, modes, bmp::kSheetPalette[0], tile.data(), nullptr);
        if (made != IconReason::Usable || kept.tile.size() != tile.size() ||
            std::memcmp(kept.tile.data(), tile.data(), tile.size()) != 0) {
            std::abort();
        }
    }
    return 0;
}
