#include "sheet/source/icon/IconImageChoice.h"

#include "sheet/layout/IcoFormat.h"
#include "sheet/layout/PngFormat.h"

namespace tilora {

IconReason ChooseIconImage(std::span<const uint8_t> file, int iconSize, ChosenIconImage& chosen) {
    if (iconSize < 8 || iconSize % 4 != 0) {
        return IconReason::NoImageOfSize;
    }
    const IconReason directory = ico::CheckDirectory(file);
    if (directory != IconReason::Usable) {
        return directory;
    }
    const uint32_t count = ico::ImageCount(file);
    if (ico::FirstImageHeaderPastEnd(file) < count) {
        return IconReason::ImageHeaderPastEnd;
    }
    for (uint32_t j = 0; j < count; ++j) {
        const uint16_t bitCount = ico::ImageBitCount(file, j);
        // A PNG stream read as a bitmap header never shows a sheet image's
        // width; the test says so rather than relying on it.
        if (!IsSheetImage(ico::ImageWidth(file, j), bitCount, iconSize) ||
            png::IsPng(file.subspan(ico::ImageOffset(file, j), bmp::InfoHeader::kBytes))) {
            continue;
        }
        const uint64_t side = static_cast<uint64_t>(iconSize);
        const uint64_t entries = uint64_t {1} << bitCount;
        const uint64_t header = ico::ImageOffset(file, j);
        const uint64_t palette = header + bmp::InfoHeader::kBytes;
        const uint64_t pixels = palette + bmp::PaletteEntry::kBytes * entries;
        // Rows are kept to 32-bit words: at 4 bits a side of 20 has 10 bytes
        // of pixels in a 12-byte row, and its mask 3 bytes in 4.
        const uint64_t mask = pixels + side * ico::PixelRowBytes(side, bitCount);
        const uint64_t end = mask + side * ico::MaskRowBytes(side);
        if (end > file.size()) {
            return IconReason::ImageDataPastEnd;
        }
        chosen.rule = ChoiceRule::Exact;
        chosen.image = j;
        chosen.format = ImageFormat::Bmp;
        chosen.side = static_cast<uint32_t>(iconSize);
        chosen.palette = static_cast<uint32_t>(palette);
        chosen.pixels = static_cast<uint32_t>(pixels);
        chosen.mask = static_cast<uint32_t>(mask);
        chosen.entryCount = static_cast<int>(entries);
        return IconReason::Usable;
    }
    return IconReason::NoImageOfSize;
}

}  // namespace tilora
