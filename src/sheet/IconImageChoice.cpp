#include "sheet/IconImageChoice.h"

#include "sheet/IconDirectory.h"
#include "sheet/LittleEndian.h"

namespace tilora {

namespace {
using namespace IconDirectory;

// The survey's tests on header, directory and image headers, with no record.
bool DirectoryHolds(const uint8_t* file, uint32_t length) {
    if (!RangesHold(file, length)) {
        return false;
    }
    const uint32_t count = ImageCount(file);
    for (uint32_t j = 0; j < count; ++j) {
        if (ImageOffset(file, j) + kImageHeaderBytes > length) {
            return false;
        }
    }
    return true;
}
}  // namespace

uint32_t MaskRowLength(int iconSize) { return (static_cast<uint32_t>(iconSize) / 8 + 3) / 4 * 4; }

int ChooseIconImage(const uint8_t* file, uint32_t length, int iconSize, ChosenIconImage& chosen) {
    if (file == nullptr || iconSize <= 0 || iconSize % 16 != 0 || !DirectoryHolds(file, length)) {
        return 0;
    }
    const uint32_t count = ImageCount(file);
    for (uint32_t j = 0; j < count; ++j) {
        const uint64_t header = ImageOffset(file, j);
        const int32_t width = ReadI32(file + header + 4);
        const uint16_t bitCount = ReadU16(file + header + 14);
        if (width != iconSize || (bitCount != 4 && bitCount != 8)) {
            continue;
        }
        // Only the first match counts; a damaged one is not passed over for
        // a later image.
        const uint64_t side = static_cast<uint64_t>(iconSize);
        const uint64_t entries = uint64_t {1} << bitCount;
        const uint64_t palette = header + kImageHeaderBytes;
        const uint64_t pixels = palette + 4 * entries;
        const uint64_t mask = pixels + side * side * bitCount / 8;
        const uint64_t end = mask + side * MaskRowLength(iconSize);
        if (end > length) {
            return 0;
        }
        chosen.header = static_cast<uint32_t>(header);
        chosen.palette = static_cast<uint32_t>(palette);
        chosen.pixels = static_cast<uint32_t>(pixels);
        chosen.mask = static_cast<uint32_t>(mask);
        chosen.entryCount = static_cast<int>(entries);
        return 1;
    }
    return 0;
}

}  // namespace tilora
