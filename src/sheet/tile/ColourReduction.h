#pragma once

#include <cstdint>

namespace tilora {

// Bringing an icon's own palette onto the sheet's 16 colours. Entries are
// palette entries as stored: blue, green, red, reserved.

// Rounds one channel to the four levels 0, 128, 192 and 255.
void QuantizeChannel(uint8_t* channel);
// Rounds the three channels, then moves a mixed colour to its sheet colour by
// the rule table; grey levels are sheet colours already.
void ReduceColour(uint8_t* entry);
// The rule table on a quantized mixed colour.
void AdjustColour(uint8_t* entry);
// Reduces every entry of the palette. When none came out white, one of two
// equal entries is freed for the mask's white, its pixels (4 or 8 bits,
// iconSize square) moved to the twin so the picture does not change.
void ReducePalette(uint8_t* palette, int entryCount, uint8_t* pixels, int iconSize);
// Paints the pixels whose AND-mask bit is set with the palette's first white
// entry; without a white entry the pixels keep their colours.
void ApplyMask(const uint8_t* palette, uint8_t* pixels, const uint8_t* mask, int iconSize, int entryCount);

}  // namespace tilora
