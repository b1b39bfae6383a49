#pragma once

#include <cstddef>
#include <cstdint>

namespace tilora {

// How a PNG row's filter is chosen.
enum class PngFilterChoice {
    None,      // every row as it is (palette rows: the usual advice for them)
    Adaptive,  // each row the filter whose bytes, taken as signed, sum to the least absolute value
};

// Filters one PNG row of `bytes` bytes (bpp bytes a pixel, at least 1) against
// the row above it (`prior`, null for the picture's first row, which is taken
// as zeros) into `out`: the filter's type byte and then `bytes` bytes.
void FilterPngRow(const uint8_t* row, const uint8_t* prior, size_t bytes, uint32_t bpp, PngFilterChoice choice,
                  uint8_t* out);

}  // namespace tilora
