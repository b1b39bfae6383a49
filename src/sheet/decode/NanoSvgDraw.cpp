// Drawing a parsed SVG document with NanoSVG's rasterizer, after its cost is
// counted: the rasterizer grows its edge list without a bound and sweeps it
// scanline by scanline, so every point must lie where its fixed-point
// numbers reach, and the edges the shapes flatten into are counted first
// (by the rasterizer's own subdivision, without storing them) and held to
// sheet/decode/SvgLimits.h.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#define NANOSVGRAST_IMPLEMENTATION
#include "sheet/decode/NanoSvg.h"
#include "sheet/decode/SvgDocument.h"
#include "sheet/decode/SvgLimits.h"

namespace tilora {

namespace {

using namespace nsvg;

// How many points nsvg__flattenCubicBez adds for one cubic (the same test,
// in the same float arithmetic), counted up to the limit.
void CountFlattened(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int level,
                    uint64_t& count) {
    if (level > 10 || count > svglimit::kMostEdges) {
        return;
    }
    const float x12 = (x1 + x2) * 0.5f, y12 = (y1 + y2) * 0.5f;
    const float x23 = (x2 + x3) * 0.5f, y23 = (y2 + y3) * 0.5f;
    const float x34 = (x3 + x4) * 0.5f, y34 = (y3 + y4) * 0.5f;
    const float x123 = (x12 + x23) * 0.5f, y123 = (y12 + y23) * 0.5f;
    const float dx = x4 - x1, dy = y4 - y1;
    const float d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
    const float d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
    if ((d2 + d3) * (d2 + d3) < 0.25f * (dx * dx + dy * dy)) {
        ++count;
        return;
    }
    const float x234 = (x23 + x34) * 0.5f, y234 = (y23 + y34) * 0.5f;
    const float x1234 = (x123 + x234) * 0.5f, y1234 = (y123 + y234) * 0.5f;
    CountFlattened(x1, y1, x12, y12, x123, y123, x1234, y1234, level + 1, count);
    CountFlattened(x1234, y1234, x234, y234, x34, y34, x4, y4, level + 1, count);
}

// A path's flattened points (an upper bound: the rasterizer also merges
// points that fall together) and its control polygon's length, at scale.
uint64_t PathPoints(const NSVGpath& path, float scale, double& length) {
    uint64_t count = 2;
    for (int i = 0; i + 3 < path.npts; i += 3) {
        const float* p = &path.pts[i * 2];
        CountFlattened(p[0] * scale, p[1] * scale, p[2] * scale, p[3] * scale, p[4] * scale, p[5] * scale,
                       p[6] * scale, p[7] * scale, 0, count);
        for (int k = 0; k < 3; ++k) {
            length += std::hypot(double {p[k * 2 + 2]} - p[k * 2], double {p[k * 2 + 3]} - p[k * 2 + 1]) * scale;
        }
    }
    return count;
}

// Whether every point of the shape lies within reach at that scale and offset.
bool WithinReach(const NSVGshape& shape, float scale, float offset) {
    for (const NSVGpath* path = shape.paths; path != nullptr; path = path->next) {
        for (int i = 0; i < path->npts * 2; ++i) {
            const double at = std::fabs(double {path->pts[i]} * scale) + offset;
            if (!std::isfinite(at) || at > svglimit::kFarthest) {
                return false;
            }
        }
    }
    return true;
}

// The edges a stroke of that width makes per point at most: a round join
// or cap takes up to the rasterizer's divisions of a half circle, each side.
uint64_t StrokeEdgesPerPoint(double width) {
    const double radius = width * 0.5;
    const double step = std::acos(radius / (radius + 0.25)) * 2.0;
    const double divisions = step > 0 ? std::ceil(3.14159265358979 / step) : 1e9;
    return static_cast<uint64_t>(std::clamp(divisions, 2.0, 1e9)) * 2 + 8;
}

// The edges a shape's fill and stroke each flatten into, or false when the
// shape reaches too far or strokes with dashes too fine to count.
bool ShapeEdges(const NSVGshape& shape, float scale, uint64_t& fill, uint64_t& stroke) {
    fill = stroke = 0;
    const bool fills = shape.fill.type != NSVG_PAINT_NONE;
    const double width = double {shape.strokeWidth} * scale;
    const bool strokes = shape.stroke.type != NSVG_PAINT_NONE && width > 0.01;
    if (!fills && !strokes) {
        return true;
    }
    if (!(width <= svglimit::kFarthest)) {
        return false;
    }
    double dashCycle = 0;
    for (int i = 0; i < shape.strokeDashCount; ++i) {
        dashCycle += double {shape.strokeDashArray[i]} * scale;
    }
    for (const NSVGpath* path = shape.paths; path != nullptr; path = path->next) {
        double length = 0;
        const uint64_t points = PathPoints(*path, scale, length);
        fill += fills ? points : 0;
        if (strokes) {
            uint64_t pieces = 0;
            if (shape.strokeDashCount > 0) {
                // A dash pattern too fine for floats would never end.
                if (!(dashCycle >= 1e-3)) {
                    return false;
                }
                pieces = static_cast<uint64_t>(std::min(length / dashCycle + 2, 1e12)) * 2 *
                         static_cast<uint64_t>(shape.strokeDashCount);
            }
            stroke += (points + 2 * pieces) * StrokeEdgesPerPoint(width);
        }
        if (fill > svglimit::kMostEdges || stroke > svglimit::kMostEdges) {
            return true;
        }
    }
    return true;
}

// Whether a gradient paint's transform keeps every colour lookup finite: the
// rasterizer clamps the lookup's place, which a NaN passes unclamped.
bool PaintInRange(const NSVGpaint& paint) {
    if (paint.type != NSVG_PAINT_LINEAR_GRADIENT && paint.type != NSVG_PAINT_RADIAL_GRADIENT) {
        return true;
    }
    const NSVGgradient& gradient = *paint.gradient;
    for (const float v : {gradient.xform[0], gradient.xform[1], gradient.xform[2], gradient.xform[3],
                          gradient.xform[4], gradient.xform[5]}) {
        if (!(std::fabs(v) <= 1e20f)) {
            return false;
        }
    }
    // The focus is set for a radial gradient alone: a linear one leaves it
    // as malloc gave it, and it is never read.
    return paint.type != NSVG_PAINT_RADIAL_GRADIENT ||
           (std::fabs(gradient.fx) <= 1e20f && std::fabs(gradient.fy) <= 1e20f);
}

// Whether the drawing stays within the limits on edges and work.
bool Affordable(const NSVGimage& image, float scale, float tx, float ty, int size) {
    uint64_t edges = 0;
    uint64_t work = 0;
    const uint64_t scanlines = static_cast<uint64_t>(size) * 5;
    for (const NSVGshape* shape = image.shapes; shape != nullptr; shape = shape->next) {
        if ((shape->flags & NSVG_FLAGS_VISIBLE) == 0) {
            continue;
        }
        if (!WithinReach(*shape, scale, std::max(std::fabs(tx), std::fabs(ty))) || !PaintInRange(shape->fill) ||
            !PaintInRange(shape->stroke) || !std::isfinite(shape->opacity)) {
            return false;
        }
        uint64_t fill = 0;
        uint64_t stroke = 0;
        if (!ShapeEdges(*shape, scale, fill, stroke)) {
            return false;
        }
        for (const uint64_t e : {fill, stroke}) {
            if (e > svglimit::kMostEdges) {
                return false;
            }
            edges += e;
            work += e * e + e * scanlines;
        }
        if (edges > svglimit::kMostEdges || work > svglimit::kMostWork) {
            return false;
        }
    }
    return true;
}

// NanoSVG draws what lies outside the document's viewport too: the square's
// margins beside a picture that is not square are cleared, as a renderer
// clips to the viewport (a pixel whose centre lies outside it is cleared).
void ClipToViewport(std::vector<uint8_t>& rgba, int size, float left, float top, float width, float height) {
    for (int y = 0; y < size; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const bool rowInside = cy >= top && cy < top + height;
        for (int x = 0; x < size; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            if (!rowInside || cx < left || cx >= left + width) {
                std::fill_n(rgba.begin() + (static_cast<ptrdiff_t>(y) * size + x) * 4, 4, uint8_t {0});
            }
        }
    }
}

struct RasterizerFree {
    void operator()(NSVGrasterizer* r) const { nsvgDeleteRasterizer(r); }
};

}  // namespace

IconReason CSvgDocument::Draw(int size, std::vector<uint8_t>& rgba) {
    m_detail = nullptr;
    const auto* image = static_cast<const NSVGimage*>(m_image);
    if (image == nullptr || size <= 0 || m_width <= 0 || m_height <= 0) {
        return IconReason::SvgNoSize;
    }
    // The document's size fitted into the square, keeping its aspect, and centred.
    const float scale = static_cast<float>(size) / std::max(m_width, m_height);
    const float tx = (static_cast<float>(size) - m_width * scale) * 0.5f;
    const float ty = (static_cast<float>(size) - m_height * scale) * 0.5f;
    if (!std::isfinite(scale) || !Affordable(*image, scale, tx, ty, size)) {
        m_detail = "its drawing takes more edges, or reaches further, than the limits allow";
        return IconReason::SvgTooComplex;
    }
    // A rasterizer of its own for each drawing, so no drawing shares state
    // with another; one kept per thread (thread_local) corrupted the heap at
    // a thread's exit under MinGW.
    const std::unique_ptr<NSVGrasterizer, RasterizerFree> rasterizer(nsvgCreateRasterizer());
    if (!rasterizer) {
        throw std::bad_alloc();
    }
    const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    rgba.assign(bytes, 0);
    nsvgRasterize(rasterizer.get(), const_cast<NSVGimage*>(image), tx, ty, scale, rgba.data(), size, size, size * 4);
    ClipToViewport(rgba, size, tx, ty, m_width * scale, m_height * scale);
    for (size_t i = 3; i < bytes; i += 4) {
        if (rgba[i] != 0) {
            return IconReason::Usable;
        }
    }
    return IconReason::SvgDrawsNothing;
}

}  // namespace tilora
