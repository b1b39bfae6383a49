#pragma once

#include <cstdint>

namespace tilora {

// Scales a square picture of straight RGBA pixels (from x from) down to
// to x to by area averaging: each new pixel is the mean of the old ones
// weighted by the exact area of each that it covers. Colour is averaged
// alpha-premultiplied, so the colour of a transparent pixel does not bleed
// into its opaque neighbours; results round half up. to <= from; dst holds
// to x to x 4 bytes.
void ScaleDownArea(const uint8_t* src, uint32_t from, uint8_t* dst, uint32_t to);

}  // namespace tilora
