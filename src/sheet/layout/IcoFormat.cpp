/*
 * Checks an icon file's directory and reads single fields from it or from an image's info header.
 * The field readers test no bounds, so the order of calls matters: the 6 header bytes must be
 * there before IsIconHeader, CheckDirectory must pass before an image's range is used, and
 * FirstImageHeaderPastEnd tells which info headers can be read.
 */
#include "sheet/layout/IcoFormat.h"

#include "sheet/layout/LittleEndian.h"

namespace tilora::ico {

namespace {
// Entry 2 starts at 6 + 16 * 2 = 38; the caller must know that it lies within the bytes given.
const uint8_t* EntryAt(std::span<const uint8_t> file, uint32_t i) {
    return file.data() + Header::kBytes + Entry::kBytes * i;
}

// The eight bytes every PNG stream starts with, then the IHDR chunk: its
// length and type (8 bytes), width and height (4 bytes each, big-endian).
}  // namespace

IconReason CheckDirectory(std::span<const uint8_t> file) { return CheckDirectory(file, file.size()); }

IconReason CheckDirectory(std::span<const uint8_t> head, uint64_t fileSize) {
    // The size is tested first because IsIconHeader reads the type and count unchecked.
    if (head.size() < Header::kBytes || !IsIconHeader(head)) {
        return IconReason::NotAnIcon;
    }
    const uint32_t count = ImageCount(head);
    for (uint32_t i = 0; i < count; ++i) {
        // Tested before the entry is read: in a 30-byte file entry 0 ends at 22 and may be read,
        // while entry 1 would end at 38. The limit is fileSize, not head.size(), so head must hold
        // the directory as far as the file does.
        if (Header::kBytes + uint64_t {Entry::kBytes} * (i + 1) > fileSize) {
            return IconReason::DirectoryPastEnd;
        }
        const uint8_t* entry = EntryAt(head, i);
        if (uint64_t {ReadU32(entry + Entry::kImageOffset)} + ReadU32(entry + Entry::kImageBytes) > fileSize) {
            return IconReason::ImagePastEnd;
        }
    }
    return IconReason::Usable;
}

bool IsIconHeader(std::span<const uint8_t> header) {
    return ReadU16(header.data() + Header::kType) == kIconType && ImageCount(header) != 0;
}

uint64_t DirectoryEnd(std::span<const uint8_t> header) {
    return Header::kBytes + uint64_t {Entry::kBytes} * ImageCount(header);
}

uint32_t FirstImageHeaderPastEnd(std::span<const uint8_t> file) {
    const uint32_t count = ImageCount(file);
    for (uint32_t i = 0; i < count; ++i) {
        // CheckDirectory accepts an image shorter than its info header, so this asks for 40 bytes
        // from the offset, whatever length the entry gives.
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
    return ReadI32(file.data() + ImageOffset(file, i) + bmp::InfoHeader::kHeight);
}

// The kind of image is not looked at: in a PNG stream the bytes at this offset, 16, are the
// big-endian width.
uint32_t ImageCompression(std::span<const uint8_t> file, uint32_t i) {
    return ReadU32(file.data() + ImageOffset(file, i) + bmp::InfoHeader::kCompression);
}

std::span<const uint8_t> ImageBytes(std::span<const uint8_t> file, uint32_t i) {
    return file.subspan(ImageOffset(file, i), ReadU32(EntryAt(file, i) + Entry::kImageBytes));
}

// The raw byte, so a width of 256 or more comes back as 0 and the caller has to interpret it.
uint32_t EntryWidth(std::span<const uint8_t> file, uint32_t i) { return EntryAt(file, i)[Entry::kWidth]; }

uint32_t EntryHeight(std::span<const uint8_t> file, uint32_t i) { return EntryAt(file, i)[Entry::kHeight]; }

}  // namespace tilora::ico
