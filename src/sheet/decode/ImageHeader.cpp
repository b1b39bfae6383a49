#include "sheet/decode/ImageHeader.h"

#include "sheet/layout/IcoFormat.h"
#include "sheet/layout/PngFormat.h"

namespace tilora {

IconEntryInfo DescribeImage(std::span<const uint8_t> file, uint32_t i) {
    IconEntryInfo entry;
    const uint32_t offset = ico::ImageOffset(file, i);
    // The header's 40 bytes lie within the file; the PNG fields read are all among them.
    const std::span<const uint8_t> head = file.subspan(offset, bmp::InfoHeader::kBytes);
    if (png::IsPng(head)) {
        entry.format = ImageFormat::Png;
        entry.fullWidth = png::ReadU32BE(head.data() + png::kWidth);
        entry.height = png::ReadU32BE(head.data() + png::kHeight);
        // At most 255 x 4: a 16-bit count holds it.
        entry.bitCount = static_cast<uint16_t>(head[png::kBitDepth] * png::Channels(head[png::kColourType]));
    } else {
        entry.fullWidth = ico::ImageWidth(file, i);
        entry.height = ico::ImageHeight(file, i);
        entry.bitCount = ico::ImageBitCount(file, i);
        entry.compression = ico::ImageCompression(file, i);
    }
    entry.width = static_cast<uint16_t>(entry.fullWidth);
    return entry;
}

}  // namespace tilora
