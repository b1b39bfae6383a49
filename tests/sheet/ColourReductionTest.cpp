/*
 * Checks the colour reduction from the smallest step up: QuantizeChannel on one channel,
 * ReduceColour on one palette entry, then ReducePalette on a whole palette together with its
 * packed pixels. The helpers turn red-green-blue colours into stored blue-first entries and back,
 * so the cases can be written in red-green-blue order. All three functions work in place, so a
 * test that needs the earlier state copies it before the call. The palette tests turn on whether
 * white is already present and, if not, whether two entries became equal, since one of such a pair
 * can give up its place to white.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "SheetTestKit.h"
#include "sheet/tile/ColourReduction.h"

using namespace tilora;

namespace {

// A palette entry as stored: blue, green, red, reserved.
std::array<uint8_t, 4> Entry(Rgb c, uint8_t reserved = 0) { return {c[2], c[1], c[0], reserved}; }
Rgb ColourOf(const uint8_t* entry) { return {entry[2], entry[1], entry[0]}; }

// Works on its own stored copy: {200, 100, 50} goes in as bytes 50, 100, 200, 0 and the result is
// read back in red-green-blue order.
Rgb Reduced(Rgb in) {
    auto e = Entry(in);
    ReduceColour(e.data());
    return ColourOf(e.data());
}

bool IsSheetColour(Rgb c) {
    const auto& colours = SheetColours();
    return std::find(colours.begin(), colours.end(), c) != colours.end();
}

// Entries past the given colours are black, so a short list in a large palette brings many equal
// entries with it. The reserved byte 0x5A is neither 0 nor a channel level, so a write to it would
// show.
std::vector<uint8_t> PaletteBytes(const std::vector<Rgb>& colours, size_t entries) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < entries; ++i) {
        const auto e = Entry(i < colours.size() ? colours[i] : Rgb {0, 0, 0}, 0x5A);
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

}  // namespace

TEST(ColourReduction, ChannelLevelsAtEveryThreshold) {
    // Each threshold is held from both sides: 63 and 64, 159 and 160, 207 and 208.
    const std::pair<uint8_t, uint8_t> cases[] = {
        {0, 0},     {63, 0},    {64, 128},  {100, 128}, {159, 128}, {160, 192},
        {200, 192}, {207, 192}, {208, 255}, {230, 255}, {255, 255},
    };
    for (auto [value, level] : cases) {
        uint8_t channel = value;
        QuantizeChannel(&channel);
        // The cast makes a failure print a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(channel, level) << int(value);
    }
}

TEST(ColourReduction, RuleTableTiesAndWorkedExamples) {
    // The text in brackets gives the three levels in ascending order, not by channel. {200, 100,
    // 50} quantizes to (192, 128, 0), listed as (0, 128, 192), and ends as pure red. In a tie of
    // two 192s beside a 255, the earlier channel in red-green-blue order drops to 0 and the later
    // rises to 255: {160, 207, 208} becomes (192, 192, 255), then {0, 255, 255}.
    struct Case {
        const char* why;
        Rgb in, out;
    } cases[] = {
        {"(0, 0, 192)", {0, 192, 0}, {0, 255, 0}},
        {"(0, 128, 192)", {200, 100, 50}, {255, 0, 0}},
        {"(0, 192, 192)", {192, 0, 192}, {255, 0, 255}},
        {"(0, 192, 255)", {0, 255, 192}, {0, 255, 255}},
        {"(128, 128, 192)", {128, 192, 128}, {128, 128, 128}},
        {"(128, 128, 255)", {128, 128, 255}, {0, 0, 255}},
        {"(128, 192, 192)", {192, 128, 192}, {128, 0, 128}},
        {"(128, 192, 255)", {255, 192, 128}, {255, 255, 0}},
        {"(128, 255, 255)", {255, 128, 255}, {255, 0, 255}},
        {"(192, 255, 255)", {255, 255, 192}, {255, 255, 0}},
        {"stays (0, 0, 128)", {0, 0, 128}, {0, 0, 128}},
        {"stays (0, 0, 255)", {255, 0, 0}, {255, 0, 0}},
        {"stays (0, 128, 128)", {63, 64, 159}, {0, 128, 128}},
        {"stays (0, 255, 255)", {0, 255, 255}, {0, 255, 255}},
        {"grey 128 stays", {128, 128, 128}, {128, 128, 128}},
        {"grey 192 stays", {192, 192, 192}, {192, 192, 192}},
        {"near white", {250, 210, 240}, {255, 255, 255}},
        {"tie: red and green at 192", {160, 207, 208}, {0, 255, 255}},
        {"tie: red and blue at 192", {192, 255, 192}, {0, 255, 255}},
        {"tie: green and blue at 192", {255, 192, 192}, {255, 0, 255}},
        // Our rule for the level mix the table lacks: the middle drops out.
        {"(0, 128, 255): orange", {255, 128, 0}, {255, 0, 0}},
        {"(0, 128, 255): sky blue", {0, 128, 255}, {0, 0, 255}},
        {"(0, 128, 255): violet", {128, 0, 255}, {0, 0, 255}},
        {"(0, 128, 255): spring green", {0, 255, 128}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reduced(c.in), c.out) << c.why;
    }
}

TEST(ColourReduction, EveryLevelMixEndsAsASheetColourWhicheverChannelHoldsIt) {
    // Quantizing leaves these four values as they are, so the loops reach all 64 level mixes
    // directly.
    const uint8_t levels[] = {0, 128, 192, 255};
    for (uint8_t r : levels) {
        for (uint8_t g : levels) {
            for (uint8_t b : levels) {
                const Rgb out = Reduced({r, g, b});
                EXPECT_TRUE(IsSheetColour(out)) << int(r) << " " << int(g) << " " << int(b);
                // Rotating the channels rotates the result, except where the
                // red-green-blue order breaks a (192, 192, 255) tie.
                const std::array<uint8_t, 3> in {r, g, b};
                // Why ties are left out: (192, 192, 255) gives {0, 255, 255}, which rotates to
                // {255, 255, 0}, but the rotated input (192, 255, 192) gives {0, 255, 255} again.
                const bool tie = std::count(in.begin(), in.end(), 192) == 2 && std::count(in.begin(), in.end(), 255) == 1;
                if (!tie) {
                    EXPECT_EQ(Reduced({g, b, r}), (Rgb {out[1], out[2], out[0]}));
                }
            }
        }
    }
}

TEST(ColourReduction, ReservedByteIsNeverTouched) {
    // 0xA7 is 167, which would become 192 if it were quantized like a channel.
    auto e = Entry({200, 100, 50}, 0xA7);
    ReduceColour(e.data());
    EXPECT_EQ(e[3], 0xA7);
}

TEST(ColourReduction, PaletteWithWhiteIsReducedAndPixelsStay) {
    // White first: every later entry is reduced all the same.
    std::vector<uint8_t> palette = PaletteBytes({{255, 255, 255}, {200, 100, 50}, {10, 10, 10}}, 16);
    // Sixteen entries mean 4 bits a pixel, two pixels to a byte. The fill below puts every entry
    // number in the low halves, so a remapped entry could not go unnoticed.
    std::vector<uint8_t> pixels(16 * 16 / 2);
    for (size_t k = 0; k < pixels.size(); ++k) {
        pixels[k] = static_cast<uint8_t>(k);
    }
    const std::vector<uint8_t> before = pixels;
    ReducePalette(palette.data(), 16, pixels.data(), 16);
    EXPECT_EQ(ColourOf(&palette[4]), (Rgb {255, 0, 0}));
    EXPECT_EQ(ColourOf(&palette[8]), (Rgb {0, 0, 0}));
    // Entry 2 and the padding are all black, yet no pair is merged: white is already there, so no
    // entry has to be freed.
    EXPECT_EQ(pixels, before);
}

// The lower entry of the pair turns white and its pixels move to the higher one, which keeps the
// shared colour. Without that move they would turn white on the sheet.
TEST(ColourReduction, FirstEqualPairIsMergedToFreeAWhiteEntry) {
    struct Case {
        const char* why;
        int entries;
        std::vector<Rgb> colours;
        uint8_t freed, twin;
    };
    // Fifteen different non-white colours fill 16 entries only with one
    // pair: here entry 9 is another shade of entry 3's dark green.
    std::vector<Rgb> sixteen(SheetColours().begin(), SheetColours().begin() + 9);
    sixteen.push_back({20, 150, 30});
    // Nine colours, the extra green and these six make 16. The range stops before index 15 to keep
    // white out, as its presence would prevent the merge.
    sixteen.insert(sixteen.end(), SheetColours().begin() + 9, SheetColours().begin() + 15);
    const Case cases[] = {
        {"8 bits, entries 0 and 1 both black", 256, {{10, 10, 10}, {0, 40, 0}, {200, 100, 50}}, 0, 1},
        {"4 bits, entries 3 and 9 both dark green", 16, sixteen, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<uint8_t> palette = PaletteBytes(c.colours, static_cast<size_t>(c.entries));
        const int side = 32;
        std::vector<uint8_t> pixels(static_cast<size_t>(side * side * (c.entries == 256 ? 8 : 4) / 8));
        for (size_t k = 0; k < pixels.size(); ++k) {
            // 7 is odd, so the low byte of k * 7 takes all 256 values in every 256 bytes.
            pixels[k] = static_cast<uint8_t>(k * 7);  // every value in both halves
        }
        const std::vector<uint8_t> before = pixels;
        // Reducing each entry alone gives the palette expected everywhere but at the freed entry.
        std::vector<uint8_t> reduced = palette;
        for (int i = 0; i < c.entries; ++i) {
            ReduceColour(&reduced[4 * i]);
        }
        ReducePalette(palette.data(), c.entries, pixels.data(), side);

        EXPECT_EQ(ColourOf(&palette[4 * c.freed]), (Rgb {255, 255, 255}));
        EXPECT_EQ(palette[4 * c.freed + 3], 0x5A);
        for (int i = 0; i < c.entries; ++i) {
            if (i != c.freed) {
                EXPECT_EQ(ColourOf(&palette[4 * i]), ColourOf(&reduced[4 * i])) << "entry " << i;
            }
        }
        auto remap = [&](uint8_t v) { return v == c.freed ? c.twin : v; };
        for (size_t k = 0; k < pixels.size(); ++k) {
            // At 4 bits each half is remapped by itself: with 3 freed and 9 its twin, byte 0x31
            // becomes 0x91 and 0x13 becomes 0x19.
            const uint8_t want = c.entries == 256
                                     ? remap(before[k])
                                     : static_cast<uint8_t>(remap(before[k] >> 4) << 4 | remap(before[k] & 0x0F));
            ASSERT_EQ(pixels[k], want) << "pixel byte " << k;
        }
    }
}

// The four colours reduce to red, black, blue and grey 128, all different. With no entry to spare,
// white is left out and the pixels keep their numbers.
TEST(ColourReduction, PaletteWithoutEqualPairGetsNoWhite) {
    // Sixteen entries always hold a pair once reduced (fifteen non-white
    // sheet colours), so a shorter palette shows the rule.
    std::vector<uint8_t> palette = PaletteBytes({{200, 100, 50}, {10, 10, 10}, {0, 0, 200}, {100, 100, 100}}, 4);
    std::vector<uint8_t> pixels(16 * 16 / 2, 0x01);
    ReducePalette(palette.data(), 4, pixels.data(), 16);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(ColourOf(&palette[4 * i]), (Rgb {255, 255, 255})) << i;
    }
    EXPECT_EQ(pixels, std::vector<uint8_t>(16 * 16 / 2, 0x01));
}
