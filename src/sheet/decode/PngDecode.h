#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sheet/IconReason.h"

namespace tilora {

// Decodes a PNG icon image with libspng into straight RGBA pixels (8 bits a
// channel, top row first) in rgba, resized to exactly width x height x 4.
// stream is the image's bytes as its directory entry gives them; nothing
// outside them is read. The IHDR is checked before anything is decoded: a
// side over png::kLargestSide is ImageTooLarge, a picture that is not square
// or whose size disagrees with the entry's (entryWidth, entryHeight; 0 for
// 256 or more) is PngSizeMismatch, and one whose chunks run past the stream
// before its IEND chunk is PngPastEnd. Any decoding failure is then
// PngUndecodable. Besides rgba, libspng's own
// allocations are held to a fixed budget, so a crafted stream cannot make it
// allocate more.
// With detail, libspng's own word (static text) is left there on PngUndecodable.
IconReason DecodePng(std::span<const uint8_t> stream, uint32_t entryWidth, uint32_t entryHeight,
                     std::vector<uint8_t>& rgba, const char** detail = nullptr);

}  // namespace tilora
