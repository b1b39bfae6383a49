#pragma once

namespace tilora {

// The two opt-in ways of taking an image beyond the sheet's own kind (an
// image of the icon size at 4 or 8 bits). With both off every step runs
// exactly the default path.
struct ImageModes {
    bool anyDepth = false;   // also square images of the icon size at 1, 24 and 32 bits and PNG images
    bool scaleDown = false;  // else the smallest larger square image, scaled down by area averaging

    bool Any() const { return anyDepth || scaleDown; }
};

}  // namespace tilora
