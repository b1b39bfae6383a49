#pragma once

#include <cstddef>
#include <cstdint>

namespace tilora {

// What an SVG file may cost: NanoSVG's parser and rasterizer are not hardened,
// so these bounds are what keep a crafted file from hanging or exhausting a
// run. Real icons stay far below them (the largest symbolic icon of a desktop
// theme has a few dozen elements and a few hundred points).
namespace svglimit {

// Larger files are refused unread.
constexpr uint64_t kLargestFile = uint64_t {1} << 20;
// The parser stops taking elements beyond these, and the file is refused.
constexpr size_t kMostElements = 50000;
constexpr size_t kMostGradients = 256;  // each shape's gradient is looked up among all of them
constexpr size_t kMostStops = 4096;     // each gradient's stops are kept sorted as they come
constexpr size_t kMostPaths = 20000;
constexpr size_t kMostPoints = 500000;
// A drawing: every point and stroke width, at the drawing's scale, within
// this many pixels of the picture (the rasterizer's fixed-point numbers
// hold about 400,000).
constexpr double kFarthest = 16384;
// The edges a drawing's shapes flatten into, counted before anything is
// drawn, and the work of sweeping them (each shape's edges squared, and its
// edges times the subsampled scanlines): about a second at most.
constexpr uint64_t kMostEdges = uint64_t {1} << 20;
constexpr uint64_t kMostWork = uint64_t {1} << 30;

}  // namespace svglimit

}  // namespace tilora
