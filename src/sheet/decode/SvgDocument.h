#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sheet/IconReason.h"

namespace tilora {

// An SVG document, parsed once by NanoSVG (the parser and rasterizer
// wxWidgets draws SVG bitmaps with) and drawn at any size. Parsing and
// drawing are held to the bounds in sheet/decode/SvgLimits.h.
class CSvgDocument {
public:
    CSvgDocument() = default;
    ~CSvgDocument();
    CSvgDocument(const CSvgDocument&) = delete;
    CSvgDocument& operator=(const CSvgDocument&) = delete;

    // Parses the bytes (copied; never read beyond). A fill, stroke or stop
    // colour of currentColor takes currentColour (0xRRGGBB). Usable, or
    // SvgUnparsable (its first element is not <svg>, or it holds a NUL),
    // SvgNoSize (no viewBox, and no width and height) or SvgTooComplex
    // (Detail says which limit).
    IconReason Parse(std::span<const uint8_t> bytes, uint32_t currentColour);
    // Why the last Parse or Draw refused, in words, or null.
    const char* Detail() const { return m_detail; }
    // What NanoSVG leaves out of this document (sheet/decode/SvgFeatures.h).
    uint32_t NotDrawn() const { return m_notDrawn; }
    // The document's size in pixels: its width and height, else its viewBox's.
    float Width() const { return m_width; }
    float Height() const { return m_height; }

    // Draws the parsed document into size x size straight RGBA pixels (top
    // row first): its size fitted into the square keeping its aspect, and
    // centred; what lies outside it is not drawn. Usable, SvgTooComplex (the drawing would take more edges or
    // work than the limits) or SvgDrawsNothing (every pixel transparent).
    IconReason Draw(int size, std::vector<uint8_t>& rgba);

private:
    void Free();

    void* m_image = nullptr;  // NanoSVG's NSVGimage
    const char* m_detail = nullptr;
    uint32_t m_notDrawn = 0;
    float m_width = 0;
    float m_height = 0;
};

}  // namespace tilora
