#pragma once

#include <cstdint>

namespace tilora {

// The layout of an icon file's header and directory.
namespace IconDirectory {
constexpr uint64_t kHeaderBytes = 6;
constexpr uint64_t kEntryBytes = 16;
constexpr uint64_t kImageHeaderBytes = 40;

// The header says "icon" with at least one image, every directory entry lies
// within the file, and so does every image's range as the entry gives it.
// Sums are taken in 64 bits, so no offset can wrap round to look small.
bool RangesHold(const uint8_t* file, uint32_t length);

// The offset of image i's bitmap header; only after RangesHold.
uint32_t ImageOffset(const uint8_t* file, uint32_t i);
uint32_t ImageCount(const uint8_t* file);
}  // namespace IconDirectory

}  // namespace tilora
