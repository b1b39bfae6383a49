#include <cstddef>

#include "sheet/IconSheet.h"

namespace tilora {

// Palette entries are stored blue, green, red, reserved.
namespace {
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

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

bool IsWhite(const uint8_t* entry) { return entry[kBlue] == 255 && entry[kGreen] == 255 && entry[kRed] == 255; }

bool SameColour(const uint8_t* a, const uint8_t* b) {
    return a[kBlue] == b[kBlue] && a[kGreen] == b[kGreen] && a[kRed] == b[kRed];
}

void RemapPixels(uint8_t* pixels, int entryCount, int iconSize, uint8_t from, uint8_t to) {
    const size_t count = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize);
    if (entryCount == 256) {
        for (size_t k = 0; k < count; ++k) {
            if (pixels[k] == from) {
                pixels[k] = to;
            }
        }
        return;
    }
    for (size_t k = 0; k < count / 2; ++k) {
        uint8_t high = pixels[k] >> 4;
        uint8_t low = pixels[k] & 0x0F;
        high = high == from ? to : high;
        low = low == from ? to : low;
        pixels[k] = static_cast<uint8_t>(high << 4 | low);
    }
}
}  // namespace

void CIconSheet::QuantizeChannel(uint8_t* channel) {
    const uint8_t v = *channel;
    *channel = v <= 63 ? 0 : v <= 159 ? 128 : v <= 207 ? 192 : 255;
}

void CIconSheet::ReduceColour(uint8_t* entry) {
    QuantizeChannel(entry + kBlue);
    QuantizeChannel(entry + kGreen);
    QuantizeChannel(entry + kRed);
    if (entry[kBlue] == entry[kGreen] && entry[kGreen] == entry[kRed]) {
        return;  // a grey level: already a sheet colour
    }
    AdjustColour(entry);
}

void CIconSheet::AdjustColour(uint8_t* entry) {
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

void CIconSheet::ReducePalette(uint8_t* palette, int entryCount, uint8_t* pixels, int iconSize) {
    bool hasWhite = false;
    for (int i = 0; i < entryCount; ++i) {
        ReduceColour(palette + 4 * i);
        hasWhite = hasWhite || IsWhite(palette + 4 * i);
    }
    if (hasWhite) {
        return;
    }
    // Free one of two equal entries for the mask's white: its pixels move to
    // the twin, so the picture does not change.
    for (int i = 0; i + 1 < entryCount; ++i) {
        for (int j = i + 1; j < entryCount; ++j) {
            if (SameColour(palette + 4 * i, palette + 4 * j)) {
                RemapPixels(pixels, entryCount, iconSize, static_cast<uint8_t>(i), static_cast<uint8_t>(j));
                uint8_t* freed = palette + 4 * i;
                freed[kBlue] = freed[kGreen] = freed[kRed] = 255;
                return;
            }
        }
    }
}

}  // namespace tilora
