#include "sheet/tile/RgbaTile.h"

#include <cstddef>
#include <cstring>

#include "sheet/tile/ColourReduction.h"

namespace tilora {

namespace {

constexpr int kLevels = 4;  // the channel levels 0, 128, 192, 255

// The level a channel value rounds to, as QuantizeChannel rounds it.
int LevelOf(uint8_t v) {
    uint8_t q = v;
    QuantizeChannel(&q);
    return q == 0 ? 0 : q == 128 ? 1 : q == 192 ? 2 : 3;
}

// The reduction depends only on the three levels: it is worked out once for
// each of the 64 mixes rather than once per pixel.
class CReducedColours {
public:
    CReducedColours() = default;
    explicit CReducedColours(const CColourMap& map) {
        std::memcpy(m_palette, map.Palette(), sizeof m_palette);
        static const uint8_t kValue[kLevels] = {0, 128, 192, 255};
        for (int v = 0; v < 256; ++v) {
            m_level[v] = static_cast<uint8_t>(LevelOf(static_cast<uint8_t>(v)));
        }
        for (int r = 0; r < kLevels; ++r) {
            for (int g = 0; g < kLevels; ++g) {
                for (int b = 0; b < kLevels; ++b) {
                    uint8_t entry[bmp::PaletteEntry::kBytes] = {};
                    entry[bmp::PaletteEntry::kRed] = kValue[r];
                    entry[bmp::PaletteEntry::kGreen] = kValue[g];
                    entry[bmp::PaletteEntry::kBlue] = kValue[b];
                    ReduceColour(entry);
                    m_index[(r * kLevels + g) * kLevels + b] = map.IndexOf(entry);
                }
            }
        }
    }

    // The table of the map's palette, built once for each palette a thread
    // meets in turn: every tile of a run has the same one.
    static const CReducedColours& For(const CColourMap& map) {
        thread_local CReducedColours last;
        thread_local bool built = false;
        if (!built || std::memcmp(last.m_palette, map.Palette(), sizeof last.m_palette) != 0) {
            last = CReducedColours(map);
            built = true;
        }
        return last;
    }

    uint8_t IndexOf(const uint8_t* rgb) const {
        return m_index[(m_level[rgb[0]] * kLevels + m_level[rgb[1]]) * kLevels + m_level[rgb[2]]];
    }

private:
    uint8_t m_palette[bmp::kSheetColours * bmp::PaletteEntry::kBytes] = {};
    uint8_t m_level[256] = {};
    uint8_t m_index[kLevels * kLevels * kLevels] = {};
};

}  // namespace

void MapRgbaToTile(const uint8_t* rgba, int side, const CColourMap& map, uint8_t background, uint8_t* tile) {
    const CReducedColours& reduced = CReducedColours::For(map);
    const auto index = [&](const uint8_t* pixel) {
        return pixel[3] < kOpaqueFrom ? background : reduced.IndexOf(pixel);
    };
    const size_t n = static_cast<size_t>(side);
    for (size_t row = 0; row < n; ++row) {
        const uint8_t* in = rgba + row * n * 4;
        uint8_t* out = tile + row * n / 2;
        for (size_t x = 0; x < n; x += 2) {
            out[x / 2] = static_cast<uint8_t>(index(in + x * 4) << 4 | index(in + (x + 1) * 4));
        }
    }
}

}  // namespace tilora
