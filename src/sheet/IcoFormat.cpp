#include "sheet/IcoFormat.h"

#include "sheet/LittleEndian.h"

namespace tilora::ico {

namespace {
const uint8_t* EntryAt(std::span<const uint8_t> file, uint32_t i) {
    return file.data() + Header::kBytes + Entry::kBytes * i;
}

// The eight bytes every PNG stream starts with, then the IHDR chunk: its
// length and type (8 bytes), width and height (4 bytes each, big-endian).
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kPngHeightField = 20;
}  // namespace

IconReason CheckDirectory(std::span<const uint8_t> file) {
    if (file.size() < Header::kBytes || ReadU16(file.data() + Header::kType) != kIconType || ImageCount(file) == 0) {
        return IconReason::NotAnIcon;
    }
    const uint32_t count = ImageCount(file);
    for (uint32_t i = 0; i < count; ++i) {
        if (Header::kBytes + uint64_t {Entry::kBytes} * (i + 1) > file.size()) {
            return IconReason::DirectoryPastEnd;
        }
        const uint8_t* entry = EntryAt(file, i);
        if (uint64_t {ReadU32(entry + Entry::kImageOffset)} + ReadU32(entry + Entry::kImageBytes) > file.size()) {
            return IconReason::ImagePastEnd;
        }
    }
    return IconReason::Usable;
}

uint32_t FirstImageHeaderPastEnd(std::span<const uint8_t> file) {
    const uint32_t count = ImageCount(file);
    for (uint32_t i = 0; i < count; ++i) {
        if (uint64_t {ImageOffset(file, i)} + bmp::InfoHeader::kBytes > file.size()) {
            return i;
        }
    }
    return count;
}

uint32_t ImageCount(std::span<const uint8_t> file) { return ReadU16(file.data() + Header::kCount); }

uint32_t ImageOffset(std::span<const uint8_t> file, uint32_t i) {
    return ReadU32(EntryAt(file, i) + Entry::kImageOffset);
}

int32_t ImageWidth(std::span<const uint8_t> file, uint32_t i) {
    return ReadI32(file.data() + ImageOffset(file, i) + bmp::InfoHeader::kWidth);
}

uint16_t ImageBitCount(std::span<const uint8_t> file, uint32_t i) {
    return ReadU16(file.data() + ImageOffset(file, i) + bmp::InfoHeader::kBitCount);
}

int32_t ImageHeight(std::span<const uint8_t> file, uint32_t i) {
    return ReadI32(file.data() + ImageOffset(file, i) + bmp::InfoHeader::kHeight) / 2;
}

bool IsPngImage(std::span<const uint8_t> file, uint32_t i) {
    const uint8_t* image = file.data() + ImageOffset(file, i);
    for (size_t k = 0; k < sizeof kPngSignature; ++k) {
        if (image[k] != kPngSignature[k]) {
            return false;
        }
    }
    return true;
}

int32_t PngImageHeight(std::span<const uint8_t> file, uint32_t i) {
    const uint8_t* field = file.data() + ImageOffset(file, i) + kPngHeightField;
    return static_cast<int32_t>((uint32_t {field[0]} << 24) | (uint32_t {field[1]} << 16) |
                                (uint32_t {field[2]} << 8) | field[3]);
}

}  // namespace tilora::ico
