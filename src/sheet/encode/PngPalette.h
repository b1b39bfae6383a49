#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tilora {

// The distinct RGBA values of a picture, as long as there are at most 256,
// and every pixel's index among them, kept deflated (zlib level 1) up to a
// limit: a picture of few colours costs a byte a pixel before it deflates,
// and the pixels are never held whole. Once a 257th value comes, or the
// kept indices would pass the limit, Add refuses, and what was added can
// still be read back (the Adds that were taken, in order).
class CPngPalette {
public:
    using Colour = std::array<uint8_t, 4>;  // red, green, blue, straight alpha

    explicit CPngPalette(size_t keptLimit);
    ~CPngPalette();
    CPngPalette(const CPngPalette&) = delete;
    CPngPalette& operator=(const CPngPalette&) = delete;

    // Indexes the next `pixels` RGBA pixels. False when they would bring the
    // 257th value or pass the limit, and for every Add after that: the
    // palette is given up, and reading back gives the pixels taken before.
    bool Add(const uint8_t* rgba, size_t pixels);
    // False when zlib ran out of memory (in Add, Add also gives false).
    bool Healthy() const { return m_healthy; }
    const std::vector<Colour>& Colours() const { return m_colours; }

    // Reading back, from the first pixel added, after the last Add: the
    // next `pixels` indices. False when zlib failed or fewer were added.
    bool ReadIndices(uint8_t* out, size_t pixels);

private:
    bool Index(const uint8_t* rgba, size_t pixels, uint8_t* out);
    bool Keep(const uint8_t* indices, size_t count, int flush);

    size_t m_keptLimit;
    std::vector<Colour> m_colours;
    // Open addressing on the packed colour: 512 slots for at most 256 values.
    std::vector<uint32_t> m_keys;
    std::vector<int16_t> m_slots;  // the colour's index, -1 for an empty slot
    std::vector<uint8_t> m_indices;
    std::vector<uint8_t> m_kept;
    struct Streams;
    std::unique_ptr<Streams> m_z;
    bool m_reading = false;
    bool m_refused = false;
    bool m_healthy = true;
};

}  // namespace tilora
