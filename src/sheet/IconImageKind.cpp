#include "sheet/IconImageKind.h"

#include "sheet/IcoFormat.h"
#include "sheet/PngFormat.h"

namespace tilora {

int64_t IconImageKind::SquareSide() const {
    if (width <= 0) {
        return 0;
    }
    // A BMP image's height counts the mask rows too.
    const int64_t rows = format == ImageFormat::Bmp ? height / 2 : height;
    const bool square = format == ImageFormat::Bmp ? height == 2 * width : height == width;
    return square && rows == width ? width : 0;
}

IconImageKind DescribeImage(std::span<const uint8_t> file, uint32_t i) {
    IconImageKind kind;
    const uint32_t offset = ico::ImageOffset(file, i);
    // The header's 40 bytes lie within the file; the PNG fields read are all among them.
    const std::span<const uint8_t> head = file.subspan(offset, bmp::InfoHeader::kBytes);
    if (png::IsPng(head)) {
        kind.format = ImageFormat::Png;
        kind.width = png::ReadU32BE(head.data() + png::kWidth);
        kind.height = png::ReadU32BE(head.data() + png::kHeight);
        kind.bitsPerPixel = head[png::kBitDepth] * png::Channels(head[png::kColourType]);
        return kind;
    }
    kind.width = ico::ImageWidth(file, i);
    kind.height = ico::ImageHeight(file, i);
    kind.bitsPerPixel = ico::ImageBitCount(file, i);
    kind.compression = ico::ImageCompression(file, i);
    return kind;
}

}  // namespace tilora
