#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tilora {

// A PNG stream as an icon image. Chunk fields are big-endian.
//
//   offset  bytes  field
//   0       8      signature 137 'P' 'N' 'G' 13 10 26 10
//   8       4      length of the first chunk's data: 13
//   12      4      chunk type "IHDR"
//   16      4      width
//   20      4      height
//   24      1      bit depth (1, 2, 4, 8 or 16)
//   25      1      colour type: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
//   26      3      compression, filter, interlace
//   29      4      CRC
//   33             further chunks
//
// Every field up to the colour type lies within the 40 bytes the survey
// already requires of every image, so listing a PNG image reads nothing more.
namespace png {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
constexpr uint32_t kIhdrType = 12;     // 4 bytes, "IHDR"
constexpr uint32_t kWidth = 16;        // 4 bytes
constexpr uint32_t kHeight = 20;       // 4 bytes
constexpr uint32_t kBitDepth = 24;     // 1 byte
constexpr uint32_t kColourType = 25;   // 1 byte
constexpr uint32_t kHeaderBytes = 33;  // signature and the whole IHDR chunk

// The colour types (the byte at kColourType).
constexpr uint8_t kColourGrey = 0;
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourIndexed = 3;
constexpr uint8_t kColourGreyAlpha = 4;
constexpr uint8_t kColourRgba = 6;

// The largest side the modes decode: the largest icon size.
constexpr uint32_t kLargestSide = 1024;

inline uint32_t ReadU32BE(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Whether the bytes start with the PNG signature.
inline bool IsPng(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof kSignature) {
        return false;
    }
    for (size_t i = 0; i < sizeof kSignature; ++i) {
        if (bytes[i] != kSignature[i]) {
            return false;
        }
    }
    return true;
}

// Whether the stream's chunks, each a 4-byte length, a 4-byte type, the data
// and a 4-byte CRC, lie within it up to and with the closing IEND chunk.
inline bool ChunksWithin(std::span<const uint8_t> stream) {
    constexpr uint64_t kChunkFrame = 12;
    uint64_t at = sizeof kSignature;
    while (at + kChunkFrame <= stream.size()) {
        const uint64_t end = at + kChunkFrame + ReadU32BE(stream.data() + at);
        if (end > stream.size()) {
            return false;
        }
        const uint8_t* type = stream.data() + at + 4;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') {
            return true;
        }
        at = end;
    }
    return false;
}

// Channels of a colour type; 0 for one PNG does not define.
inline uint32_t Channels(uint8_t colourType) {
    switch (colourType) {
    case kColourGrey: return 1;
    case kColourRgb: return 3;
    case kColourIndexed: return 1;
    case kColourGreyAlpha: return 2;
    case kColourRgba: return 4;
    }
    return 0;
}

}  // namespace png

}  // namespace tilora
