#include "sheet/tile/ColourReduction.h"

#include <cstddef>

#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/IcoFormat.h"

namespace tilora {

namespace {
constexpr int kBlue = bmp::PaletteEntry::kBlue;
constexpr int kGreen = bmp::PaletteEntry::kGreen;
constexpr int kRed = bmp::PaletteEntry::kRed;
constexpr int kEntryBytes = static_cast<int>(bmp::PaletteEntry::kBytes);

struct LevelRule {
    uint8_t from[3];  // smallest, middle, largest
    uint8_t to[3];
};

// Each mixed colour goes to the nearest sheet colour by its strongest
// channels. (0, 128, 255) is ours: like every other row whose middle channel
// is at 128 under a strong largest one, the middle drops out and the largest
// goes to full, so orange becomes red and sky blue becomes blue rather than
// falling through to black.
constexpr LevelRule kRules[] = {
    {{0, 0, 192}, {0, 0, 255}},         {{0, 128, 192}, {0, 0, 255}},
    {{0, 128, 255}, {0, 0, 255}},       {{0, 192, 192}, {0, 255, 255}},
    {{0, 192, 255}, {0, 255, 255}},     {{128, 128, 192}, {128, 128, 128}},
    {{128, 128, 255}, {0, 0, 255}},     {{128, 192, 192}, {0, 128, 128}},
    {{128, 192, 255}, {0, 255, 255}},   {{128, 255, 255}, {0, 255, 255}},
    {{192, 192, 255}, {0, 255, 255}},   {{192, 255, 255}, {0, 255, 255}},
};

// The bytes of one stored pixel row: rows are kept to 32-bit words, which
// pads the 4-bit rows of sides such as 12, 20 and 28.
size_t RowStride(int entryCount, int iconSize) {
    return static_cast<size_t>(ico::PixelRowBytes(static_cast<uint64_t>(iconSize), entryCount == 256 ? 8 : 4));
}

bool SameColour(const uint8_t* a, const uint8_t* b) {
    return a[kBlue] == b[kBlue] && a[kGreen] == b[kGreen] && a[kRed] == b[kRed];
}

void RemapPixels(uint8_t* pixels, int entryCount, int iconSize, uint8_t from, uint8_t to) {
    const size_t side = static_cast<size_t>(iconSize);
    const size_t stride = RowStride(entryCount, iconSize);
    for (size_t y = 0; y < side; ++y) {
        uint8_t* row = pixels + y * stride;
        if (entryCount == 256) {
            for (size_t k = 0; k < side; ++k) {
                if (row[k] == from) {
                    row[k] = to;
                }
            }
            continue;
        }
        for (size_t k = 0; k < side / 2; ++k) {
            uint8_t high = row[k] >> 4;
            uint8_t low = row[k] & 0x0F;
            high = high == from ? to : high;
            low = low == from ? to : low;
            row[k] = static_cast<uint8_t>(high << 4 | low);
        }
    }
}
}  // namespace

void QuantizeChannel(uint8_t* channel) {
    const uint8_t v = *channel;
    *channel = v <= 63 ? 0 : v <= 159 ? 128 : v <= 207 ? 192 : 255;
}

void ReduceColour(uint8_t* entry) {
    QuantizeChannel(entry + kBlue);
    QuantizeChannel(entry + kGreen);
    QuantizeChannel(entry + kRed);
    if (entry[kBlue] == entry[kGreen] && entry[kGreen] == entry[kRed]) {
        return;  // a grey level: already a sheet colour
    }
    AdjustColour(entry);
}

void AdjustColour(uint8_t* entry) {
    // Channels in red, green, blue order; a stable sort keeps that order among
    // equal levels, which is what breaks the (192, 192, 255) tie.
    int order[3] = {kRed, kGreen, kBlue};
    for (int i = 1; i < 3; ++i) {
        for (int k = i; k > 0 && entry[order[k - 1]] > entry[order[k]]; --k) {
            const int t = order[k - 1];
            order[k - 1] = order[k];
            order[k] = t;
        }
    }
    for (const LevelRule& rule : kRules) {
        if (entry[order[0]] == rule.from[0] && entry[order[1]] == rule.from[1] && entry[order[2]] == rule.from[2]) {
            for (int i = 0; i < 3; ++i) {
                entry[order[i]] = rule.to[i];
            }
            return;
        }
    }
}

void ReducePalette(uint8_t* palette, int entryCount, uint8_t* pixels, int iconSize) {
    bool hasWhite = false;
    for (int i = 0; i < entryCount; ++i) {
        ReduceColour(palette + kEntryBytes * i);
        hasWhite = hasWhite || bmp::IsWhite(palette + kEntryBytes * i);
    }
    if (hasWhite) {
        return;
    }
    // Free one of two equal entries for the mask's white: its pixels move to
    // the twin, so the picture does not change.
    for (int i = 0; i + 1 < entryCount; ++i) {
        for (int j = i + 1; j < entryCount; ++j) {
            if (SameColour(palette + kEntryBytes * i, palette + kEntryBytes * j)) {
                RemapPixels(pixels, entryCount, iconSize, static_cast<uint8_t>(i), static_cast<uint8_t>(j));
                uint8_t* freed = palette + kEntryBytes * i;
                freed[kBlue] = freed[kGreen] = freed[kRed] = 255;
                return;
            }
        }
    }
}

void ApplyMask(const uint8_t* palette, uint8_t* pixels, const uint8_t* mask, int iconSize, int entryCount) {
    int white = -1;
    for (int i = 0; i < entryCount && white < 0; ++i) {
        if (bmp::IsWhite(palette + kEntryBytes * i)) {
            white = i;
        }
    }
    // Without a white entry a transparent pixel keeps its colour: any other
    // choice would paint it with something that is not the background.
    if (white < 0) {
        return;
    }
    const size_t side = static_cast<size_t>(iconSize);
    const size_t maskRow = static_cast<size_t>(ico::MaskRowBytes(side));
    const size_t stride = RowStride(entryCount, iconSize);
    const uint8_t w = static_cast<uint8_t>(white);
    for (size_t y = 0; y < side; ++y) {
        // Only the first side bits of a mask row stand for pixels; the rest
        // is padding, as are the pixel row's bytes past the side.
        const uint8_t* bits = mask + y * maskRow;
        uint8_t* row = pixels + y * stride;
        for (size_t x = 0; x < side; ++x) {
            if ((bits[x / 8] & (0x80 >> (x % 8))) == 0) {
                continue;
            }
            if (entryCount == 256) {
                row[x] = w;
            } else if (x % 2 == 0) {
                row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0x0F) | (w << 4));
            } else {
                row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0xF0) | w);
            }
        }
    }
}

}  // namespace tilora
