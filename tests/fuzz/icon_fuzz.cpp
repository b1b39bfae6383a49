// Icon decoder end to end, in memory: arbitrary bytes are surveyed at a size,
// in an image mode and for a sheet format taken from the input and, when
// usable, pasted three times into a real sheet of that format, from the same bytes or from bytes changed since
// the survey. The first paste takes the tile the survey kept, if any, as a
// run does. Unchanged bytes the survey passed must paste the image the survey
// chose; on the default path alone they may instead fail for image data
// running past the end, which only the paste looks for.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sheet/source/icon/IcoSource.h"

using namespace tilora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) {
        return 0;
    }
    // The first byte picks the image modes (its low two bits) and the sheet
    // format (the next two: bmp4, bmp24, bmp32, png); FUZZ_MODE (0 to 15)
    // pins both, so each can be run on its own.
    static const int pinned = std::getenv("FUZZ_MODE") ? std::atoi(std::getenv("FUZZ_MODE")) : -1;
    const int mode = pinned >= 0 ? pinned % 16 : data[0] % 16;
    const ImageModes modes {(mode & 1) != 0, (mode & 2) != 0, static_cast<SheetFormat>(mode >> 2),
                            static_cast<uint32_t>(data[0]) * 0x010101U};
    static const int kSizes[] = {16, 32, 48, 64};
    const int iconSize = kSizes[data[1] % 4];
    const bool change = (data[2] & 1) != 0;
    const int gap = 4 * (1 + (data[2] >> 1) % 4);
    const size_t flipAt = data[3] * 257u;
    const size_t cut = data[4] % 32;
    const std::span<const uint8_t> file(data + 5, size - 5);

    CIconFileInfo record;
    CSheetCanvas canvas;
    SurveyTile kept;
    if (SurveyIcon(file, iconSize, modes, record, &kept) != IconReason::Usable || !canvas.Setup(3, iconSize, gap, 2, modes.format, modes.background)) {
        return 0;
    }
    std::vector<uint8_t> scratch;
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && !kept.tile.empty()) {
            if (PasteTile(kept.tile.data(), iconSize, canvas) != IconReason::Usable) {
                std::abort();
            }
            continue;
        }
        // Exactly the bytes of a second read: a vector of that size, so the
        // sanitizer sees any read past them.
        std::vector<uint8_t> again(file.begin(), file.end());
        if (change && !again.empty()) {
            again[flipAt % again.size()] ^= 0x5A;
            again.resize(again.size() > cut ? again.size() - cut : 0);
        }
        PasteDetail pasted;
        const IconReason reason = PasteIcon(again, iconSize, modes, canvas, scratch, &pasted);
        if (change) {
            continue;
        }
        const bool foundOnlyWhenPasting = !modes.Any() && reason == IconReason::ImageDataPastEnd;
        if ((reason != IconReason::Usable && !foundOnlyWhenPasting) ||
            (reason == IconReason::Usable && static_cast<int>(pasted.image) != record.m_chosenImage)) {
            std::abort();
        }
    }
    canvas.FinishSheet();
    return 0;
}
